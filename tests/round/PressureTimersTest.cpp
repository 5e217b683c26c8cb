// The destabilizer and hint clocks: what a correct guess does to them, and
// the hints' growing letters.
#include "round/PressureTimers.h"

#include <gtest/gtest.h>

#include <utility>

namespace lex::test {
namespace {

TEST(PressureTimersTest, HintsShowOneMoreLetterUntilAWordIsFound) {
    SavedRun run;
    run.HallsCompleted = 4;
    PressureTimers timers(run);
    timers.StartHints();
    EXPECT_FLOAT_EQ(timers.HintCountdown(), 8.0f + 10.0f + 2.0f);  // the start-up grace
    timers.CountHints(19.5f);
    EXPECT_EQ(timers.TakeDueHint(), 0);  // not yet
    timers.CountHints(0.5f);
    EXPECT_EQ(timers.TakeDueHint(), 1);
    EXPECT_FLOAT_EQ(timers.HintCountdown(), 10.0f);
    EXPECT_EQ(timers.TakeDueHint(), 0);  // one hint per run-out
    timers.CountHints(10.5f);
    EXPECT_EQ(timers.TakeDueHint(), 2);
    timers.ExtendHintTime(false, true);  // a correct guess
    EXPECT_EQ(timers.HintsThisRound(), 0);
    EXPECT_FLOAT_EQ(timers.HintCountdown(), 10.0f);
    timers.CountHints(10.0f);
    EXPECT_EQ(timers.TakeDueHint(), 1);
    timers.ExtendHintTime(false, false);  // pushed back, the letters kept
    EXPECT_EQ(timers.HintsThisRound(), 1);
    timers.StartHints();
    EXPECT_EQ(timers.HintsThisRound(), 0);
}

TEST(PressureTimersTest, ACorrectGuessPushesTheDestabilizerBackByDifficulty) {
    const std::pair<int, float> cases[] = {{1, 4.0f}, {2, 3.5f}, {3, 3.0f}};
    for (const auto& [external, push] : cases) {
        SavedRun run;
        run.ExternalDifficulty = external;
        PressureTimers timers(run);
        timers.StartDestabilizer(10.0f, 1.0f);
        timers.CountDestabilizer(10.0f);
        EXPECT_FALSE(timers.DestabilizerRunning());
        timers.ExtendDestabilization();
        EXPECT_TRUE(timers.DestabilizerRunning());
        EXPECT_FLOAT_EQ(timers.Destabilization(), push) << "difficulty " << external;
        timers.CountDestabilizer(push);
        EXPECT_FALSE(timers.DestabilizerRunning()) << "difficulty " << external;
    }
}

}  // namespace
}  // namespace lex::test
