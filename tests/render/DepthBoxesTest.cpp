// The rectangles where moving things may land must cover every pixel they
// can reach, and stay few.
#include "engine/render/DepthBoxes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace lex;

namespace {

// Camera() repeats the ratio 320 to 200 in its own numbers, so a change here needs one there too.
const glm::ivec2 PIXELS(320, 200);

// View and projection in one matrix: the eye at the origin looking down -Z, 60 degrees from bottom
// to top. Five units ahead, the view reaches 5 * tan 30, about 2.9, up and down.
Mat4 Camera() {
    return glm::perspective(glm::radians(60.0f), 320.0f / 200.0f, 0.1f, 100.0f) *
           glm::lookAt(Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0));
}

// Where a world point lands, in pixels from the bottom left.
Vec2 PixelOf(const Vec3& p) {
    const Vec4 clip = Camera() * Vec4(p, 1.0f);
    // Dividing by w gives -1..1, then 0..1, then pixels, so a point straight ahead lands at (160,
    // 100). This holds only for points in front of the camera, where w is positive.
    return (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(PIXELS);
}

// Edges count as inside, and one covering box is enough.
bool Inside(const std::vector<PixelBox>& boxes, const Vec2& pixel) {
    for (const PixelBox& b : boxes) {
        if (pixel.x >= static_cast<float>(b.min.x) && pixel.x <= static_cast<float>(b.max.x) &&
            pixel.y >= static_cast<float>(b.min.y) && pixel.y <= static_cast<float>(b.max.y)) {
            return true;
        }
    }
    return false;
}

// Points on the sphere's surface, all round.
std::vector<Vec3> Surface(const Vec3& centre, float radius) {
    std::vector<Vec3> points;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j <= 6; ++j) {
            // 0.5236 is 30 degrees and 1.5708 is 90: twelve steps go round and seven run from pole
            // to pole, 84 points with the poles repeated.
            const float a = static_cast<float>(i) * 0.5236f, b = static_cast<float>(j) * 0.5236f - 1.5708f;
            points.push_back(centre + radius * Vec3(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)));
        }
    }
    return points;
}

}  // namespace

TEST(DepthBoxesTest, EachSphereIsCoveredAndTheRestOfThePictureLeftOut) {
    struct Case {
        std::string what;
        std::vector<std::pair<Vec3, float>> spheres;
        // Set where one box for the whole picture is expected in place of a tight fit.
        bool whole;
        int boxes;
    };
    const Case cases[] = {
        {"one small thing ahead", {{{0.5f, 0.2f, -5.0f}, 0.3f}}, false, 1},
        {"two apart", {{{-1.5f, 0.0f, -5.0f}, 0.2f}, {{1.5f, 0.5f, -5.0f}, 0.2f}}, false, 2},
        {"two overlapping become one", {{{0.0f, 0.0f, -5.0f}, 0.3f}, {{0.3f, 0.1f, -5.0f}, 0.3f}}, false, 1},
        {"the camera inside a thing", {{{0.0f, 0.0f, -0.5f}, 1.0f}}, true, 1},
        {"a thing reaching behind the camera", {{{2.0f, 0.0f, 0.0f}, 1.0f}}, true, 1},
        {"a thing filling most of the view", {{{0.0f, 0.0f, -3.0f}, 1.6f}}, true, 1},
        {"a thing off to the side, unseen", {{{40.0f, 0.0f, -5.0f}, 0.5f}}, false, 0},
    };
    for (const Case& c : cases) {
        DepthBoxes boxes;
        boxes.Begin(Camera(), PIXELS);
        for (const auto& [centre, radius] : c.spheres) boxes.AddSphere(centre, radius);
        const std::vector<PixelBox>& got = boxes.Boxes();
        EXPECT_EQ(boxes.Whole(), c.whole) << c.what;
        EXPECT_EQ(static_cast<int>(got.size()), c.boxes) << c.what;
        for (const PixelBox& b : got) {
            EXPECT_TRUE(b.min.x >= 0 && b.min.y >= 0 && b.max.x <= PIXELS.x && b.max.y <= PIXELS.y) << c.what;
        }
        // The points can't be checked here: some may lie behind the camera, where PixelOf has no
        // meaning.
        if (c.whole) continue;
        for (const auto& [centre, radius] : c.spheres) {
            for (const Vec3& p : Surface(centre, radius)) {
                const Vec2 pixel = PixelOf(p);
                // Parts outside the picture need no box. For the thing at x = 40 this skips all
                // points, in keeping with its count of 0.
                if (pixel.x < 0 || pixel.y < 0 || pixel.x > PIXELS.x || pixel.y > PIXELS.y) continue;
                EXPECT_TRUE(Inside(got, pixel)) << c.what << ": a point of the sphere at " << pixel.x << "," << pixel.y;
            }
        }
        // A box over the whole picture would pass the point checks, so a lone thing's box must
        // also stay under 16000 pixels, a quarter of the picture. The count also guards got[0].
        if (c.boxes == 1 && c.spheres.size() == 1) {
            // Left out: the far side of the picture from the thing.
            EXPECT_LT(got[0].Area(), static_cast<long long>(PIXELS.x) * PIXELS.y / 4) << c.what;
        }
    }
}

TEST(DepthBoxesTest, ManyThingsAreMergedIntoAFewBoxesThatStillCoverThemAll) {
    DepthBoxes boxes;
    boxes.Begin(Camera(), PIXELS);
    std::vector<Vec3> corners;
    for (int i = 0; i < 30; ++i) {
        // Small quads scattered across the view, as sparks are.
        const Vec3 at(-2.5f + 0.17f * static_cast<float>(i), std::sin(static_cast<float>(i)) * 1.2f, -6.0f);
        const std::vector<Vec3> quad = {at, at + Vec3(0.05f, 0, 0), at + Vec3(0, 0.05f, 0), at + Vec3(0.05f, 0.05f, 0)};
        boxes.AddPoints(quad);
        corners.insert(corners.end(), quad.begin(), quad.end());
    }
    // A mote behind the camera is not seen and asks for nothing.
    const std::vector<Vec3> behind = {Vec3(0, 0, 1), Vec3(0.05f, 0, 1), Vec3(0, 0.05f, 1), Vec3(0.05f, 0.05f, 1)};
    // Comes after the quads, so the assertion below also shows that points behind the camera don't
    // force the whole picture.
    boxes.AddPoints(behind);
    const std::vector<PixelBox>& got = boxes.Boxes();
    ASSERT_FALSE(boxes.Whole());
    EXPECT_LE(static_cast<int>(got.size()), DepthBoxes::MOST_BOXES);
    EXPECT_GE(static_cast<int>(got.size()), 2) << "merged further than it needed to";
    // No point needs skipping: the quads stay within about 2.5 sideways and 1.25 up or down, while
    // the view at this depth reaches about 5.5 and 3.5.
    for (const Vec3& p : corners) EXPECT_TRUE(Inside(got, PixelOf(p)));
}
