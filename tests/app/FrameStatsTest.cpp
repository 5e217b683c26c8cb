#include "app/FrameStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lex {
namespace {

// Nearest-rank percentiles: the smallest time that the share of frames does not exceed.
TEST(FrameStatsTest, PercentilesAreNearestRank) {
    struct Case {
        std::vector<double> ms;
        double percent;
        double expected;
    };
    const Case cases[] = {
        {{}, 50.0, 0.0},                    // no frames drawn
        {{7.0}, 99.0, 7.0},                 // one frame is every percentile
        {{4.0, 1.0, 3.0, 2.0}, 50.0, 2.0},  // unsorted input; p50 of 1..4 is 2
        {{4.0, 1.0, 3.0, 2.0}, 51.0, 3.0},  // just past half takes the next frame
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double ms : c.ms) stats.Add(ms, 1.0f);
        EXPECT_DOUBLE_EQ(stats.Percentile(c.percent), c.expected) << c.ms.size() << " frames, p" << c.percent;
    }
}

// Of 100 frames, p99 is the 99th fastest, not the single worst hitch.
TEST(FrameStatsTest, P99LeavesOutTheWorstFrameOfAHundred) {
    FrameStats stats;
    for (int i = 0; i < 98; ++i) stats.Add(1.0, 1.0f);
    stats.Add(40.0, 1.0f);
    stats.Add(50.0, 1.0f);
    EXPECT_DOUBLE_EQ(stats.Percentile(99.0), 40.0);
}

TEST(FrameStatsTest, TheLineHoldsEveryFieldWithTheMeanScale) {
    FrameStats stats;
    stats.Add(10.0, 1.0f);
    stats.Add(20.0, 0.5f);
    stats.SetFirstFrame(250.0);
    const auto line = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(line.at("frames").get<int>(), 2);
    EXPECT_NEAR(line.at("mean_ms").get<double>(), 15.0, 0.01);
    EXPECT_NEAR(line.at("p50_ms").get<double>(), 10.0, 0.01);
    EXPECT_NEAR(line.at("p99_ms").get<double>(), 20.0, 0.01);
    EXPECT_NEAR(line.at("first_frame_ms").get<double>(), 250.0, 0.1);
    EXPECT_NEAR(line.at("scale").get<double>(), 0.75, 0.001);
}

}  // namespace
}  // namespace lex
