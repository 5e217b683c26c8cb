// What the round's difficulty keeps between the rules' formulas: it follows
// the run's live state, the reduce-difficulty request is used once, and goal
// changes stay in range.
#include "round/RoundDifficulty.h"

#include <gtest/gtest.h>

#include <vector>

namespace lex::test {
namespace {

TEST(RoundDifficultyTest, FollowsTheRunsLevelAsItRises) {
    SavedRun run;
    run.ExternalDifficulty = 2;
    RoundDifficulty difficulty(run, {}, {});
    difficulty.ApplyLevel();
    EXPECT_EQ(difficulty.LevelMax(), 18);
    EXPECT_FLOAT_EQ(difficulty.BaseDestabilization(), 39.0f);
    run.InternalDifficulty = 7;  // an event cell later, no copy to refresh
    difficulty.ApplyLevel();
    EXPECT_FLOAT_EQ(difficulty.BaseDestabilization(), 33.0f);
    EXPECT_EQ(difficulty.SearchBounds().upper, RoundRules::DefaultWordLimits()[10]);
}

TEST(RoundDifficultyTest, AReductionIsUsedOnceAndDrawsNothing) {
    SavedRun run;
    run.ExternalDifficulty = 3;
    run.PreviousWordSize = 6;
    RoundDifficulty difficulty(run, {}, {});
    difficulty.ReduceNextWord();
    int draws = 0;
    const auto pick = [&draws] {
        ++draws;
        return 5;
    };
    const RoundDifficulty::WordSize reduced = difficulty.NextWordSize(pick);
    EXPECT_EQ(reduced.letters, 5);
    EXPECT_TRUE(reduced.reduced);
    EXPECT_EQ(draws, 0);  // the random stream is left as it was
    EXPECT_FALSE(difficulty.ReduceNextWordPending());
    const RoundDifficulty::WordSize drawn = difficulty.NextWordSize(pick);
    EXPECT_EQ(drawn.letters, 5);  // Hard at level 1: five letters
    EXPECT_FALSE(drawn.reduced);
    EXPECT_EQ(draws, 1);
}

TEST(RoundDifficultyTest, GoalChangesLandBetweenTwentyAndNinety) {
    struct Case {
        float start;  // the table's entry at level 1
        float raise, lower;
        float afterRaise, afterLower;
        bool lowered;
    };
    const Case cases[] = {
        {30.0f, 5.0f, 10.0f, 35.0f, 25.0f, true},
        {85.0f, 20.0f, 5.0f, 90.0f, 85.0f, true},    // capped at 90
        {30.0f, 0.0f, 25.0f, 30.0f, 20.0f, true},    // floored at 20
        {10.0f, 0.0f, 5.0f, 20.0f, 20.0f, false},    // a raise of nothing still lands in range; at 20 no lowering
        {95.0f, -80.0f, 1.0f, 20.0f, 20.0f, false},  // the start may lie above 90
    };
    for (const Case& c : cases) {
        SavedRun run;
        RoundDifficulty difficulty(run, std::vector<float>(21, c.start), {});
        difficulty.StartGoal(1);
        EXPECT_FLOAT_EQ(difficulty.Goal(), c.start);
        difficulty.RaiseGoal(c.raise);
        EXPECT_FLOAT_EQ(difficulty.Goal(), c.afterRaise) << c.start << " + " << c.raise;
        EXPECT_EQ(difficulty.LowerGoal(c.lower), c.lowered) << c.start;
        EXPECT_FLOAT_EQ(difficulty.Goal(), c.afterLower) << c.start << " - " << c.lower;
    }
}

TEST(RoundDifficultyTest, TheStartingGoalAndThresholdGrowWithTheRounds) {
    SavedRun run;
    run.ExternalDifficulty = 3;
    run.HallsCompleted = 8;
    RoundDifficulty difficulty(run, {}, {});
    difficulty.StartGoal(5);
    EXPECT_FLOAT_EQ(difficulty.Goal(), RoundRules::DefaultGoalTable()[5] + 2.0f);
    EXPECT_EQ(difficulty.LootThreshold(), 4050 + 800);
    EXPECT_EQ(difficulty.CursedWordCount(10), 1);  // Hard curses one at least
    EXPECT_FLOAT_EQ(difficulty.CursedWordChance(), 1.0f / 50.0f + 0.04f);
}

}  // namespace
}  // namespace lex::test
