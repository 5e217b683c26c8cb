#include "engine/core/Random.h"

#include "engine/core/Engine.h"
#include "engine/core/FxRandom.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace lex;

TEST(RandomTest, IntegerRangeExcludesItsUpperEnd) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(Random::Range(5, 6), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::Seed(2);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
}

TEST(RandomTest, SeedingRepeatsTheDraws) {
    Random::Seed(99);
    const int a = Random::Range(0, 1000000);
    const Vec3 s = Random::InsideUnitSphere();
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::InsideUnitSphere(), s);
    EXPECT_LE(glm::length(s), 1.0f);
    EXPECT_NEAR(glm::length(Random::Rotation()), 1.0f, 1e-4f);
}

// The looks' and sounds' draws come as often as frames do; the game's draws
// must come out the same however many of them happen in between.
TEST(RandomTest, EffectsDrawsNeverMoveTheGamesSequence) {
    test::TempDir temp;
    EngineOptions options;
    options.seed = 42;
    options.saveDir = temp.Path() / "save";
    options.dataDir = LEX_TEST_DATA_DIR;
    std::vector<int> quiet;
    float firstEffect = 0.0f;
    {
        Engine engine(options);
        for (int i = 0; i < 50; ++i) quiet.push_back(Random::Range(0, 1000000));
        firstEffect = FxRandom::Value();
    }
    Engine engine(options);
    // The effects' stream is seeded from the run's seed too, so a seeded run also looks the same.
    EXPECT_EQ(FxRandom::Value(), firstEffect);
    std::vector<int> busy;
    for (int i = 0; i < 50; ++i) {
        for (int k = 0; k < i % 7; ++k) FxRandom::InsideUnitSphere();
        busy.push_back(Random::Range(0, 1000000));
    }
    EXPECT_EQ(busy, quiet);
}
