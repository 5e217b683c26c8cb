// What a chest holds: the locked chest's three slots against their
// thresholds (the halls completed easing them, luck lifting the rolls), the
// treasure escape key once per event cell, the free chest's runes and coin,
// and the glow and sound each roll's worth shows, down to the cursed chest.
#include "dungeon/ChestRoll.h"
#include "presentation/ColorConsistency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lex {
namespace {

using C = ChestContent;

// Hands out the given numbers in order and counts what was taken.
struct Script {
    std::vector<float> values;
    std::size_t taken = 0;
    // The returned function holds a pointer to this Script, so the Script must outlive the roll.
    // Drawing past the end fails the test and yields 0 instead of reading beyond the vector.
    ChestRoll::Draw Draw() {
        return [this] {
            EXPECT_LT(taken, values.size()) << "the roll drew more numbers than the case gives";
            return taken < values.size() ? values[taken++] : 0.0f;
        };
    }
};

TEST(ChestRollTest, ALockedChestsSlotsFollowTheirTables) {
    struct Case {
        const char* what;
        // The first three numbers are the base rolls, one for each slot. A charge of luck adds
        // three more, and each slot keeps the better of its two. When the treasure key can be
        // found, its own rolls follow.
        std::vector<float> draws;
        int halls = 0;
        bool allBuffs = false;
        bool treasure = false;
        // Whether another chest of the same cell has already dropped the key before this roll.
        bool cellHasKey = false;
        int luck = 0;
        std::array<C, 3> slots;
        // The sum of what the slots rolled: nothing 0, coin 1, rune 2, blessing 3, permanent buff
        // 8, and 10 more for the treasure key. The slot the key replaces still counts: coin, coin,
        // empty with the key in the middle gives 1 + 1 + 10 = 12, not 11.
        int quality;
        int luckSpent = 0;
        bool keyDropped = false;
    };
    // Key rolls run from the last slot to the first, and the first success wins. With key rolls
    // 0.2, 0.8, 0.9 the last slot misses, the middle one takes the key, and the 0.9 is drawn but
    // changes nothing. Each lucky key roll draws twice and costs a charge. With two charges that
    // makes 6 base numbers, 2 for the first key roll and 1 for each of the other two: 10 draws.
    const std::vector<Case> cases = {
        {"a lone coin", {0.1f, 0.05f, 0.1f}, 0, false, false, false, 0, {C::Coin, C::Empty, C::Empty}, 1},
        {"the best without the key", {0.95f, 0.9f, 0.8f}, 0, false, false, false, 0, {C::Permabuff, C::Blessing, C::RandomRune}, 13},
        {"every buff owned: a blessing", {0.95f, 0.9f, 0.8f}, 0, true, false, false, 0, {C::Blessing, C::Blessing, C::RandomRune}, 8},
        {"middling", {0.5f, 0.6f, 0.5f}, 0, false, false, false, 0, {C::RandomRune, C::RandomRune, C::Coin}, 5},
        {"just above the coin lines", {0.31f, 0.11f, 0.41f}, 0, false, false, false, 0, {C::RandomRune, C::Coin, C::Coin}, 4},
        {"on the lines is below them", {0.3f, 0.1f, 0.4f}, 0, false, false, false, 0, {C::Coin, C::Empty, C::Empty}, 1},
        {"25 halls: 0.71 reaches a buff", {0.71f, 0.05f, 0.05f}, 25, false, false, false, 0, {C::Permabuff, C::Empty, C::Empty}, 8},
        {"25 halls, every buff owned", {0.71f, 0.05f, 0.05f}, 25, true, false, false, 0, {C::Blessing, C::Empty, C::Empty}, 3},
        {"luck lifts each roll to the better draw", {0.1f, 0.1f, 0.9f, 0.9f, 0.6f, 0.1f}, 0, false, false, false, 1,
         {C::Permabuff, C::RandomRune, C::RandomRune}, 12, 1},
        {"the treasure key takes the last slot first", {0.1f, 0.2f, 0.1f, 0.9f, 0.1f, 0.1f}, 0, false, true, false, 0,
         {C::Coin, C::Coin, C::TreasureKey}, 12, 0, true},
        {"the key lands on the first slot that rolls it", {0.1f, 0.2f, 0.1f, 0.2f, 0.8f, 0.9f}, 0, false, true, false, 0,
         {C::Coin, C::TreasureKey, C::Empty}, 12, 0, true},
        {"the cell's chests drop one key", {0.1f, 0.2f, 0.1f, 0.9f, 0.9f, 0.9f}, 0, false, true, true, 0,
         {C::Coin, C::Coin, C::Empty}, 2},
        {"four charges of luck: the rolls and each key roll", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.8f, 0.1f, 0.9f, 0.2f, 0.3f},
         0, false, true, false, 4, {C::Coin, C::Empty, C::TreasureKey}, 11, 4, true},
        {"luck runs out part way", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.1f, 0.1f}, 0, false, true, false, 2,
         {C::Coin, C::Empty, C::Empty}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script{c.draws};
        ChestRoll::Odds odds;
        odds.hallsCompleted = c.halls;
        odds.allPermabuffsOwned = c.allBuffs;
        odds.treasureKeyAvailable = c.treasure;
        odds.luck = c.luck;
        // Roll takes the flag by reference and sets it when the key drops, so each case works on
        // its own copy.
        bool cellFlag = c.cellHasKey;
        const ChestRoll::Result r = ChestRoll::Roll(odds, cellFlag, script.Draw());
        EXPECT_EQ(r.slots, c.slots);
        EXPECT_EQ(r.quality, c.quality);
        EXPECT_EQ(r.luckSpent, c.luckSpent);
        EXPECT_EQ(r.droppedTreasureKey, c.keyDropped);
        EXPECT_EQ(cellFlag, c.cellHasKey || c.keyDropped);
        // Script catches a roll that draws too much; this check catches one that draws too little.
        EXPECT_EQ(script.taken, c.draws.size()) << "every key roll draws, even once the key is placed";
    }
}

