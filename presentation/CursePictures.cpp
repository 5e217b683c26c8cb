/*
 * Paints icons from signed distance functions, without any image files. Small shapes combine into
 * one picture per kind: min joins shapes, max intersects them, and max with a negated distance
 * cuts one out of another. PaintIcon samples the chosen picture at each pixel centre and turns
 * distance into soft-edged coverage over the badge and its ring. Icon paints on first request and
 * hands out the stored image afterwards.
 */
#include "presentation/CursePictures.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace lex {

namespace {

constexpr int N = CursePictures::SIZE;

const Color BADGE{0.13f, 0.06f, 0.14f, 1.0f};
const Color RING{0.62f, 0.2f, 0.78f, 1.0f};
const Color MARK{0.95f, 0.78f, 1.0f, 1.0f};

// Signed distances in [-1, 1]² (y up): negative inside.
float Disc(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// The first term measures distance outside the box and is zero inside; the second is the negative
// depth inside and is zero outside.
float Box(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// A triangle pointing up (or down) with its base centred at c.
float Wedge(Vec2 p, Vec2 c, float halfBase, float height, bool up) {
    // Mirroring x lets one slanted side stand for both, and flipping y lets the same formula point
    // down. The height must not be zero.
    const Vec2 q = Vec2(std::abs(p.x - c.x), up ? p.y - c.y : c.y - p.y);
    const float slope = halfBase / height;
    const float side = (q.x - halfBase + slope * q.y) / std::sqrt(1.0f + slope * slope);
    return std::max({side, -q.y, q.y - height});
}
// Works in a heart of unit scale, then multiplies the distance by s so that it is back in the
// caller's units and edges keep their softness.
float Heart(Vec2 p, Vec2 c, float s) {
    const Vec2 q = (p - c) / s;
    const float lobes = std::min(Disc(q, Vec2(-0.5f, 0.25f), 0.55f), Disc(q, Vec2(0.5f, 0.25f), 0.55f));
    return std::min(lobes, Wedge(q, Vec2(0.0f, 0.35f), 1.02f, 1.35f, false)) * s;
}

float Skull(Vec2 p) {
    const float head = std::min(Disc(p, Vec2(0.0f, 0.12f), 0.46f), Box(p, Vec2(0.0f, -0.3f), Vec2(0.24f, 0.16f)));
    const float eyes = std::min(Disc(p, Vec2(-0.18f, 0.1f), 0.12f), Disc(p, Vec2(0.18f, 0.1f), 0.12f));
    const float teeth = std::min(Box(p, Vec2(-0.09f, -0.36f), Vec2(0.025f, 0.1f)), Box(p, Vec2(0.09f, -0.36f), Vec2(0.025f, 0.1f)));
    // The eyes, teeth and nose are negated, which makes them holes showing the badge behind.
    return std::max({head, -eyes, -teeth, -Wedge(p, Vec2(0.0f, -0.12f), 0.06f, 0.1f, true)});
}

float Tiles(Vec2 p) {
    float d = 1.0f;
    // Centres at -0.36, 0 and 0.36 with half width 0.14 leave gaps of 0.08 between the tiles.
    for (int i = -1; i <= 1; ++i) d = std::min(d, Box(p, Vec2(0.36f * static_cast<float>(i), 0.0f), Vec2(0.14f, 0.17f)));
    return std::max(d, -Box(p, Vec2(0.0f, -0.02f), Vec2(0.6f, 0.03f)));  // a crack across them
}

float Hearts(Vec2 p) { return std::min(Heart(p, Vec2(-0.2f, 0.08f), 0.3f), Heart(p, Vec2(0.22f, -0.08f), 0.3f)); }

float Arrow(Vec2 p) {
    return std::min({Wedge(p, Vec2(0.0f, 0.05f), 0.38f, 0.45f, true), Box(p, Vec2(0.0f, -0.2f), Vec2(0.12f, 0.26f)),
                     Box(p, Vec2(0.0f, -0.56f), Vec2(0.4f, 0.05f))});
}

float StruckRune(Vec2 p) {
    const float stone = std::max(Disc(p, Vec2(0.0f), 0.5f), -Disc(p, Vec2(0.0f), 0.36f));
    const float glyph = std::min(Box(p, Vec2(0.0f), Vec2(0.05f, 0.26f)), Box(p, Vec2(0.0f, 0.08f), Vec2(0.2f, 0.05f)));
    // Rotates the point by 45 degrees, so the level box tested below appears as a diagonal bar
    // from lower left to upper right.
    const Vec2 r(p.x * 0.7071f + p.y * 0.7071f, -p.x * 0.7071f + p.y * 0.7071f);
    return std::min({stone, glyph, Box(r, Vec2(0.0f), Vec2(0.66f, 0.06f))});
}

float Hourglass(Vec2 p) {
    const float glass = std::min(Wedge(p, Vec2(0.0f, 0.0f), 0.34f, 0.44f, true), Wedge(p, Vec2(0.0f, 0.0f), 0.34f, 0.44f, false));
    const float sand = Wedge(p, Vec2(0.0f, -0.44f), 0.2f, 0.16f, true);
    const float caps = std::min(Box(p, Vec2(0.0f, 0.5f), Vec2(0.42f, 0.05f)), Box(p, Vec2(0.0f, -0.5f), Vec2(0.42f, 0.05f)));
    // The inner max keeps only the outermost 0.07 of the shape, leaving a hollow outline.
    return std::min({std::max(glass, -(glass + 0.07f)), sand, caps});
}

float Mark(int kind, Vec2 p) {
    switch (kind) {
        case 0: return Skull(p);
        case 1: return Tiles(p);
        case 2: return Hearts(p);
        case 3: return Arrow(p);
        case 4: return StruckRune(p);
        default: return Hourglass(p);
    }
}

ImagePtr PaintIcon(int kind) {
    auto image = std::make_shared<Image>(N, N);
    const float px = 2.0f / N;  // one pixel in picture units
    // The edge fades across one pixel: distance 0 gives 0.5, half a pixel inside gives 1 and half
    // a pixel outside gives 0.
    const auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Samples pixel centres and flips y, since row 0 is the top: pixel (0, 0) becomes
            // (-0.984, 0.984).
            const Vec2 p((x + 0.5f) / N * 2.0f - 1.0f, 1.0f - (y + 0.5f) / N * 2.0f);
            const float badge = Disc(p, Vec2(0.0f), 0.94f);
            const float ring = std::abs(glm::length(p) - 0.86f) - 0.06f;
            Color c = glm::mix(BADGE, RING, cover(ring));
            // Scaling p by 1.28 shrinks the mark to fit inside the ring; dividing the distance by
            // the same factor keeps its edge one pixel wide. The shading runs from darker at the
            // top to brighter at the bottom.
            c = glm::mix(c, MARK * (1.0f - 0.18f * p.y), cover(Mark(kind, p * 1.28f) / 1.28f));
            // Set last, because the mixes above also blend alpha.
            c.a = cover(badge);
            std::uint8_t* out = &image->rgba[static_cast<std::size_t>((y * N + x) * 4)];
            // The shading can push a channel above 1, so it is clamped before the conversion to a
            // byte.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
        }
    }
    image->fineFiltering = true;
    return image;
}

}  // namespace

ImagePtr CursePictures::Icon(int kind) {
    static std::array<ImagePtr, KINDS> icons;
    static std::mutex guard;
    // Held while painting too, so simultaneous first requests for a kind paint it once and the
    // later caller waits.
    const std::lock_guard lock(guard);
    // Out-of-range kinds take the nearest end: -1 gives icon 0 and 9 gives icon 5.
    const int k = std::clamp(kind, 0, KINDS - 1);
    if (!icons[static_cast<std::size_t>(k)]) icons[static_cast<std::size_t>(k)] = PaintIcon(k);
    return icons[static_cast<std::size_t>(k)];
}

}  // namespace lex
