/*
 * Turns uniform draws and the run's odds into three slots, a summed quality and a count of luck
 * used, and turns a quality into a glow. Roll passes an easy chest to RollEasy; otherwise it draws
 * in a fixed order, scales the draws by halls completed, reads one table per slot and tries for
 * the key last. Both paths add up their quality with Value. Nothing is kept between calls except
 * the caller's cellDroppedKey flag.
 */
#include "dungeon/ChestRoll.h"

#include "presentation/ColorConsistency.h"

#include <algorithm>

namespace lex {

// DetermineLootColor's bands are measured against sums of these worths, so changing one shifts
// glows: a Permabuff's 8 reaches the yellow band by itself.
int ChestRoll::Value(ChestContent content) {
    switch (content) {
        case ChestContent::Coin: return 1;
        case ChestContent::RandomRune: return 2;
        case ChestContent::Blessing: return 3;
        case ChestContent::Permabuff: return 8;
        case ChestContent::TreasureKey: return 10;
        case ChestContent::Empty: break;
    }
    return 0;
}

ChestRoll::Result ChestRoll::RollEasy(const Draw& draw) {
    Result r;
    r.slots[0] = ChestContent::RandomRune;
    r.slots[1] = ChestContent::RandomRune;
    // The sum is 2 + 2 + 1 = 5 or 2 + 2 + 2 = 6, so an easy chest glows green or blue. Luck and
    // the key flag stay untouched.
    r.slots[2] = draw() > 0.5f ? ChestContent::Coin : ChestContent::RandomRune;
    for (ChestContent c : r.slots) r.quality += Value(c);
    return r;
}

ChestRoll::Result ChestRoll::Roll(const Odds& odds, bool& cellDroppedKey, RandomStream& draws) {
    return Roll(odds, cellDroppedKey, [&draws] { return draws.Value(); });
}

ChestRoll::Result ChestRoll::Roll(const Odds& odds, bool& cellDroppedKey, const Draw& draw) {
    if (odds.easyChest) return RollEasy(draw);
    Result r;
    int luck = odds.luck;
    const auto spendLuck = [&] {
        --luck;
        ++r.luckSpent;
    };
    float r1 = draw();
    float r2 = draw();
    float r3 = draw();
    if (luck > 0) {
        const float l1 = draw();
        const float l2 = draw();
        const float l3 = draw();
        // One charge pays for all three second draws, and each slot keeps the better of its pair.
        spendLuck();
        r3 = std::max(r3, l3);
        r2 = std::max(r2, l2);
        r1 = std::max(r1, l1);
    }
    // Later in the run the same draws reach further up the tables.
    const float m = 1.0f + 0.01f * static_cast<float>(odds.hallsCompleted);
    // With 20 halls m is 1.2, so a draw of 0.75 becomes 0.9 and passes the 0.875 mark. Values
    // above 1 simply land in the top row.
    const float s0 = r1 * m, s1 = r2 * m, s2 = r3 * m;
    if (s0 > 0.875f && !odds.allPermabuffsOwned) {
        r.slots[0] = ChestContent::Permabuff;
    } else if (s0 > 0.6f) {
        r.slots[0] = ChestContent::Blessing;
    } else if (s0 > 0.3f) {
        r.slots[0] = ChestContent::RandomRune;
    } else {
        r.slots[0] = ChestContent::Coin;
    }
    // Slots 1 and 2 have no closing else, so a low value leaves them Empty. Slot 0 gives at least
    // a coin.
    if (s1 > 0.8f) {
        r.slots[1] = ChestContent::Blessing;
    } else if (s1 > 0.5f) {
        r.slots[1] = ChestContent::RandomRune;
    } else if (s1 > 0.1f) {
        r.slots[1] = ChestContent::Coin;
    }
    if (s2 > 0.7f) {
        r.slots[2] = ChestContent::RandomRune;
    } else if (s2 > 0.4f) {
        r.slots[2] = ChestContent::Coin;
    }
    for (ChestContent c : r.slots) r.quality += Value(c);
    if (odds.treasureKeyAvailable) {
        // Every slot draws, lucky or not, even once the key is placed, so the
        // draws that follow do not depend on where it went.
        for (int slot = SLOTS - 1; slot >= 0; --slot) {
            float roll = draw();
            // Charges left after the table roll go one per slot, from the last slot down: luck 3
            // spends one above, then one each on slots 2 and 1.
            if (luck > 0) {
                roll = std::max(roll, draw());
                spendLuck();
            }
            if (roll > 0.75f && !cellDroppedKey) {
                // The slot's own worth stays in the quality: the key is on top of it.
                r.slots[static_cast<std::size_t>(slot)] = ChestContent::TreasureKey;
                cellDroppedKey = true;
                r.droppedTreasureKey = true;
                // Slot 0 is already worth at least 1, so a chest with the key totals 11 or more
                // and glows gold.
                r.quality += Value(ChestContent::TreasureKey);
            }
        }
    }
    return r;
}

// The bands are tested from the top down, so each lower bound is enough: exactly 10 is yellow, 11
// is gold. White and cursed both keep sound 0.
ChestRoll::Glow ChestRoll::DetermineLootColor(int quality) {
    Glow g;
    Color base;
    if (quality > 10) {
        base = ColorConsistency::LootGold;
        g.soundQuality = 3;
    } else if (quality >= 8) {
        base = ColorConsistency::LootYellow;
        g.soundQuality = 3;
    } else if (quality >= 6) {
        base = ColorConsistency::LootBlue;
        g.soundQuality = 2;
    } else if (quality >= 4) {
        base = ColorConsistency::LootGreen;
        g.soundQuality = 1;
    } else if (quality >= CURSED_BELOW) {
        base = ColorConsistency::LootWhite;
    } else {
        base = ColorConsistency::Curse;
        g.cursed = true;
    }
    g.color = base * GLOW_INTENSITY;
    return g;
}

}  // namespace lex
