/*
 * Paints small pictures from signed distances: a shape function says how far a point lies from an
 * edge, Cover turns that into opacity, and Paint runs a painter over every pixel centre. Shapes
 * combine by min for a union and max for an overlap. The public calls go through Cached, which
 * keeps one image per integer key behind a lock, so callers share the same image and a change to
 * its pixels would show everywhere it is used.
 */
#include "presentation/RunePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace lex {

namespace {

constexpr int N = RunePictures::SIZE;
// Half the width of a stroke: at 48 pixels to the unit, 0.075 makes a line about 7 pixels wide.
constexpr float STROKE = 0.075f;

// Signed distances in the picture's [-1, 1]² (y up): negative inside.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0.0f) {
    // The half sizes include the rounding: the box is shrunk by round here and grown again by the
    // last subtraction. With half width 0.95 and round 0.25, the point (1.05, 0) gives 0.35 - 0.25
    // = 0.1 outside.
    const float dx = std::abs(x - cx) - hw + round, dy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}
// A stroke from a to b.
float Line(float x, float y, float ax, float ay, float bx, float by, float r = STROKE) {
    const float px = x - ax, py = y - ay, ux = bx - ax, uy = by - ay;
    // The nearest point's share of the way from a to b; clamping it gives the stroke round ends.
    // The two ends must differ, or this divides zero by zero.
    const float t = std::clamp((px * ux + py * uy) / (ux * ux + uy * uy), 0.0f, 1.0f);
    return std::hypot(px - ux * t, py - uy * t) - r;
}
float Ring(float x, float y, float cx, float cy, float r) { return std::abs(Circle(x, y, cx, cy, r)) - STROKE; }
// A four-pointed sparkle: two thin crossed diamonds.
float Sparkle(float x, float y, float cx, float cy, float s) {
    auto rhomb = [](float u, float v, float a, float b) {
        // Distance to the diamond's slanted side, with half axes a and b. Beyond a tip it falls
        // short of the true distance.
        return (std::abs(u) * b + std::abs(v) * a - a * b) / std::hypot(a, b);
    };
    const float u = x - cx, v = y - cy;
    return std::min(rhomb(u, v, s, 0.24f * s), rhomb(u, v, 0.24f * s, s));
}
// A closed outline through the points.
float Outline(float x, float y, std::initializer_list<std::pair<float, float>> points) {
    float d = 1e9f;
    // Starting from the last point makes the first stroke the one that closes the outline. The
    // list must not be empty.
    const auto* prev = points.end() - 1;
    for (const auto* p = points.begin(); p != points.end(); prev = p, ++p) {
        d = std::min(d, Line(x, y, prev->first, prev->second, p->first, p->second));
    }
    return d;
}

