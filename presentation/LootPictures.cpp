/*
 * Paints coins, keys, buff badges and a plus sign pixel by pixel from signed distances. Each
 * public function hands Once a small array and a painter; Once runs Paint only if that slot is
 * still empty, then returns the kept picture. A painter gives a colour and a distance separately:
 * the distance alone shapes the outer edge, while the colour may change freely inside it. Where a
 * picture has variants, the index is clamped first, so an unknown one shows the nearest variant.
 */
#include "presentation/LootPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

namespace lex {

namespace {

constexpr int N = LootPictures::SIZE;

const Color GOLD{1.0f, 0.76f, 0.3f, 1.0f};
const Color GOLD_DARK{0.62f, 0.38f, 0.1f, 1.0f};
const Color BRASS{0.86f, 0.66f, 0.36f, 1.0f};
const Color IRON{0.55f, 0.52f, 0.5f, 1.0f};
const Color BADGE{0.2f, 0.14f, 0.1f, 1.0f};

// A painted shape: for a point in [-1, 1]² (y up) its colour and coverage
// (a signed distance: negative inside, in the same units).
struct Ink {
    Color color;
    float distance;
};
using Painter = std::function<Ink(float x, float y)>;

ImagePtr Paint(const Painter& painter) {
    auto image = std::make_shared<Image>(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // v is flipped because rows run downwards while painters take y up: the top row is
            // close to +1.
            const float u = (x + 0.5f) / N * 2.0f - 1.0f, v = 1.0f - (y + 0.5f) / N * 2.0f;
            const Ink ink = painter(u, v);
            // The range [-1, 1] spans N pixels, so one unit is N / 2 pixels and the edge is
            // softened over one pixel.
            const float cover = std::clamp(0.5f - ink.distance * N * 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * N + x) * 4)];
            // Shade can brighten by up to 1.375 at the top-left corner, so the channel is clamped
            // before it becomes a byte.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(ink.color[k], 0.0f, 1.0f) * 255.0f);
            p[3] = static_cast<std::uint8_t>(cover * std::clamp(ink.color.a, 0.0f, 1.0f) * 255.0f);
        }
    }
    image->fineFiltering = true;
    return image;
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Rect(float x, float y, float cx, float cy, float hw, float hh) {
    // dx and dy are negative within the half-sizes; outside a corner both count and give the
    // diagonal distance.
    const float dx = std::abs(x - cx) - hw, dy = std::abs(y - cy) - hh;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}
// Lit from the top-left: lighter above, darker below.
Color Shade(const Color& c, float x, float y) { return Color(Vec3(c) * (1.0f + 0.25f * (y - x * 0.5f)), c.a); }

Ink CoinInk(float x, float y, const Color& face) {
    const float d = Circle(x, y, 0, 0, 0.86f);
    const float r = std::hypot(x, y);
    // From the centre out: the face to 0.64, a dark groove to 0.7, then the gold rim to the edge
    // at 0.86.
    const Color c = r < 0.64f ? Shade(face, x, y) : (r < 0.7f ? GOLD_DARK : Shade(GOLD, x, y));
    return {c, d};
}

// A key lying across the picture: bow on the left, shaft, two teeth below.
Ink KeyInk(float x, float y, const Color& metal, const Color* gem) {
    // Taking the maximum with a negated circle cuts it out, which leaves a ring with a hole of
    // radius 0.16.
    const float bow = std::max(Circle(x, y, -0.5f, 0.0f, 0.36f), -Circle(x, y, -0.5f, 0.0f, 0.16f));
    const float shaft = Rect(x, y, 0.22f, 0.0f, 0.58f, 0.09f);
    // Both teeth reach up to y = -0.06, past the shaft's lower edge at -0.09, so they join it.
    const float teeth = std::min(Rect(x, y, 0.62f, -0.2f, 0.08f, 0.14f), Rect(x, y, 0.38f, -0.16f, 0.07f, 0.1f));
    float d = std::min(bow, std::min(shaft, teeth));
    Color c = Shade(metal, x, y);
    if (gem) {
        const float g = Circle(x, y, -0.5f, 0.0f, 0.15f);
        // The gem's radius of 0.15 nearly fills the hole. Its colour runs 0.02 past its edge so
        // that the softened pixels there are not tinted by the metal, and its middle, within 0.05
        // of the centre, is brighter.
        if (g < 0.02f) c = Shade(*gem, x, y) * (g < -0.1f ? 1.25f : 1.0f);
        d = std::min(d, g);
    }
    return {c, d};
}

