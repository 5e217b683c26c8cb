/*
 * Using this rune lowers the goal of the running round by an amount worked out from the level.
 * AdvancedCheck asks the director first and calls ActivateRune only once the reduction has been
 * accepted, so a refused use ends in FailCheck instead. Each drop recomputes the amount, which
 * Description also shows.
 */
#include "powers/RuneReduceThresh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/RuneBurst.h"
#include "powers/RuneDirector.h"

#include <fmt/format.h>

namespace lex {

RuneReduceThresh::RuneReduceThresh() {
    _runeName = RuneName::ReduceGoal;
    RuneLevelMax = 10;
    _blessingGain = 2;
    _sacCost = 1;
    IsEarlyGameRune = true;
}

int RuneReduceThresh::DropIncrement(float r) { return r > 0.8f ? 2 : 1; }

// The cast drops the fraction, so some levels bring no gain: level 1 gives 7 + 0 = 7, level 4
// gives 7 + 3 = 10, and levels 5 and 6 both give 11.
int RuneReduceThresh::ReductionFor(int level) { return 7 + static_cast<int>(static_cast<float>(level) / 1.25f); }

void RuneReduceThresh::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(Random::Range(0.0f, 1.0f));
    UpdateRuneEffectStrength();
    Rune::UpgradeRuneRandomly(up);
}

void RuneReduceThresh::UpdateRuneEffectStrength() { _reductionAmount = ReductionFor(RuneLevel); }

void RuneReduceThresh::AdvancedCheck() {
    RuneDirector* director = Director();
    if (director && director->IsPlayerSafe()) {
        Log::Info("You've already beaten the level");
        FailCheck();
        return;
    }
    // The condition also does the work, so it must run just once per use.
    if (!director || !director->ReduceThreshold(static_cast<float>(_reductionAmount))) {
        Log::Info("Is this not easy enough for you already?");
        FailCheck();
        return;
    }
    ActivateRune();
    LockSpriteCheck();  // the goal may now be at its lowest, or met
    if (const GameObject* spawn = _effects.vfxSpawn.Get()) RuneBurst::At(scene(), _effects.visualFX, spawn->transform(), _colorMain);
}

void RuneReduceThresh::LockSpriteCheck() {
    const RuneDirector* director = Director();
    if (RuneUnlocked && director && (director->GetCurrentGoalThreshold() <= LOWEST_GOAL || director->IsPlayerSafe())) {
        LockSprite(true);
        return;
    }
    Rune::LockSpriteCheck();
}

std::string RuneReduceThresh::Description() const {
    return fmt::format("Lowers this round's goal on the scale by {} points.", _reductionAmount);
}

}  // namespace lex