// Each case returns one distance for the whole glyph. An unknown kind returns 1, far enough
// outside to leave the picture clear.
float GlyphDistance(int kind, float x, float y) {
    switch (kind) {
        case 0: {  // reveal first: an open eye
            // The overlap of two large circles set 0.42 above and below the middle is a lens 0.32
            // high to each side; abs then keeps only a stroke along its edge.
            const float lens = std::max(Circle(x, y, 0, -0.42f, 0.74f), Circle(x, y, 0, 0.42f, 0.74f));
            return std::min(std::abs(lens) - STROKE, Circle(x, y, 0, 0, 0.17f));
        }
        case 1:  // reveal: a scatter of sparkles
            return std::min({Sparkle(x, y, -0.2f, 0.15f, 0.42f), Sparkle(x, y, 0.34f, 0.36f, 0.22f),
                             Sparkle(x, y, 0.3f, -0.34f, 0.26f)});
        case 2:  // stop time: an hourglass
            return std::min({Line(x, y, -0.4f, 0.55f, 0.4f, 0.55f), Line(x, y, -0.4f, -0.55f, 0.4f, -0.55f),
                             Line(x, y, -0.3f, 0.55f, 0.3f, -0.55f), Line(x, y, 0.3f, 0.55f, -0.3f, -0.55f),
                             Circle(x, y, 0, -0.42f, 0.1f)});
        case 3: {  // extra life: a heart
            // Axes turned by 45 degrees about (0, -0.08), so the square stands on its corner and
            // forms the heart's point at about y = -0.5. The factor 0.7071 keeps distances true to
            // scale.
            const float u = (x + (y + 0.08f)) * 0.7071f, v = (x - (y + 0.08f)) * 0.7071f;
            return std::min({Circle(x, y, -0.22f, 0.14f, 0.27f), Circle(x, y, 0.22f, 0.14f, 0.27f), Box(u, v, 0, 0, 0.3f, 0.3f)});
        }
        case 4:  // reduce goal: an arrow down onto a line
            return std::min({Line(x, y, 0, 0.55f, 0, -0.3f), Line(x, y, -0.3f, -0.02f, 0, -0.34f),
                             Line(x, y, 0.3f, -0.02f, 0, -0.34f), Line(x, y, -0.45f, -0.56f, 0.45f, -0.56f)});
        case 5:  // bonanza: a cut gem
            return std::min({Outline(x, y, {{-0.52f, 0.18f}, {-0.28f, 0.5f}, {0.28f, 0.5f}, {0.52f, 0.18f}, {0, -0.56f}}),
                             Line(x, y, -0.52f, 0.18f, 0.52f, 0.18f), Line(x, y, -0.14f, 0.18f, 0, -0.56f),
                             Line(x, y, 0.14f, 0.18f, 0, -0.56f)});
        case 6:  // reduce difficulty: steps down
            return std::min({Line(x, y, -0.56f, 0.46f, -0.2f, 0.46f), Line(x, y, -0.2f, 0.46f, -0.2f, 0.06f),
                             Line(x, y, -0.2f, 0.06f, 0.16f, 0.06f), Line(x, y, 0.16f, 0.06f, 0.16f, -0.34f),
                             Line(x, y, 0.16f, -0.34f, 0.56f, -0.34f)});
        case 7:  // curse breaker: a ring struck through
            return std::min(Ring(x, y, 0, 0, 0.46f), Line(x, y, -0.42f, -0.42f, 0.42f, 0.42f));
        default: return 1.0f;
    }
}

using Painter = std::function<Color(float x, float y, float pixel)>;

// Coverage from a distance, antialiased over a pixel.
float Cover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

ImagePtr Paint(const Painter& painter) {
    auto image = std::make_shared<Image>(N, N);
    const float pixel = 2.0f / N;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Samples at pixel centres and flips y, as row 0 is the top: the first pixel lies at
            // about (-0.99, 0.99).
            const Color c = painter((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel, pixel);
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * N + x) * 4)];
            // Clamped so no channel can overflow its byte, and rounded to nearest: 0.5 becomes
            // 128.
            for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    image->fineFiltering = true;
    return image;
}

// Painted once per key, shared after; the pictures may be asked for from any scene.
ImagePtr Cached(int key, const std::function<ImagePtr()>& make) {
    static std::mutex lock;
    static std::map<int, ImagePtr> cache;
    // Held while painting too, so two callers cannot paint the same key at once. A make function
    // must not call Cached itself, as this mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> guard(lock);
    ImagePtr& slot = cache[key];
    if (!slot) slot = make();
    return slot;
}

ImagePtr PaintGlyph(int kind, int quarter) {
    return Paint([kind, quarter](float x, float y, float pixel) {
        float alpha = Cover(GlyphDistance(kind, x, y), pixel);
        // The strength ring: four marks on the diagonals, one more lit a quarter.
        for (int m = 0; m < 4; ++m) {
            // The marks run clockwise from the upper left: 135, 45, -45 and -135 degrees.
            const float a = Math::PI * (0.75f - 0.5f * static_cast<float>(m));
            const float mark = Sparkle(x, y, 0.8f * std::cos(a), 0.8f * std::sin(a), 0.13f);
            // Quarter 0 already lights one mark and quarter 3 all four; unlit ones stay faint at
            // 0.3. The max lets overlapping shapes merge without adding up.
            alpha = std::max(alpha, Cover(mark, pixel) * (m <= quarter ? 1.0f : 0.3f));
        }
        return Color(1.0f, 1.0f, 1.0f, alpha);
    });
}

}  // namespace

ImagePtr RunePictures::Glyph(int kind, int quarter) {
    // Values out of range take the nearest valid one, so the keys run from 0 to 31: kind 2 at
    // quarter 3 has key 11.
    const int k = std::clamp(kind, 0, KINDS - 1), q = std::clamp(quarter, 0, 3);
    return Cached(k * 4 + q, [k, q] { return PaintGlyph(k, q); });
}

