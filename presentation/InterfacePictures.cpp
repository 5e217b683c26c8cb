/*
 * Draws the cursors, tile faces and ring from signed distance functions. A shape gives the
 * distance from a point to its edge, Cover turns that into coverage, and Paint evaluates a shading
 * function for every pixel, with the rows spread over workers. Cursor and TileFace draw a picture
 * at its first request and keep it in a map, both under the one mutex; Ring relies on a static
 * local instead.
 */
#include "presentation/InterfacePictures.h"

#include "engine/core/Math.h"
#include "engine/core/ParallelRows.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace lex {

namespace {

// Signed distances in picture units (negative inside).
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    // h is where the nearest point lies between a and b; clamping it to the ends gives strokes
    // round caps. The two ends must differ, or this divides by zero.
    const float h = Math::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - radius;
}

float RoundBox(Vec2 p, Vec2 center, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - center) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float RingDistance(Vec2 p, Vec2 center, float radius, float halfWidth) {
    return std::fabs(glm::length(p - center) - radius) - halfWidth;
}

// The size is the distance to the nearest edge; the sign comes from counting the edges crossed by
// a ray towards +x, where an odd count means inside. j starts at the last point, which closes the
// outline.
float Polygon(Vec2 p, const std::vector<Vec2>& points) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], b = points[i];
        d = std::min(d, Segment(p, a, b, 0.0f));
        // The first test passes only for edges whose ends lie on different sides of p.y, so a
        // horizontal edge never reaches the division, and a vertex shared by two edges is not
        // counted wrongly.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -d : d;
}

// Coverage of a shape at a pixel, anti-aliased over one pixel.
float Cover(float distance, float pixelsPerUnit) { return Math::Clamp01(0.5f - distance * pixelsPerUnit); }

using Shape = std::function<float(Vec2)>;

