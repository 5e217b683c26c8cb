/*
 * Turns a painter function into an 8-bit RGBA picture and supplies the steps painters are built
 * from. A shape function gives a signed distance, Cover turns that into an alpha, and Over lays
 * the colour on what is already there. Rows may be painted at the same time, so a painter must not
 * change shared state unguarded.
 */
#include "app/templates/PaintKit.h"

#include "engine/core/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace lex::PaintKit {

std::shared_ptr<Image> Paint(int w, int h, const Painter& painter) {
    auto image = std::make_shared<Image>(w, h);
    const float side = static_cast<float>(std::min(w, h));
    const float pixel = 2.0f / side;
    ParallelRows::Run(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre. In a 4 by 2 picture side is 2, so x runs from -1.5 to
            // 1.5 and y from -0.5 to 0.5.
            const Vec2 p((2.0f * (x + 0.5f) - w) / side, (2.0f * (y + 0.5f) - h) / side);
            const Color c = glm::clamp(painter(p, pixel), 0.0f, 1.0f);
            std::uint8_t* out = &image->rgba[static_cast<std::size_t>((y * w + x) * 4)];
            for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
        }
    });
    return image;
}

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float Box(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps; a and b must differ, as this divides by their squared
    // distance.
    const float h = Math::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 middle = (a + b + c) / 3.0f;
    auto edge = [&](Vec2 u, Vec2 v) {
        Vec2 n = glm::normalize(Vec2(v.y - u.y, u.x - v.x));
        if (glm::dot(middle - u, n) > 0.0f) n = -n;  // outwards
        return glm::dot(p - u, n);
    };
    // Inside means behind all three edges; beyond a corner the result is less than the true
    // distance.
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

// Half at the edge itself, full from half a pixel inside, nothing from half a pixel outside.
float Cover(float distance, float pixel) { return Math::Clamp01(0.5f - distance / pixel); }

Color Over(const Color& top, const Color& bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    // Two clear colours would otherwise divide by zero below.
    if (a <= 0.0f) return Color(0.0f);
    return Color((Vec3(top) * top.a + Vec3(bottom) * bottom.a * (1.0f - top.a)) / a, a);
}

// The ink is the shape grown by outline; the fill then covers its middle, so ink shows where d is
// between 0 and outline. The alphas of fill and ink are ignored.
Color Outlined(const Color& below, float d, const Color& fill, const Color& ink, float pixel, float outline) {
    const Color edged = Over(Color(Vec3(ink), Cover(d - outline, pixel)), below);
    return Over(Color(Vec3(fill), Cover(d, pixel)), edged);
}

Color InkShape(const Color& below, float d, const Color& fill, float pixel, float outline) {
    return Outlined(below, d, fill, TILE_INK, pixel, outline);
}

Color CreamTile(Vec2 p, float pixel, float shade) {
    const float d = Circle(p, Vec2(0.0f), 0.96f);
    const Color rim(Vec3(TILE_INK), Cover(d, pixel));
    return Over(Color(Vec3(TILE_CREAM) * (1.0f - shade * Math::Clamp01(p.y + 0.4f)), Cover(d + 0.07f, pixel)), rim);
}

float Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
    const Vec2 q = (p - c) / radii;
    const float k = glm::length(q);
    // Exact for a circle; otherwise scaled by the shorter radius, so the centre gives minus that
    // radius.
    return (k - 1.0f) * std::min(radii.x, radii.y);
}

}  // namespace lex::PaintKit
