// The numbers a round is built from: the big word's size, the search bounds
// and their relaxation, the round's time, the goal, the loot threshold and
// draw, cursed words, the pressure timers and the freeze.
#include "round/RoundRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace lex::test {
namespace {

using Rules = RoundRules;

TEST(RoundRulesTest, WordSizeWindowFollowsDifficultyAndLevel) {
    struct Case {
        int external, internal;
        std::array<int, 6> letters;
    };
    const Case cases[] = {
        {1, 1, {4, 4, 4, 4, 4, 4}},   // Easy starts on four letters only
        {2, 1, {4, 4, 4, 5, 5, 5}},   // Medium: even odds of four and five
        {3, 1, {5, 5, 5, 5, 5, 5}},   // Hard: always five
        {1, 14, {5, 6, 5, 6, 6, 6}},  // Easy's last level: entries 13 to 18
        {2, 18, {6, 6, 7, 6, 7, 6}},  // Medium's last level: entries 20 to 25
        {3, 20, {6, 7, 6, 7, 7, 7}},  // Hard's last level: the table's last six entries
        {3, 25, {6, 7, 6, 7, 7, 7}},  // the window stops moving after level 20
        {1, 0, {4, 4, 4, 4, 4, 4}},   // below level 1 it stays at the start
        {9, 99, {7, 6, 7, 7, 7, 7}},  // nothing reads past the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::WordSizeWindow(c.external, c.internal), c.letters)
            << "difficulty " << c.external << " level " << c.internal;
    }
}

TEST(RoundRulesTest, ReducedWordIsOneLetterShorterButNeverBelowFour) {
    const std::pair<int, int> cases[] = {{7, 6}, {6, 5}, {5, 4}, {4, 4}, {0, 4}, {9, 7}};
    for (const auto& [previous, reduced] : cases) EXPECT_EQ(Rules::ReducedWordSize(previous), reduced) << previous;
}

// A table whose entry i holds 100 + i shows which entry was read.
std::vector<int> NumberedLimits(int entries) {
    std::vector<int> table;
    for (int i = 0; i < entries; ++i) table.push_back(100 + i);
    return table;
}

TEST(RoundRulesTest, UpperBoundReadsTheLimitAtLevelPlusThreeStepsPerDifficulty) {
    struct Case {
        int entries, external, internal, h;
        int upper;
        bool tooShort;
    };
    const Case cases[] = {
        {27, 1, 1, 0, 101, false},   // Easy, level 1: entry 1
        {27, 2, 5, 0, 108, false},   // Medium, level 5: entry 8
        {27, 3, 20, 0, 126, false},  // Hard, level 20: entry 26, its own
        {27, 3, 20, 9, 130, false},  // h / 2 rounds down: 4 more
        {10, 3, 9, 7, 112, false},   // entry 15 of 10 clamps to the last, 109, plus 3
        {10, 1, 10, 0, 109, false},  // a level equal to the table's size still reads it
        {10, 1, 11, 40, 160, true},  // more levels than entries: the default, without growth
        {0, 1, 1, 0, 160, true},
    };
    for (const Case& c : cases) {
        const auto bounds = Rules::SearchBounds(NumberedLimits(c.entries), c.external, c.internal, c.h);
        EXPECT_EQ(bounds.upper, c.upper) << c.entries << " entries, difficulty " << c.external << " level " << c.internal;
        EXPECT_EQ(bounds.tableTooShort, c.tooShort) << c.entries << " entries, level " << c.internal;
    }
}

TEST(RoundRulesTest, LowerBoundGrowsWithRoundsUpToHalfTheUpperAndSixty) {
    struct Case {
        int limit, h;
        int upper, lower;
    };
    const Case cases[] = {
        {35, 10, 40, 10},   // ten rounds with an upper bound of 40
        {100, 0, 100, 3},   // too few rounds: the floor
        {100, 2, 101, 3},
        {100, 3, 101, 3},
        {100, 4, 102, 4},
        {4, 2, 5, 3},       // an upper bound of 5: 3 under three rounds...
        {4, 3, 5, 2},       // ...and half of 5 afterwards
        {20, 30, 35, 17},   // half the upper bound, rounded down
        {300, 90, 345, 60}, // never above 60
    };
    for (const Case& c : cases) {
        const auto bounds = Rules::SearchBounds(std::vector<int>(27, c.limit), 1, 1, c.h);
        EXPECT_EQ(bounds.upper, c.upper) << "limit " << c.limit << " h " << c.h;
        EXPECT_EQ(bounds.lower, c.lower) << "limit " << c.limit << " h " << c.h;
    }
}

TEST(RoundRulesTest, FailedAttemptsRelaxTheLowerBoundOneAtATimeDownToThree) {
    struct Case {
        int start, failures, lower;
    };
    const Case cases[] = {
        {10, 1, 9}, {10, 6, 4}, {10, 7, 3}, {10, 30, 3},  // ten rounds in: three after seven failures
        {2, 1, 3},                                         // a bound below three comes back up to it
        {3, 5, 3}, {60, 57, 3},
    };
    for (const Case& c : cases) {
        int lower = c.start;
        for (int i = 0; i < c.failures; ++i) lower = Rules::RelaxLowerBound(lower);
        EXPECT_EQ(lower, c.lower) << "from " << c.start << " after " << c.failures;
    }
}

TEST(RoundRulesTest, BaseCountdownIsFlatUntilLevelTwelveThenShrinks) {
    for (int level = 1; level <= 12; ++level) EXPECT_EQ(Rules::BaseCountdown(level), 100) << level;
    const std::pair<int, int> cases[] = {{13, 98}, {14, 94}, {20, 70}, {25, 50}, {40, 50}};
    for (const auto& [level, seconds] : cases) EXPECT_EQ(Rules::BaseCountdown(level), seconds) << level;
}

TEST(RoundRulesTest, RoundTimeGrowsWithTheBoardAndTruncatesToWholeSeconds) {
    struct Case {
        int letters, words, internal, seconds;
    };
    const Case cases[] = {
        {5, 20, 1, 150},  // 2.5 per word on a five-letter board
        {4, 3, 1, 104},   // 104.5 truncated
        {7, 1, 13, 102},  // 4.5 + 98 truncated
        {4, 0, 20, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::RoundBaseCountdown(c.letters, c.words, c.internal), c.seconds)
            << c.letters << " letters, " << c.words << " words";
    }
}

TEST(RoundRulesTest, CountdownFactorFallsWithDifficultyAndRoundsToItsFloor) {
    struct Case {
        int external, h;
        float factor;
    };
    const Case cases[] = {
        {1, 0, 1.2f}, {2, 0, 1.1f}, {3, 0, 1.0f}, {1, 40, 0.9f},
        {3, 119, 0.1075f},  // one round before the floor
        {3, 120, 0.1f},     // Hard reaches it after 120 rounds
        {3, 400, 0.1f}, {1, 400, 0.1f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Rules::CountdownFactor(c.external, c.h), c.factor, 1e-5f) << c.external << " h " << c.h;
        EXPECT_GE(Rules::CountdownFactor(c.external, c.h), 0.1f);
    }
}

TEST(RoundRulesTest, FiveLetterBoardOfTwentyOnEasyGetsThreeMinutes) {
    const auto normal = Rules::RoundCountdown(5, 20, 1, 1, 0, false);
    EXPECT_FLOAT_EQ(normal.starting, 180.0f);
    EXPECT_FLOAT_EQ(normal.countdown, 180.0f);
    // The faster-countdown curse starts the lantern part-empty; the full mark stays.
    const auto cursed = Rules::RoundCountdown(5, 20, 1, 1, 0, true);
    EXPECT_FLOAT_EQ(cursed.starting, 180.0f);
    EXPECT_FLOAT_EQ(cursed.countdown, 144.0f);
    // Hard, 40 rounds in: factor 0.7 of 98 + 4.5 * 30.
    EXPECT_NEAR(Rules::RoundCountdown(7, 30, 3, 13, 40, false).starting, 0.7f * 233.0f, 1e-3f);
}

TEST(RoundRulesTest, StartingGoalReadsTheLevelAndGrowsAQuarterPerRound) {
    std::vector<float> table;
    for (int i = 0; i <= 20; ++i) table.push_back(10.0f + static_cast<float>(i));
    struct Case {
        std::vector<float> table;
        int internal, h;
        float goal;
    };
    const Case cases[] = {
        {table, 1, 0, 11.0f},
        {table, 20, 8, 32.0f},
        {table, 25, 0, 30.0f},                  // levels past 20 read entry 20
        {table, -3, 0, 10.0f},
        {std::vector<float>(21, 94.0f), 5, 8, 95.0f},  // capped at 95
        {{5.0f, 6.0f, 7.0f}, 12, 4, 8.0f},      // a short table: its last entry
        {{}, 3, 10, 2.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Rules::StartingGoal(c.table, c.internal, c.h), c.goal)
            << c.table.size() << " entries, level " << c.internal << " h " << c.h;
    }
}

TEST(RoundRulesTest, ChangedGoalLandsBetweenTwentyAndNinety) {
    struct Case {
        float goal, delta, changed;
    };
    const Case cases[] = {
        {50.0f, 15.0f, 65.0f}, {85.0f, 10.0f, 90.0f}, {25.0f, -10.0f, 20.0f},
        {95.0f, 0.0f, 90.0f},  // a start goal above the maximum drops to it on any change
        {10.0f, 0.0f, 20.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Rules::ChangedGoal(c.goal, c.delta), c.changed) << c.goal << " " << c.delta;
}

TEST(RoundRulesTest, LootThresholdGrowsWithDifficultyAndRounds) {
    struct Case {
        int external, h, threshold;
    };
    const Case cases[] = {{1, 0, 2150}, {2, 0, 3100}, {3, 0, 4050}, {1, 7, 2850}, {3, 30, 7050}};
    for (const Case& c : cases) EXPECT_EQ(Rules::ScoreLootThreshold(c.external, c.h), c.threshold) << c.external << " " << c.h;
}

TEST(RoundRulesTest, CursedWordsStartAboveLevelFiveOrOnHard) {
    struct Case {
        int candidates, external, internal, h;
        float share;
        int count;
    };
    const Case cases[] = {
        {30, 1, 5, 0, 0.0f, 0},      // Easy up to level 5: none
        {100, 2, 5, 40, 0.0f, 0},
        {30, 1, 6, 0, 0.12f, 3},     // 3.6 truncated
        {10, 3, 1, 0, 0.02f, 1},     // Hard from the start, at least one
        {0, 3, 1, 0, 0.02f, 0},      // never more than the board has
        {50, 2, 20, 40, 0.6f, 30},
        {17, 3, 20, 200, 1.0f, 17},  // the share stops at every word
    };
    for (const Case& c : cases) {
        const auto cursed = Rules::CursedWordCount(c.candidates, c.external, c.internal, c.h);
        EXPECT_NEAR(cursed.share, c.share, 1e-6f) << c.external << " level " << c.internal << " h " << c.h;
        EXPECT_EQ(cursed.count, c.count) << c.candidates << " candidates, " << c.external << " level " << c.internal;
    }
}

TEST(RoundRulesTest, DestabilizerRunsAboveLevelFiveOrOnHard) {
    struct Case {
        int external, internal;
        bool destabilizes;
    };
    const Case cases[] = {{1, 5, false}, {1, 6, true}, {2, 5, false}, {2, 6, true}, {3, 1, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::DestabilizesWords(c.external, c.internal), c.destabilizes) << c.external << " " << c.internal;
    }
    EXPECT_FLOAT_EQ(Rules::BaseDestabilization(1), 39.0f);
    EXPECT_FLOAT_EQ(Rules::BaseDestabilization(20), 20.0f);
}

TEST(RoundRulesTest, CorrectGuessesBuyDestabilizerAndHintTime) {
    const std::pair<int, float> extensions[] = {{1, 4.0f}, {2, 3.5f}, {3, 3.0f}};
    for (const auto& [external, seconds] : extensions) EXPECT_FLOAT_EQ(Rules::DestabilizationExtension(external), seconds);
    struct Case {
        bool startUp;
        int h;
        float seconds;
    };
    const Case hints[] = {{true, 0, 18.0f}, {false, 0, 8.0f}, {false, 10, 13.0f}, {true, 7, 21.5f}};
    for (const Case& c : hints) EXPECT_FLOAT_EQ(Rules::HintCountdown(c.startUp, c.h), c.seconds) << c.startUp << " " << c.h;
}

TEST(RoundRulesTest, LevelRisesOnePerEventUpToTheDifficultysMaximum) {
    EXPECT_EQ(Rules::DifficultyMax(1), 14);
    EXPECT_EQ(Rules::DifficultyMax(2), 18);
    EXPECT_EQ(Rules::DifficultyMax(3), 20);
    struct Case {
        int internal, external, raised;
    };
    const Case cases[] = {{1, 3, 2}, {13, 1, 14}, {14, 1, 14}, {17, 2, 18}, {18, 2, 18}, {20, 3, 20}, {30, 1, 14}, {-5, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(Rules::RaiseLevel(c.internal, c.external), c.raised) << c.internal << " " << c.external;
}

// Hands out the given draws in order; a draw past the script is recorded as an overrun.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<float> draws) : _draws(std::move(draws)) {}
    std::function<float()> Source() {
        return [this] {
            if (_used >= _draws.size()) {
                ++_overruns;
                return 0.0f;
            }
            return _draws[_used++];
        };
    }
    std::size_t Used() const { return _used; }
    int Overruns() const { return _overruns; }

private:
    std::vector<float> _draws;
    std::size_t _used = 0;
    int _overruns = 0;
};

TEST(RoundRulesTest, LootDrawDropsEveryFullThresholdAndTheRestByOdds) {
    struct Case {
        std::string name;
        float score, bump, threshold;
        std::vector<float> draws;
        int drops;
        float bumpAfter;
    };
    const Case cases[] = {
        // 3000 over 2150: one certain drop, then 850 / 2150 = 0.395 odds for a second.
        {"all-clear, second drop", 3000.0f, 0.0f, 2150.0f, {0.39f}, 2, 0.0f},
        {"all-clear, no second drop", 3000.0f, 0.0f, 2150.0f, {0.40f}, 1, 3000.0f},
        {"nothing drops, score carried", 500.0f, 0.0f, 2150.0f, {0.99f}, 0, 500.0f},
        // The next round starts from its own score plus the 500 carried: 1500 / 2150 = 0.698.
        {"carried points help", 1000.0f, 500.0f, 2150.0f, {0.69f}, 1, 0.0f},
        {"carried points pile up", 1000.0f, 500.0f, 2150.0f, {0.70f}, 0, 1500.0f},
        {"two thresholds exactly", 4300.0f, 0.0f, 2150.0f, {0.999f}, 2, 0.0f},
        {"three thresholds exactly", 6450.0f, 0.0f, 2150.0f, {0.5f}, 3, 0.0f},
        {"no points", 0.0f, 0.0f, 2150.0f, {}, 0, 0.0f},
        {"no threshold", 500.0f, 100.0f, 0.0f, {}, 0, 100.0f},
    };
    for (const Case& c : cases) {
        ScriptedDraws draws(c.draws);
        const auto loot = Rules::DrawLoot(c.score, c.bump, c.threshold, draws.Source());
        EXPECT_EQ(loot.drops, c.drops) << c.name;
        EXPECT_FLOAT_EQ(loot.bumpScore, c.bumpAfter) << c.name;
        // Only the remainder below one threshold draws, once.
        EXPECT_EQ(draws.Used(), c.draws.size()) << c.name;
        EXPECT_EQ(draws.Overruns(), 0) << c.name;
    }
}

TEST(RoundRulesTest, RemainderDropsWithOddsRemainderOverThreshold) {
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    const std::function<float()> source = [&] { return uniform(engine); };
    const int rounds = 20000;
    int drops = 0;
    for (int i = 0; i < rounds; ++i) drops += Rules::DrawLoot(2150.0f + 645.0f, 0.0f, 2150.0f, source).drops;
    // One certain drop per round and the 645 left drop 30 % of the time.
    EXPECT_NEAR(static_cast<double>(drops) / rounds, 1.3, 0.015);
}

TEST(RoundRulesTest, ShippedTablesFitTheirReaders) {
    const auto& goals = Rules::DefaultGoalTable();
    ASSERT_EQ(goals.size(), 21u);
    EXPECT_TRUE(std::is_sorted(goals.begin() + 1, goals.end())) << "goals fall somewhere";
    for (float g : goals) {
        EXPECT_GE(g, 0.0f);
        EXPECT_LT(g, Rules::GOAL_MAXIMUM);
    }
    const auto& limits = Rules::DefaultWordLimits();
    ASSERT_GE(limits.size(), 27u);
    EXPECT_TRUE(std::is_sorted(limits.begin(), limits.end())) << "limits fall somewhere";
    // Every level of every difficulty reads an entry of its own, and the
    // bounds stay within the board's slots for a hundred rounds.
    for (int external = 1; external <= 3; ++external) {
        for (int level = 1; level <= Rules::DifficultyMax(external); ++level) {
            EXPECT_LT(static_cast<std::size_t>(level + 3 * (external - 1)), limits.size()) << external << " " << level;
            const auto bounds = Rules::SearchBounds(limits, external, level, 100);
            EXPECT_FALSE(bounds.tableTooShort) << external << " " << level;
            EXPECT_LE(bounds.upper, Rules::DEFAULT_MAX_WORDS) << external << " " << level;
            EXPECT_LT(bounds.lower, bounds.upper) << external << " " << level;
        }
    }
}

}  // namespace
}  // namespace lex::test