// The six buffs' marks on a dark badge with a gold ring.
Ink BuffInk(int kind, float x, float y) {
    const float badge = Circle(x, y, 0, 0, 0.9f);
    const float r = std::hypot(x, y);
    // Negative inside the mark, like other distances, but only its sign is used, to choose the
    // colour; the alpha comes from the badge.
    float mark = 1.0f;
    switch (kind) {
        case 0: mark = std::max(Circle(x, y, 0, 0, 0.42f), -Circle(x, y, 0, 0, 0.26f)); // an eye's ring and pupil
            mark = std::min(mark, Circle(x, y, 0, 0, 0.13f)); break;
        case 1: mark = std::min(Rect(x, y, 0.05f, 0.0f, 0.1f, 0.45f), Rect(x, y, -0.08f, 0.32f, 0.16f, 0.09f)); break;  // a "1"
        case 2: {  // a five-pointed star
            const float a = std::atan2(y, x) + 1.5708f;
            // Folds the angle into five sectors of 72 degrees: k is 1 at a tip and about 0.81
            // between tips, so the star's radius runs from 0.48 down to about 0.36. The quarter
            // turn added above puts one tip straight up.
            const float k = std::cos(std::fmod(std::abs(a) + 10.0f * 0.6283f, 1.2566f) - 0.6283f);
            mark = r - 0.48f * (0.55f + 0.45f * k * k * k * k);
            break;
        }
        case 3: mark = std::min(std::min(Rect(x, y, 0, 0.25f, 0.5f, 0.05f), Rect(x, y, 0, 0, 0.05f, 0.3f)),
                                std::min(Circle(x, y, -0.42f, -0.05f, 0.14f), Circle(x, y, 0.42f, -0.05f, 0.14f))); break;  // a balance
        // The upper part tapers because its half-width depends on y: 0.11 at its foot (y = -0.1),
        // 0.054 at its top (y = 0.46).
        case 4: mark = std::min(Circle(x, y, 0, -0.12f, 0.26f), Rect(x, y, 0, 0.18f, 0.1f * (1.0f - y), 0.28f)); break;  // a flame
        default: mark = std::min(Rect(x, y, 0, 0, 0.46f, 0.08f), Rect(x, y, 0, 0, 0.08f, 0.46f)); break;  // a ward
    }
    const Color ink = kind == 5 ? Color(0.75f, 0.45f, 1.0f, 1.0f) : Color(1.0f, 0.86f, 0.5f, 1.0f);
    Color c = r > 0.78f ? Shade(GOLD, x, y) : (mark < 0.0f ? Shade(ink, x, y) : BADGE);
    return {c, badge};
}

const Color SKILL_FACES[3] = {Color(0.35f, 0.6f, 1.0f, 1), Color(0.95f, 0.3f, 0.3f, 1), Color(0.4f, 0.85f, 0.45f, 1)};

// The mutex is one per array size, so Coin, Key and Plus share one. A given cache has one size and
// thus meets the same lock each time. It is held while painting, so a painter must not call back
// into Once with that size; i must be below K.
template <std::size_t K>
ImagePtr Once(std::array<ImagePtr, K>& cache, std::size_t i, const Painter& painter) {
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    if (!cache[i]) cache[i] = Paint(painter);
    return cache[i];
}

}  // namespace

ImagePtr LootPictures::Coin() {
    static std::array<ImagePtr, 1> cache;
    return Once(cache, 0, [](float x, float y) { return CoinInk(x, y, GOLD); });
}

ImagePtr LootPictures::Key() {
    static std::array<ImagePtr, 1> cache;
    return Once(cache, 0, [](float x, float y) { return KeyInk(x, y, BRASS, nullptr); });
}

ImagePtr LootPictures::EscapeKey(int kind) {
    static std::array<ImagePtr, 3> cache;
    // Clamped before the cast, since a negative kind would become a huge index.
    const std::size_t k = static_cast<std::size_t>(std::clamp(kind, 0, 2));
    static const Color GEMS[3] = {TREASURE_GEM, WELL_GEM, SHOP_GEM};
    // The painter keeps a pointer into GEMS, which is static and so outlives it.
    return Once(cache, k, [k](float x, float y) { return KeyInk(x, y, k == 0 ? GOLD : IRON, &GEMS[k]); });
}

ImagePtr LootPictures::Buff(int kind) {
    static std::array<ImagePtr, 6> cache;
    const int k = std::clamp(kind, 0, 5);
    return Once(cache, static_cast<std::size_t>(k), [k](float x, float y) { return BuffInk(k, x, y); });
}

ImagePtr LootPictures::SkillCoin(int coin) {
    static std::array<ImagePtr, 3> cache;
    const std::size_t k = static_cast<std::size_t>(std::clamp(coin, 0, 2));
    return Once(cache, k, [k](float x, float y) { return CoinInk(x, y, SKILL_FACES[k]); });
}

ImagePtr LootPictures::Plus() {
    static std::array<ImagePtr, 1> cache;
    return Once(cache, 0, [](float x, float y) {
        const float d = std::min(Rect(x, y, 0, 0, 0.7f, 0.2f), Rect(x, y, 0, 0, 0.2f, 0.7f));
        // Widens the shape by 0.12 on every side: the dark border fills the band between the green
        // cross and this larger outline.
        const float outline = d - 0.12f;
        return Ink{d < 0.0f ? Color(0.55f, 1.0f, 0.55f, 1.0f) : Color(0.05f, 0.12f, 0.05f, 0.9f), outline};
    });
}

}  // namespace lex