// shade is called from several rows at once, so it must not change shared state. Each row writes
// only its own pixels, and samples are taken at pixel centres. The clamp keeps the rounded value
// within a byte.
std::shared_ptr<Image> Paint(int size, const std::function<Color(Vec2)>& shade) {
    auto image = std::make_shared<Image>(size, size);
    ParallelRows::Run(size, [&](int y) {
        for (int x = 0; x < size; ++x) {
            const Color c = glm::clamp(shade(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            std::uint8_t* px = &image->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    });
    image->Touch();
    return image;
}

// The symbols, in a unit square (y down).
Shape SymbolShape(InterfacePictures::TileSymbol symbol) {
    using S = InterfacePictures::TileSymbol;
    constexpr float W = 0.045f;  // stroke half-width
    switch (symbol) {
        // A distance of 1 everywhere is far outside, so nothing is cut from the tile.
        case S::Plain: return [](Vec2) { return 1.0f; };
        case S::Backspace:
            return [](Vec2 p) {
                return std::min({Segment(p, {0.70f, 0.5f}, {0.30f, 0.5f}, W), Segment(p, {0.30f, 0.5f}, {0.46f, 0.34f}, W),
                                 Segment(p, {0.30f, 0.5f}, {0.46f, 0.66f}, W)});
            };
        case S::Enter:
            return [](Vec2 p) {
                return std::min({Segment(p, {0.68f, 0.30f}, {0.68f, 0.60f}, W), Segment(p, {0.68f, 0.60f}, {0.32f, 0.60f}, W),
                                 Segment(p, {0.32f, 0.60f}, {0.45f, 0.47f}, W), Segment(p, {0.32f, 0.60f}, {0.45f, 0.73f}, W)});
            };
        case S::SmartFill:
            return [](Vec2 p) {
                return Polygon(p, {{0.56f, 0.20f}, {0.34f, 0.54f}, {0.49f, 0.54f}, {0.43f, 0.80f}, {0.67f, 0.44f}, {0.52f, 0.44f}});
            };
        case S::Shuffle:
            return [](Vec2 p) {
                return std::min({Segment(p, {0.28f, 0.34f}, {0.68f, 0.66f}, W), Segment(p, {0.28f, 0.66f}, {0.68f, 0.34f}, W),
                                 Segment(p, {0.72f, 0.34f}, {0.58f, 0.31f}, W), Segment(p, {0.72f, 0.34f}, {0.66f, 0.47f}, W),
                                 Segment(p, {0.72f, 0.66f}, {0.58f, 0.69f}, W), Segment(p, {0.72f, 0.66f}, {0.66f, 0.53f}, W)});
            };
        // Split and Center use the same two boxes; only the gap tells them apart, 0.24 here
        // against 0.02 there.
        case S::Split:
            return [](Vec2 p) {
                return std::min(RoundBox(p, {0.29f, 0.5f}, {0.09f, 0.14f}, 0.03f), RoundBox(p, {0.71f, 0.5f}, {0.09f, 0.14f}, 0.03f));
            };
        case S::Center:
            return [](Vec2 p) {
                return std::min(RoundBox(p, {0.40f, 0.5f}, {0.09f, 0.14f}, 0.03f), RoundBox(p, {0.60f, 0.5f}, {0.09f, 0.14f}, 0.03f));
            };
        case S::Zoom:
            return [](Vec2 p) {
                // The handle begins about 0.17 from the lens centre, on the ring's stroke, so the
                // two join without a gap.
                return std::min(RingDistance(p, {0.45f, 0.45f}, 0.16f, W), Segment(p, {0.57f, 0.57f}, {0.72f, 0.72f}, W * 1.3f));
            };
        case S::Quit:
            return [](Vec2 p) {
                return std::min(Segment(p, {0.34f, 0.34f}, {0.66f, 0.66f}, W), Segment(p, {0.34f, 0.66f}, {0.66f, 0.34f}, W));
            };
    }
    // Reached only by a value outside the enum, which is drawn like Plain.
    return [](Vec2) { return 1.0f; };
}

ImagePtr DrawTile(InterfacePictures::TileSymbol symbol) {
    const int size = InterfacePictures::TILE_SIZE;
    const Shape icon = SymbolShape(symbol);
    return Paint(size, [&](Vec2 pixel) {
        const Vec2 p = pixel / static_cast<float>(size);
        // Distances are in the unit square, so size is the number of pixels per unit: a point on
        // the edge gets coverage 0.5, one half a pixel inside gets 1.
        const float tile = Cover(RoundBox(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.16f), size);
        const float cut = Cover(icon(p), size);
        return Color(1.0f, 1.0f, 1.0f, tile * (1.0f - cut));
    });
}

ImagePtr DrawCursor(InterfacePictures::CursorLook look) {
    using L = InterfacePictures::CursorLook;
    // In pixels of the cursor picture, y down, with the tip first.
    static const std::vector<Vec2> arrow{{1.5f, 1.5f}, {1.5f, 23.5f}, {7.0f, 18.5f}, {11.0f, 27.5f},
                                         {14.8f, 25.8f}, {11.0f, 17.0f}, {18.5f, 17.0f}};
    const std::map<L, Color> fill{{L::Main, {0.96f, 0.93f, 0.86f, 1}},
                                  {L::Active, {1.0f, 0.78f, 0.32f, 1}},
                                  {L::RevealMain, {0.62f, 0.86f, 1.0f, 1}},
                                  {L::RevealActive, {0.45f, 1.0f, 0.95f, 1}}};
    const Color ink{0.09f, 0.06f, 0.04f, 1};
    const Color body = fill.at(look);
    const bool reveal = look == L::RevealMain || look == L::RevealActive;
    return Paint(InterfacePictures::CURSOR_SIZE, [&](Vec2 p) {
        const float d = Polygon(p, arrow);
        // Adding 1.6 to the distance shrinks the arrow by 1.6 pixels, which leaves an ink border:
        // at d = -1 outer is 1 and inner 0, at d = -2.1 both are 1.
        const float outer = Cover(d, 1.0f), inner = Cover(d + 1.6f, 1.0f);
        Color c = Color(glm::mix(Vec3(ink), Vec3(body), inner), outer);
        if (reveal) {
            // A small lens beside the arrow: reveal mode, lit when over a word.
            const float lens = look == L::RevealActive ? glm::length(p - Vec2(24.0f, 24.0f)) - 5.5f
                                                       : RingDistance(p, {24.0f, 24.0f}, 4.5f, 1.2f);
            // The rim covers radii 4.1 to 6.9. The lens is a full disc of radius 5.5 when active
            // and otherwise a ring from 3.3 to 5.7, so the rim shows beyond either.
            const float rim = Cover(RingDistance(p, {24.0f, 24.0f}, 5.5f, 1.4f), 1.0f);
            const float lensCover = Cover(lens, 1.0f);
            c = Color(glm::mix(Vec3(c), Vec3(body), lensCover), std::max(c.a, lensCover));
            // The ink is weighted by what the lens leaves uncovered, so it does not darken the
            // lens itself. Taking the larger alpha lets the lens stand outside the arrow.
            c = Color(glm::mix(Vec3(c), Vec3(ink), rim * (1.0f - lensCover) * 0.8f), std::max(c.a, rim));
        }
        return c;
    });
}

// The tiles' faces are painted on a worker too, while the window opens (PictureWarmer).
std::mutex g_madeGuard;

}  // namespace

// The lock is held while drawing, so a second caller waits for the picture instead of drawing it
// again. The mutex is not recursive: nothing run by the drawing may ask for a cursor or a tile
// face.
ImagePtr InterfacePictures::Cursor(CursorLook look) {
    const std::lock_guard<std::mutex> lock(g_madeGuard);
    static std::map<CursorLook, ImagePtr> made;
    ImagePtr& picture = made[look];
    if (!picture) picture = DrawCursor(look);
    return picture;
}

ImagePtr InterfacePictures::TileFace(TileSymbol symbol) {
    const std::lock_guard<std::mutex> lock(g_madeGuard);
    static std::map<TileSymbol, ImagePtr> made;
    ImagePtr& picture = made[symbol];
    if (!picture) picture = DrawTile(symbol);
    return picture;
}

ImagePtr InterfacePictures::Ring() {
    // C++ initialises a static local once even when threads race for it, so the mutex is not
    // needed. The ring spans radii 0.39 to 0.49, just inside the picture.
    static const ImagePtr ring = Paint(TILE_SIZE, [](Vec2 pixel) {
        const Vec2 p = pixel / static_cast<float>(TILE_SIZE);
        return Color(1.0f, 1.0f, 1.0f, Cover(RingDistance(p, {0.5f, 0.5f}, 0.44f, 0.05f), TILE_SIZE));
    });
    return ring;
}

}  // namespace lex
