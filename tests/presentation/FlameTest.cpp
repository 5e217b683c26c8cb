// Flames that read as flames: the painted frames hold one flame each,
// standing on its base and clear of the frame's edges, moving from frame to
// frame and round again; the flame sprite plays them and flares with its light.
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Light.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/FlameSprite.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/TorchFlicker.h"
#include "tests/core/TestEngine.h"

#include <cmath>
#include <set>

using namespace lex;
using Kind = ProceduralTextures::FlameKind;

namespace {

constexpr int FRAMES = ProceduralTextures::FLAME_FRAMES;

struct FramePixels {
    const Image& image;
    int frame;
    int width() const { return image.width / ProceduralTextures::FLAME_COLUMNS; }
    int height() const { return image.height / (FRAMES / ProceduralTextures::FLAME_COLUMNS); }
    const std::uint8_t* At(int x, int y) const {
        const int ox = (frame % ProceduralTextures::FLAME_COLUMNS) * width();
        const int oy = (frame / ProceduralTextures::FLAME_COLUMNS) * height();
        return &image.rgba[(static_cast<std::size_t>(oy + y) * image.width + ox + x) * 4];
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

// How far two frames' alphas differ, on average.
float Difference(const Image& image, int a, int b) {
    const FramePixels first{image, a}, second{image, b};
    float sum = 0.0f;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) sum += std::fabs(static_cast<float>(first.Alpha(x, y) - second.Alpha(x, y)));
    return sum / static_cast<float>(first.width() * first.height());
}

class FlamePicture : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST_P(FlamePicture, EachFrameHoldsAFlameStandingOnItsBaseClearOfTheEdges) {
    const ImagePtr image = ProceduralTextures::Flame(GetParam(), 64);
    ASSERT_EQ(image->width, 32 * ProceduralTextures::FLAME_COLUMNS);
    ASSERT_EQ(image->height, 64 * FRAMES / ProceduralTextures::FLAME_COLUMNS);
    const int baseRow = static_cast<int>(std::lround(64 * (1.0f - ProceduralTextures::FLAME_BASE)));
    for (int frame = 0; frame < FRAMES; ++frame) {
        const FramePixels pixels{*image, frame};
        // Nothing at the frame's rim: mip levels never carry one frame into the next.
        int rim = 0;
        for (int x = 0; x < 32; ++x) rim = std::max({rim, pixels.Alpha(x, 0), pixels.Alpha(x, 63)});
        for (int y = 0; y < 64; ++y) rim = std::max({rim, pixels.Alpha(0, y), pixels.Alpha(31, y)});
        EXPECT_LE(rim, 8) << "frame " << frame;
        // Just above the base, the middle burns strong and pale; the sides are clear.
        const std::uint8_t* core = pixels.At(16, baseRow - 8);
        EXPECT_GT(core[3], 200) << "frame " << frame;
        EXPECT_GT(core[1], 150) << "frame " << frame;  // yellow-white, not red
        EXPECT_LT(pixels.Alpha(2, baseRow - 8), 40) << "frame " << frame;
        // Below the base there is no flame.
        for (int y = baseRow + 2; y < 64; ++y) EXPECT_LT(pixels.Alpha(16, y), 40) << "frame " << frame << " row " << y;
        // It rises well above its widest point.
        int top = 64;
        for (int y = 0; y < 64 && top == 64; ++y)
            for (int x = 0; x < 32; ++x)
                if (pixels.Alpha(x, y) > 128) {
                    top = y;
                    break;
                }
        EXPECT_LT(top, baseRow - 30) << "frame " << frame;
    }
}

TEST_P(FlamePicture, FramesMoveAndTheLastLeadsBackIntoTheFirst) {
    const ImagePtr image = ProceduralTextures::Flame(GetParam(), 64);
    float largest = 0.0f, smallest = 1e9f;
    for (int frame = 0; frame + 1 < FRAMES; ++frame) {
        const float step = Difference(*image, frame, frame + 1);
        largest = std::max(largest, step);
        smallest = std::min(smallest, step);
    }
    EXPECT_GT(smallest, 0.5f);  // every frame moves
    EXPECT_LE(Difference(*image, FRAMES - 1, 0), largest * 1.5f);
    // A step round the loop is smaller than a jump half-way round it.
    EXPECT_LT(Difference(*image, FRAMES - 1, 0), Difference(*image, 0, FRAMES / 2));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlamePicture, ::testing::Values(Kind::Candle, Kind::Torch));

TEST(FlamePictureKinds, ATorchLicksMoreThanACandle) {
    const ImagePtr candle = ProceduralTextures::Flame(Kind::Candle, 64);
    const ImagePtr torch = ProceduralTextures::Flame(Kind::Torch, 64);
    float candleMotion = 0.0f, torchMotion = 0.0f;
    for (int frame = 0; frame < FRAMES; ++frame) {
        candleMotion += Difference(*candle, frame, (frame + 1) % FRAMES);
        torchMotion += Difference(*torch, frame, (frame + 1) % FRAMES);
    }
    EXPECT_GT(torchMotion, candleMotion * 1.5f);
}

namespace {

class FlameSpriteTest : public test::EngineTest {};

}  // namespace

TEST_F(FlameSpriteTest, PlaysTheFramesInTurnAndFlaresWithItsLight) {
    GameObject& torch = scene().CreateObject("Torch");
    torch.AddComponent<Light>().type = Light::Type::Point;
    auto& flicker = torch.AddComponent<TorchFlicker>();
    flicker.baseIntensity = 2.0f;
    GameObject& picture = scene().CreateObject("FlamePicture", &torch.transform());
    auto& sprite = picture.AddComponent<SpriteRenderer>();
    sprite.sprite = ProceduralTextures::Flame(Kind::Torch);
    sprite.size = Vec2(0.5f, 1.0f);
    GameObject& halo = scene().CreateObject("FlameGlow", &torch.transform());
    auto& glow = halo.AddComponent<SpriteRenderer>();
    glow.color = Color(1.0f, 0.5f, 0.2f, 0.4f);
    FlameSprite::Setup setup;
    setup.flame = sprite;
    setup.glow = glow;
    setup.framesPerSecond = 12.0f;
    auto& flame = torch.AddComponent<FlameSprite>(std::move(setup));

    std::set<int> shown;
    int changes = 0, agreeing = 0, measured = 0, last = flame.Frame();
    for (int step = 0; step < 120; ++step) {  // two seconds
        engine().StepFrames(1);
        shown.insert(flame.Frame());
        changes += flame.Frame() != last;
        last = flame.Frame();
        const Vec4 expected = ProceduralTextures::FlameFrame(flame.Frame());
        ASSERT_EQ(sprite.uvRect, expected);
        // Taller and narrower, and a brighter glow, while the light flares.
        const float wander = flicker.Wander();
        if (std::fabs(wander) < 0.15f) continue;
        ++measured;
        agreeing += (sprite.size.y > 1.0f) == (wander > 0.0f) && (sprite.size.x < 0.5f) == (wander > 0.0f) &&
                    (glow.color.a > 0.4f) == (wander > 0.0f);
    }
    EXPECT_NEAR(changes, 24, 2);
    EXPECT_EQ(static_cast<int>(shown.size()), FRAMES);
    ASSERT_GT(measured, 20);
    EXPECT_GE(agreeing, measured - 2);
}

// A flame is a look: lighting one must leave the run's own draws as they were,
// or a seeded run would play differently for a lantern more or less.
TEST_F(FlameSpriteTest, LightingAFlameTakesNothingFromTheRunsDraws) {
    const auto nextDraw = [this](bool withFlame) {
        Random::Seed(17);
        if (withFlame) {
            GameObject& holder = scene().CreateObject("Flame");
            auto& sprite = holder.AddComponent<SpriteRenderer>();
            sprite.sprite = ProceduralTextures::Flame(Kind::Candle);
            FlameSprite::Setup setup;
            setup.flame = sprite;
            holder.AddComponent<FlameSprite>(std::move(setup));
            engine().StepFrames(1);
        }
        return Random::Range(0, 1000000);
    };
    const int without = nextDraw(false);
    EXPECT_EQ(nextDraw(true), without);
}
