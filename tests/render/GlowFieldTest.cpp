// The glow's CPU half: blurred, graded through the given increment, and laid
// out as triangles over the squares it reaches and no others.
#include "engine/render/GlowField.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace lex;

namespace {

// A sixteenth of a 1280 x 720 picture.
constexpr int W = 80;
constexpr int H = 45;

// Four floats per texel, row after row: 80 * 45 * 4 = 14400 zeros, so each test adds just the
// light it is about.
std::vector<float> Dark() { return std::vector<float>(static_cast<std::size_t>(W * H * 4), 0.0f); }

// Sets the three colour channels alike and leaves the fourth at 0.
void Put(std::vector<float>& texels, int x, int y, float value) {
    for (int c = 0; c < 3; ++c) texels[static_cast<std::size_t>((y * W + x) * 4 + c)] = value;
}

Vec3 Same(const Vec3& light) { return light; }

// Takes every six vertices as one square whose vertices 0 and 2 are its low and high corners, so
// it depends on the order in which Build lays them out. Both bounds are inclusive: a point on a
// shared border counts as covered by either square.
bool Covers(const GlowField& field, Vec2 p) {
    const auto& t = field.Triangles();
    for (std::size_t i = 0; i + 5 < t.size(); i += 6) {
        const Vec2 low = t[i].position, high = t[i + 2].position;
        if (p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y) return true;
    }
    return false;
}

}  // namespace

TEST(GlowFieldTest, DarknessGivesNothingToDraw) {
    GlowField field;
    std::vector<float> texels = Dark();
    Put(texels, 10, 10, -5.0f);  // nothing below black
    // Only the red channel of texel (20, 20) is broken; were it let through, the blur would spread
    // it to the neighbours.
    texels[static_cast<std::size_t>((20 * W + 20) * 4)] = std::numeric_limits<float>::quiet_NaN();
    field.Build(texels, {W, H}, Same, 0.5f / 255.0f);
    EXPECT_TRUE(field.Triangles().empty());
    EXPECT_EQ(field.Coverage(), 0.0f);
}

TEST(GlowFieldTest, ABrightTexelLightsOnlyTheSquaresItsBlurReaches) {
    GlowField field;
    std::vector<float> texels = Dark();
    Put(texels, 40, 20, 1.0f);
    field.Build(texels, {W, H}, Same, 0.5f / 255.0f);
    ASSERT_FALSE(field.Triangles().empty());
    EXPECT_EQ(field.Triangles().size() % 6, 0u);
    // The half added to each index aims at the texel's centre, and the division turns texels into
    // the 0 to 1 range of the positions.
    EXPECT_TRUE(Covers(field, {40.5f / W, 20.5f / H}));
    EXPECT_FALSE(Covers(field, {30.5f / W, 20.5f / H})) << "ten texels away is past the blur";
    EXPECT_FALSE(Covers(field, {40.5f / W, 5.5f / H}));
    EXPECT_LT(field.Coverage(), 0.01f);
    // The blur keeps the light's total: the centre holds its share, no more.
    float peak = 0.0f;
    for (const GlowVertex& v : field.Triangles()) peak = std::max(peak, v.color.r);
    // The blur runs along both axes, so the centre keeps its weight squared: 0.4026 * 0.4026 is
    // about 0.162 of the light of 1.
    EXPECT_NEAR(peak, 0.4026f * 0.4026f, 1e-3f);
}

TEST(GlowFieldTest, TheIncrementGradesTheLightAndTheFaintestIsLeftOut) {
    GlowField field;
    std::vector<float> texels = Dark();
    Put(texels, 40, 20, 1.0f);
    // Doubling red and dropping the rest makes a skipped grading show up as green above 0.
    const auto red = [](const Vec3& light) { return Vec3(light.r * 2.0f, 0.0f, 0.0f); };
    field.Build(texels, {W, H}, red, 0.5f / 255.0f);
    const std::size_t wide = field.Triangles().size();
    for (const GlowVertex& v : field.Triangles()) {
        EXPECT_EQ(v.color.g, 0.0f);
        EXPECT_LE(v.color.r, 2.0f * 0.4026f * 0.4026f + 1e-3f);
    }
    // Building again on the same field has to replace the earlier triangles; added to them, the
    // count could not fall below the first one. The graded peak of about 0.324 is still above the
    // floor of 0.1, so the centre stays.
    field.Build(texels, {W, H}, red, 0.1f);
    EXPECT_LT(field.Triangles().size(), wide) << "a higher floor leaves out more of the rim";
    EXPECT_FALSE(field.Triangles().empty());
}

TEST(GlowFieldTest, GlowAtTheEdgeReachesThePicturesEdge) {
    GlowField field;
    std::vector<float> texels = Dark();
    Put(texels, 0, 0, 4.0f);
    field.Build(texels, {W, H}, Same, 0.5f / 255.0f);
    ASSERT_FALSE(field.Triangles().empty());
    EXPECT_EQ(field.Triangles().front().position, Vec2(0.0f, 0.0f));
    EXPECT_TRUE(Covers(field, {0.0f, 0.0f}));
}
