/*
 * Decides what a throw brings up, from the odds handed in and a source of draws. Roll settles the
 * main draw, lets Band turn it into loot, then gives the escape key its chance to replace it.
 * Nothing in the run is changed here; the result lists what the caller must spend.
 */
#include "dungeon/WellRoll.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lex {

// The rate is 0.07 up to two keys, 0.0175 at three (0.07 / 4) and 0.00875 at four, halving with
// each further key.
float WellRoll::KeyRate(int keysHeld) {
    if (keysHeld < MANY_KEYS) return KeyDropRate;
    return KeyDropRate * std::pow(2.0f, -static_cast<float>(keysHeld - 1));
}

// With fewer than three keys the bands end at 0.02, 0.09, 0.20 and 0.40, so r = 0.15 is a
// blessing. A narrower key band moves the later edges down too.
WellLoot WellRoll::Band(float r, const Odds& odds, bool* fortune) {
    const float c1 = PermaBuffDropRate;
    const float c2 = c1 + KeyRate(odds.keysHeld);
    const float c3 = c2 + BlessingDropRate;
    const float c4 = c3 + RandomRuneDropRate;
    const WellLoot runeItem = odds.runesCanGrow ? WellLoot::Blessing : WellLoot::Nothing;
    if (r < c1) {
        Log::Info("Drop Permabuff");
        if (odds.allPermabuffsOwned) return runeItem;
        if (fortune) *fortune = true;
        return WellLoot::Permabuff;
    }
    if (r < c2) {
        Log::Info("Drop Key");
        return WellLoot::Key;
    }
    if (r < c3) {
        Log::Info("Drop Blessing");
        return runeItem;
    }
    if (r < c4) {
        Log::Info("Drop RandomRune");
        return odds.runesCanGrow ? WellLoot::RandomRune : WellLoot::Nothing;
    }
    return WellLoot::Nothing;
}

WellRoll::Result WellRoll::Roll(const Odds& odds, RandomStream& draws) {
    return Roll(odds, [&draws] { return draws.Value(); });
}

WellRoll::Result WellRoll::Roll(const Odds& odds, const Draw& draw) {
    Result result;
    int luck = odds.luck;
    float r = draw();
    if (luck > 0) {
        // Luck is spent only when it helps.
        const float again = draw();
        // With one charge, draws of 0.6 and 0.3 keep 0.3 and spend it; 0.3 and 0.6 keep both 0.3
        // and the charge.
        if (again < r) {
            --luck;
            ++result.luckSpent;
            r = again;
        }
    }
    if (odds.firstThrow) {
        r = std::min(r, FIRST_THROW_AT_MOST);
        Log::Info("VIRGINITY REMOVED!");
        result.firstThrowUsed = true;
    }
    if (odds.keysHeld >= MANY_KEYS) Log::Info("We're good on keys, adjusting key drop rate");
    Log::Info("R is: {}", r);
    result.r = r;
    result.loot = Band(r, odds, &result.fortune);
    // The buff is exempt, so a result marked as fortune keeps its buff.
    if (odds.wellKeyAvailable && result.loot != WellLoot::Permabuff) {
        float s = draw();
        if (luck > 0) {
            s = std::max(s, draw());
            --luck;
            ++result.luckSpent;
        }
        if (s > ESCAPE_KEY_ROLL) result.loot = WellLoot::EscapeKey;
    }
    return result;
}

}  // namespace lex