TEST(ChestRollTest, TheFreeChestGivesTwoRunesAndARuneOrACoinAndNeverTheKey) {
    // One draw decides the last slot: 0.9 gives a coin and a worth of 2 + 2 + 1 = 5, 0.2 gives a
    // third rune and 6. The luck and the available key are set on purpose, to show that the free
    // chest ignores both and spends nothing.
    for (float d : {0.9f, 0.2f}) {
        Script script{{d}};
        ChestRoll::Odds odds;
        odds.easyChest = true;
        odds.treasureKeyAvailable = true;
        odds.luck = 5;
        bool cellFlag = false;
        const ChestRoll::Result r = ChestRoll::Roll(odds, cellFlag, script.Draw());
        const C last = d > 0.5f ? C::Coin : C::RandomRune;
        EXPECT_EQ(r.slots, (std::array<C, 3>{C::RandomRune, C::RandomRune, last}));
        EXPECT_EQ(r.quality, d > 0.5f ? 5 : 6);
        EXPECT_EQ(r.luckSpent, 0);
        EXPECT_FALSE(cellFlag);
        EXPECT_EQ(script.taken, 1u);
    }
}

TEST(ChestRollTest, SeededRollsKeepTheFreeChestsRulesAndOneKeyPerCell) {
    // The fixed seed gives the same numbers on each run, so the counts checked at the end do not
    // vary by chance.
    RandomStream draws(1234);
    int cellsWithKey = 0, coinsLast = 0;
    for (int cell = 0; cell < 400; ++cell) {
        ChestRoll::Odds free;
        free.easyChest = true;
        free.treasureKeyAvailable = true;
        bool freeFlag = false;
        const ChestRoll::Result f = ChestRoll::Roll(free, freeFlag, draws);
        EXPECT_EQ(f.slots[0], C::RandomRune);
        EXPECT_EQ(f.slots[1], C::RandomRune);
        EXPECT_TRUE(f.quality == 5 || f.quality == 6);
        EXPECT_FALSE(freeFlag);
        coinsLast += f.slots[2] == C::Coin ? 1 : 0;

        // The two locked chests of one cell, lucky, with the key to be found.
        ChestRoll::Odds locked;
        locked.treasureKeyAvailable = true;
        // Enough for both chests at four charges each. What the first one spends is taken off
        // below, so the second starts with exactly four.
        locked.luck = 8;
        // One flag is shared by the two chests of the cell; that is how the second learns that the
        // key is already gone.
        bool cellFlag = false;
        int keys = 0;
        for (int chest = 0; chest < 2; ++chest) {
            const ChestRoll::Result r = ChestRoll::Roll(locked, cellFlag, draws);
            locked.luck -= r.luckSpent;
            EXPECT_EQ(r.luckSpent, 4) << "three key rolls and the base rolls each spend a charge";
            for (C c : r.slots) keys += c == C::TreasureKey ? 1 : 0;
            // The result's own report must agree with the slots: the key is either in exactly one
            // of them or not dropped.
            EXPECT_EQ(r.droppedTreasureKey, std::count(r.slots.begin(), r.slots.end(), C::TreasureKey) == 1);
        }
        EXPECT_LE(keys, 1);
        EXPECT_EQ(cellFlag, keys == 1);
        cellsWithKey += keys;
    }
    EXPECT_GT(cellsWithKey, 300) << "lucky key rolls find the key in most cells";
    // The coin falls to about half the draws, so out of 400 the band from 120 to 280 is wide and
    // catches only a clearly skewed choice.
    EXPECT_GT(coinsLast, 120);
    EXPECT_LT(coinsLast, 280);
}

TEST(ChestRollTest, TheGlowTellsTheRollsWorth) {
    struct Case {
        int quality;
        Color palette;
        int sound;
        bool cursed;
    };
    // The values sit at the edges of each band: up to 1 cursed, 2 to 3 white, 4 to 5 green, 6 to 7
    // blue, 8 to 10 yellow, from 11 gold. A lone coin, worth 1, is therefore cursed, while a coin
    // with the treasure key reaches 11 and glows gold. Sound alone does not tell the bands apart:
    // cursed and white share 0, yellow and gold share 3.
    const std::vector<Case> cases = {
        {0, ColorConsistency::Curse, 0, true},      {1, ColorConsistency::Curse, 0, true},
        {2, ColorConsistency::LootWhite, 0, false}, {3, ColorConsistency::LootWhite, 0, false},
        {4, ColorConsistency::LootGreen, 1, false}, {5, ColorConsistency::LootGreen, 1, false},
        {6, ColorConsistency::LootBlue, 2, false},  {7, ColorConsistency::LootBlue, 2, false},
        {8, ColorConsistency::LootYellow, 3, false}, {10, ColorConsistency::LootYellow, 3, false},
        {11, ColorConsistency::LootGold, 3, false}, {23, ColorConsistency::LootGold, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        const ChestRoll::Glow g = ChestRoll::DetermineLootColor(c.quality);
        EXPECT_EQ(g.color, c.palette * ChestRoll::GLOW_INTENSITY) << "all four components, alpha too";
        EXPECT_EQ(g.soundQuality, c.sound);
        EXPECT_EQ(g.cursed, c.cursed);
    }
}

}  // namespace
}  // namespace lex