std::array<ImagePtr, 4> RunePictures::Glyphs(int kind) {
    return {Glyph(kind, 0), Glyph(kind, 1), Glyph(kind, 2), Glyph(kind, 3)};
}

Color RunePictures::ColorOf(int kind) {
    // The order must match the cases in GlyphDistance, or a glyph gets another kind's colour.
    static const Color COLORS[KINDS] = {
        Color(1.0f, 0.62f, 0.22f, 1),   // reveal first: amber
        Color(0.5f, 0.88f, 1.0f, 1),    // reveal: pale sky
        Color(0.38f, 0.56f, 1.0f, 1),   // stop time: lantern blue
        Color(1.0f, 0.32f, 0.3f, 1),    // extra life: heart red
        Color(0.5f, 0.95f, 0.42f, 1),   // reduce goal: green
        Color(1.0f, 0.86f, 0.28f, 1),   // bonanza: gold
        Color(0.3f, 0.92f, 0.78f, 1),   // reduce difficulty: teal
        Color(0.78f, 0.5f, 1.0f, 1),    // curse breaker: violet
    };
    return COLORS[std::clamp(kind, 0, KINDS - 1)];
}

ImagePtr RunePictures::Lock() {
    // This key and the crack's 101 must stay clear of the glyph keys, which grow by four with each
    // kind.
    return Cached(100, [] {
        return Paint([](float x, float y, float pixel) {
            const float veil = Box(x, y, 0, 0, 0.95f, 0.95f, 0.25f);
            const float body = Box(x, y, 0, -0.22f, 0.4f, 0.3f, 0.08f);
            // Cuts the ring off below y = 0.08, leaving the arch above the body.
            const float shackle = std::max(Ring(x, y, 0, 0.1f, 0.26f), -(y - 0.08f));
            const float hole = std::min(Circle(x, y, 0, -0.16f, 0.08f), Box(x, y, 0, -0.3f, 0.03f, 0.1f));
            Color c(0.05f, 0.03f, 0.02f, 0.55f * Cover(veil, pixel));  // the piece dimmed behind the padlock
            const float metal = Cover(std::min(body, shackle), pixel);
            const Color iron(0.72f, 0.64f, 0.5f, 1.0f);
            // Where metal is 1 the result is opaque iron; where it is 0 the veil's dark colour and
            // its 0.55 opacity remain.
            c = Color(Vec3(Math::Lerp(c, iron, metal)), std::max(c.a, metal));
            // Multiplying by the body's cover confines the keyhole to the body.
            const float dark = Cover(hole, pixel) * Cover(body, pixel);
            return Color(Vec3(Math::Lerp(c, Color(0.1f, 0.07f, 0.05f, 1), dark)), c.a);
        });
    });
}

ImagePtr RunePictures::CurseCrack() {
    return Cached(101, [] {
        return Paint([](float x, float y, float pixel) {
            // The strokes thin out from 0.05 to 0.03 towards the tips, and a side branch leaves
            // the main crack at (-0.2, 0.2).
            const float crack = std::min({Line(x, y, -0.7f, 0.75f, -0.2f, 0.2f, 0.05f), Line(x, y, -0.2f, 0.2f, -0.35f, -0.1f, 0.05f),
                                          Line(x, y, -0.35f, -0.1f, 0.25f, -0.45f, 0.05f),
                                          Line(x, y, 0.25f, -0.45f, 0.7f, -0.8f, 0.04f),
                                          Line(x, y, -0.2f, 0.2f, 0.45f, 0.35f, 0.035f),
                                          Line(x, y, 0.45f, 0.35f, 0.75f, 0.2f, 0.03f)});
            // The crack widened by 0.08 and blurred over six pixels: the glow holds its full 0.45
            // close to the stroke and is gone about 0.14 from its edge.
            const float glow = Cover(crack - 0.08f, pixel * 6.0f) * 0.45f;
            const float core = Cover(crack, pixel);
            return Color(0.85f + 0.15f * core, 0.3f + 0.5f * core, 1.0f, std::max(glow, core));
        });
    });
}

}  // namespace lex
