// The round's score sheet: the share that meets the goal, the all-clear, and
// the points carried across boards towards loot.
#include "round/ScoreSheet.h"

#include <gtest/gtest.h>

namespace lex::test {
namespace {

TEST(ScoreSheetTest, TheGoalIsMetStrictlyAboveItsShare) {
    struct Case {
        int max, scored;
        float goal;
        bool beats;
    };
    const Case cases[] = {
        {1000, 251, 25.0f, true},
        {1000, 250, 25.0f, false},  // level with the goal is not enough
        {1000, 0, 0.0f, false},
        {0, 50, 0.0f, false},       // an empty board shares nothing
    };
    for (const Case& c : cases) {
        ScoreSheet sheet;
        sheet.AddMax(c.max);
        sheet.Add(c.scored);
        EXPECT_EQ(sheet.Beats(c.goal), c.beats) << c.scored << " of " << c.max << " against " << c.goal;
    }
}

TEST(ScoreSheetTest, CarriedPointsOutliveTheBoard) {
    ScoreSheet sheet;
    sheet.AddMax(400);
    sheet.Add(400);
    EXPECT_TRUE(sheet.AllScored());
    sheet.AllClearBonus();
    EXPECT_FLOAT_EQ(sheet.Points(), 600.0f);
    // Below the threshold with a draw that misses: the points are carried on.
    EXPECT_EQ(sheet.DrawLoot(1000.0f, [] { return 0.99f; }), 0);
    EXPECT_FLOAT_EQ(sheet.Carried(), 600.0f);
    sheet.Reset();
    EXPECT_FLOAT_EQ(sheet.Points(), 0.0f);
    EXPECT_FLOAT_EQ(sheet.Carried(), 600.0f);
    sheet.AddMax(500);
    sheet.Add(500);
    EXPECT_EQ(sheet.DrawLoot(1000.0f, [] { return 0.99f; }), 1);  // 600 carried + 500: one full threshold
    EXPECT_FLOAT_EQ(sheet.Carried(), 500.0f);  // the drop spent the carry; the missed rest carries this board
}

}  // namespace
}  // namespace lex::test
