#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lex;

namespace {

constexpr float BUDGET = 1.0f / 60.0f;

// Feeds `frames` frames of `seconds` each; returns the scale after them.
float Feed(DynamicResolution& dynamic, float seconds, int frames) {
    float scale = dynamic.Scale();
    for (int i = 0; i < frames; ++i) scale = dynamic.Update(seconds);
    return scale;
}

}  // namespace

TEST(DynamicResolutionTest, SlowFramesLowerTheScaleAndFastOnesRaiseItWithinBounds) {
    DynamicResolution dynamic(BUDGET);
    EXPECT_FLOAT_EQ(dynamic.Scale(), 1.0f);
    // Twice the budget: straight down towards 1/sqrt(2), then on to the floor.
    EXPECT_NEAR(Feed(dynamic, 2.0f * BUDGET, DynamicResolution::SETTLE_FRAMES), 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(Feed(dynamic, 10.0f * BUDGET, 200), DynamicResolution::MIN_SCALE);
    // Far under budget: up one step at a time, a settling wait between steps,
    // never past full size.
    int frames = 0, sinceChange = 0;
    float scale = dynamic.Scale();
    while (scale < DynamicResolution::MAX_SCALE && frames < 1000) {
        const float next = dynamic.Update(0.2f * BUDGET);
        ++frames;
        ++sinceChange;
        if (next != scale) {
            EXPECT_NEAR(next - scale, DynamicResolution::STEP, 1e-4f);
            if (scale > DynamicResolution::MIN_SCALE) {
                EXPECT_GE(sinceChange, DynamicResolution::SETTLE_FRAMES);
            }
            sinceChange = 0;
            scale = next;
        }
    }
    EXPECT_FLOAT_EQ(scale, DynamicResolution::MAX_SCALE);
    EXPECT_FLOAT_EQ(Feed(dynamic, 0.2f * BUDGET, 100), DynamicResolution::MAX_SCALE);
}

TEST(DynamicResolutionTest, HoldsInsideTheBandWaitsAfterAChangeAndIgnoresBrokenClocks) {
    DynamicResolution dynamic(BUDGET, 0.75f);
    EXPECT_FLOAT_EQ(Feed(dynamic, 0.9f * BUDGET, 300), 0.75f) << "near the budget nothing moves";

    // A slow spell after a settled stretch is acted on at once, then the next
    // judgement waits for the new scale to settle.
    const float lowered = dynamic.Update(3.0f * BUDGET);
    EXPECT_LT(lowered, 0.75f);
    EXPECT_FLOAT_EQ(Feed(dynamic, 3.0f * BUDGET, DynamicResolution::SETTLE_FRAMES - 1), lowered);
    EXPECT_LT(dynamic.Update(3.0f * BUDGET), lowered);

    const float before = dynamic.Scale();
    for (float broken : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_FLOAT_EQ(Feed(dynamic, broken, 50), before);
    }

    // Scales given from outside land on a step inside the bounds.
    for (float asked : {0.1f, 0.52f, 0.97f, 3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        dynamic.Reset(asked);
        const float s = dynamic.Scale();
        EXPECT_GE(s, DynamicResolution::MIN_SCALE);
        EXPECT_LE(s, DynamicResolution::MAX_SCALE);
        EXPECT_NEAR(std::remainder(s, DynamicResolution::STEP), 0.0f, 1e-5f) << asked;
    }
}
