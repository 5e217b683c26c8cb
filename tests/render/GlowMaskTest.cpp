#include "engine/render/GlowMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace lex;

namespace {

// A glow picture of 160 x 90 texels (a 1280 x 720 screen): 20 x 12 tiles, the top row short.
constexpr int W = 160;
constexpr int H = 90;

std::vector<float> Dark() { return std::vector<float>(static_cast<std::size_t>(W * H * 4), 0.0f); }

void Put(std::vector<float>& texels, int x, int y, float value, int channel = 0) {
    texels[static_cast<std::size_t>((y * W + x) * 4 + channel)] = value;
}

float Area(const std::vector<GlowMask::Rect>& rects) {
    float area = 0.0f;
    for (const auto& r : rects) area += (r.high.x - r.low.x) * (r.high.y - r.low.y);
    return area;
}

// How many of the given rectangles hold the point.
int Covering(const GlowMask& mask, Vec2 p) {
    int count = 0;
    for (const auto* rects : {&mask.Lit(), &mask.Dark()}) {
        for (const auto& r : *rects) count += p.x >= r.low.x && p.x < r.high.x && p.y >= r.low.y && p.y < r.high.y;
    }
    return count;
}

bool LitAt(const GlowMask& mask, Vec2 p) {
    for (const auto& r : mask.Lit()) {
        if (p.x >= r.low.x && p.x < r.high.x && p.y >= r.low.y && p.y < r.high.y) return true;
    }
    return false;
}

// The centre of tile (tx, ty) in screen units.
Vec2 Tile(int tx, int ty) { return {(tx + 0.5f) * 8.0f / W, std::min((ty + 0.5f) * 8.0f, H - 0.5f) / H}; }

}  // namespace

TEST(GlowMaskTest, BrightTexelsLightTheirTileAndWhatTheFilterReaches) {
    struct Case {
        const char* what;
        int x, y;                  // the one bright texel
        float value;
        std::vector<glm::ivec2> lit;  // every tile that must be lit, and no other
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"nothing bright", 0, 0, 0.0f, {}},
        {"at the threshold is still dark", 20, 20, 1e-3f, {}},
        {"inside a tile", 20, 20, 0.5f, {{2, 2}}},
        {"on a tile's right edge reaches the next", 23, 20, 0.5f, {{2, 2}, {3, 2}}},
        {"at a corner reaches three neighbours", 24, 24, 0.5f, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
        {"in the short top row", 100, 89, 0.5f, {{12, 11}}},
        {"a broken value counts as glow", 60, 43, nan, {{7, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> texels = Dark();
        Put(texels, c.x, c.y, c.value, 1);
        GlowMask mask;
        mask.Build(texels, {W, H}, 1e-3f);
        EXPECT_EQ(mask.AnyLit(), !c.lit.empty());
        EXPECT_FALSE(mask.AllLit());
        // Lit and dark rectangles cover the screen exactly once.
        EXPECT_NEAR(Area(mask.Lit()) + Area(mask.Dark()), 1.0f, 1e-4f);
        float litArea = 0.0f;
        for (const glm::ivec2& t : c.lit) litArea += 8.0f / W * static_cast<float>(std::min(8, H - t.y * 8)) / H;
        EXPECT_NEAR(Area(mask.Lit()), litArea, 1e-5f);
        for (const glm::ivec2& t : c.lit) EXPECT_TRUE(LitAt(mask, Tile(t.x, t.y))) << "tile " << t.x << "," << t.y;
        for (const Vec2 p : {Vec2(0.01f, 0.01f), Vec2(0.5f, 0.5f), Vec2(0.99f, 0.99f), Tile(2, 2), Tile(12, 11)}) {
            EXPECT_EQ(Covering(mask, p), 1) << "at " << p.x << "," << p.y;
        }
    }
}

TEST(GlowMaskTest, RowsOfLikeTilesAreMergedAndAWholeGlowIsAllLit) {
    std::vector<float> texels = Dark();
    for (int x = 30; x < 90; ++x) Put(texels, x, 45, 2.0f);  // a bar across tiles 3 .. 11 of row 5
    GlowMask mask;
    mask.Build(texels, {W, H}, 1e-3f);
    ASSERT_EQ(mask.Lit().size(), 1u) << "one run of lit tiles in one row";
    EXPECT_NEAR(mask.Lit()[0].low.x, 24.0f / W, 1e-6f);
    EXPECT_NEAR(mask.Lit()[0].high.x, 96.0f / W, 1e-6f);
    // Row 5: dark, lit, dark; the other eleven rows one dark run each.
    EXPECT_EQ(mask.Dark().size(), 13u);

    std::vector<float> bright(static_cast<std::size_t>(W * H * 4), 1.0f);
    mask.Build(bright, {W, H}, 1e-3f);
    EXPECT_TRUE(mask.AllLit());
    EXPECT_EQ(mask.Lit().size(), 12u);

    mask.Build({}, {W, H}, 1e-3f);  // too few texels: nothing to go by
    EXPECT_FALSE(mask.AnyLit());
    EXPECT_TRUE(mask.Dark().empty());
}
