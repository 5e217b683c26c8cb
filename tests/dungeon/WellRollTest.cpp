// What a coin in the well brings up: the bands from a permanent buff down
// to nothing, luck spent only when its draw is better, the run's first throw
// kept inside the rune's band, the key's band narrowing with many keys held,
// the well escape key's chance, and rune items only while a rune can grow.
#include "dungeon/WellRoll.h"
#include "tests/core/LogLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace lex {
namespace {

using L = WellLoot;

// Sets just these three fields; the rest keep the defaults of WellRoll::Odds, and cases that need
// others change the returned copy.
WellRoll::Odds Odds(int luck = 0, bool first = false, int keys = 0) {
    WellRoll::Odds odds;
    odds.luck = luck;
    odds.firstThrow = first;
    odds.keysHeld = keys;
    return odds;
}

// Feeds the roll a fixed list of draws in place of random numbers, and checks that it takes
// exactly that many. A case therefore also pins down how often the roll draws, such as the second
// draw that luck brings.
WellRoll::Result Rolled(const WellRoll::Odds& odds, const std::vector<float>& draws) {
    std::size_t taken = 0;
    const WellRoll::Result result = WellRoll::Roll(odds, [&] {
        EXPECT_LT(taken, draws.size()) << "the roll drew more numbers than the case gives";
        // Past the end of the list the failure is already recorded; 0.0 lets the roll finish
        // without reading outside the vector.
        return taken < draws.size() ? draws[taken++] : 0.0f;
    });
    EXPECT_EQ(taken, draws.size()) << "the roll drew fewer numbers than the case gives";
    return result;
}

// Cases sit on both sides of the band edges, so a moved edge or a changed comparison shows up.
// With four keys held the key band is 0.07/8 = 0.00875 wide and ends at 0.02875, between the draws
// 0.0287 and 0.0289. With three it is 0.07/4 = 0.0175 wide and ends at 0.0375.
TEST(WellRollTest, ARollFallsInItsBand) {
    struct Case {
        const char* what;
        WellRoll::Odds odds;
        // In the order the roll takes them: the throw, its luck draw if there is luck, then the
        // escape key's draw and its own luck draw.
        std::vector<float> draws;
        L loot;
        int luckSpent;
    };
    WellRoll::Odds allBuffs = Odds();
    allBuffs.allPermabuffsOwned = true;
    WellRoll::Odds noRunes = Odds();
    noRunes.runesCanGrow = false;
    WellRoll::Odds escape = Odds();
    escape.wellKeyAvailable = true;
    // With one luck the throw draws 0.9 and then 0.95, which is no lower, so the luck is kept. The
    // escape key then draws 0.5, and the luck draw of 0.85 is higher and passes 0.8, so the luck
    // is spent there. Lower wins for the throw, higher for the key.
    WellRoll::Odds escapeLucky = Odds(1);
    escapeLucky.wellKeyAvailable = true;
    const std::vector<Case> cases = {
        {"a buff below 0.02", Odds(), {0.019f}, L::Permabuff, 0},
        {"a key from 0.02", Odds(), {0.02f}, L::Key, 0},
        {"a key below 0.09", Odds(), {0.089f}, L::Key, 0},
        {"a blessing from 0.09", Odds(), {0.09f}, L::Blessing, 0},
        {"a rune from 0.20", Odds(), {0.2f}, L::RandomRune, 0},
        {"a rune below 0.40", Odds(), {0.399f}, L::RandomRune, 0},
        {"nothing from 0.40", Odds(), {0.4f}, L::Nothing, 0},
        {"every buff owned: a blessing instead", allBuffs, {0.01f}, L::Blessing, 0},
        {"no rune can grow: no blessing", noRunes, {0.1f}, L::Nothing, 0},
        {"no rune can grow: no rune", noRunes, {0.3f}, L::Nothing, 0},
        {"no rune can grow: a key still", noRunes, {0.05f}, L::Key, 0},
        {"luck is spent when its draw is lower", Odds(2), {0.9f, 0.1f}, L::Blessing, 1},
        {"luck is kept when its draw is no better", Odds(2), {0.3f, 0.8f}, L::RandomRune, 0},
        {"four keys: the key band ends at 0.02 + 0.07/8", Odds(0, false, 4), {0.0287f}, L::Key, 0},
        {"four keys: a blessing just past it", Odds(0, false, 4), {0.0289f}, L::Blessing, 0},
        {"three keys: a quarter of the band", Odds(0, false, 3), {0.037f}, L::Key, 0},
        {"three keys: a blessing past it", Odds(0, false, 3), {0.038f}, L::Blessing, 0},
        {"two keys: the whole band", Odds(0, false, 2), {0.089f}, L::Key, 0},
        {"the escape key above 0.8 fills an empty throw", escape, {0.9f, 0.81f}, L::EscapeKey, 0},
        {"the escape key replaces a rune", escape, {0.3f, 0.95f}, L::EscapeKey, 0},
        {"not at 0.8", escape, {0.3f, 0.8f}, L::RandomRune, 0},
        {"never over the buff, which draws no second number", escape, {0.01f}, L::Permabuff, 0},
        {"luck lifts the escape key's draw and is spent", escapeLucky, {0.9f, 0.95f, 0.5f, 0.85f}, L::EscapeKey, 1},
    };
    for (const Case& c : cases) {
        const WellRoll::Result r = Rolled(c.odds, c.draws);
        // Compared as ints so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(r.loot), static_cast<int>(c.loot)) << c.what;
        EXPECT_EQ(r.luckSpent, c.luckSpent) << c.what;
    }
}

TEST(WellRollTest, TheFirstThrowOfARunAlwaysBringsSomethingUp) {
    // 0.35 already lies in the rune band, while the other three would come up empty on a later
    // throw. All four must still use up the first throw.
    for (float r : {0.35f, 0.5f, 0.99f, 1.0f}) {
        // A fresh log for each draw, so the count of one below belongs to a single throw.
        test::LogLines log;
        const WellRoll::Result first = Rolled(Odds(0, true), {r});
        EXPECT_TRUE(first.firstThrowUsed);
        EXPECT_LE(first.r, WellRoll::FIRST_THROW_AT_MOST) << r;
        EXPECT_EQ(static_cast<int>(first.loot), static_cast<int>(L::RandomRune)) << r;
        EXPECT_EQ(log.Count("VIRGINITY REMOVED!"), 1);
        // The same draw on a later throw comes up empty.
        EXPECT_EQ(static_cast<int>(Rolled(Odds(0, false), {r}).loot), static_cast<int>(r < 0.4f ? L::RandomRune : L::Nothing));
    }
    // A better draw is kept.
    EXPECT_EQ(static_cast<int>(Rolled(Odds(0, true), {0.05f}).loot), static_cast<int>(L::Key));
}

// The same draw of 0.01 is a fortune while a buff is missing, but not once all are owned and it
// turns into a blessing. A key at 0.05 is not one either.
TEST(WellRollTest, AMissingBuffIsTheFortune) {
    EXPECT_TRUE(Rolled(Odds(), {0.01f}).fortune);
    WellRoll::Odds owned = Odds();
    owned.allPermabuffsOwned = true;
    EXPECT_FALSE(Rolled(owned, {0.01f}).fortune);
    EXPECT_FALSE(Rolled(Odds(), {0.05f}).fortune);
}

}  // namespace
}  // namespace lex
