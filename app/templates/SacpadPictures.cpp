/*
 * Paints the pad's pictures pixel by pixel. A painter gets a point and the size of a pixel, lays
 * shapes given as signed distances (negative inside) over a tile or over clear, and returns the
 * colour; later layers cover earlier ones. In these coordinates y grows downwards, so the heart's
 * tip has a positive y. Results are kept in function statics: the first call of Symbol paints the
 * whole set, and later calls only hand out the shared images.
 */
#include "app/templates/SacpadPictures.h"

#include "app/templates/PaintKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lex::SacpadPictures {

namespace {

using namespace PaintKit;

constexpr int SIZE = 128;
const Color& INK = TILE_INK;
const Color& CREAM = TILE_CREAM;
const Color GOLD(1.0f, 0.78f, 0.22f, 1.0f);
const Color IRON(0.55f, 0.55f, 0.6f, 1.0f);
const Color BLOOD(0.72f, 0.06f, 0.06f, 1.0f);

// White, so the pad's look colour tints it: a cream tile on the button.
Color Tile(Vec2 p, float pixel) { return CreamTile(p, pixel, 0.1f); }

Color Coin(const Color& below, Vec2 p, Vec2 c, float r, float px) {
    Color out = InkShape(below, Circle(p, c, r), GOLD, px);
    return Over(Color(Vec3(GOLD) * 0.7f, Cover(std::fabs(Circle(p, c, r * 0.65f)) - 0.025f, px)), out);
}

Color Key(const Color& below, Vec2 p, Vec2 at, float s, float px) {
    // The key is drawn in its own unit space. Dividing by s shrinks the distances as well, so they
    // are multiplied by s again below; otherwise the outline's width would change with the key's
    // size.
    const Vec2 q = (p - at) / s;
    const float bow = std::fabs(Circle(q, Vec2(-0.38f, 0.0f), 0.22f)) - 0.07f;
    const float shaft = Segment(q, Vec2(-0.18f, 0.0f), Vec2(0.52f, 0.0f), 0.07f);
    const float teeth = std::min(Box(q, Vec2(0.42f, 0.14f), Vec2(0.05f, 0.12f)), Box(q, Vec2(0.26f, 0.12f), Vec2(0.04f, 0.1f)));
    return InkShape(below, std::min({bow, shaft, teeth}) * s, GOLD, px, 0.04f);
}

Color Dagger(Vec2 p, float px) {
    Color c = Tile(p, px);
    c = InkShape(c, Triangle(p, Vec2(-0.12f, -0.2f), Vec2(0.12f, -0.2f), Vec2(0.0f, 0.7f)), IRON * 1.3f, px, 0.04f);
    c = InkShape(c, Box(p, Vec2(0.0f, -0.26f), Vec2(0.36f, 0.06f)), GOLD, px, 0.03f);
    c = InkShape(c, Box(p, Vec2(0.0f, -0.5f), Vec2(0.07f, 0.2f)), BLOOD * 0.9f, px, 0.03f);
    return InkShape(c, Circle(p, Vec2(0.0f, -0.74f), 0.09f), GOLD, px, 0.03f);
}

Color TwoCoins(Vec2 p, float px) {
    Color c = Tile(p, px);
    c = Coin(c, p, Vec2(-0.2f, -0.12f), 0.34f, px);
    return Coin(c, p, Vec2(0.22f, 0.18f), 0.34f, px);
}

Color OneKey(Vec2 p, float px) { return Key(Tile(p, px), p, Vec2(0.04f, 0.0f), 1.15f, px); }

Color CoinsAndKey(Vec2 p, float px) {
    Color c = Tile(p, px);
    c = Coin(c, p, Vec2(-0.36f, -0.3f), 0.25f, px);
    c = Coin(c, p, Vec2(0.02f, -0.36f), 0.25f, px);
    return Key(c, p, Vec2(0.06f, 0.3f), 0.85f, px);
}

// Five points, for the buff a kind's five charges earn.
Color Star(Vec2 p, float px) {
    Color c = Tile(p, px);
    // The angle is measured from straight up, so that one point of the star stands upright.
    const float a = std::atan2(p.x, -p.y);
    const float r = glm::length(p);
    const float sector = 2.0f * Math::PI / 5.0f;
    // Folds the angle into one sector of 72 degrees, from -36 to 36 with a point at 0. Adding a
    // full turn first keeps fmod's argument positive, as atan2 can give down to -PI.
    const float local = std::fmod(a + 2.0f * Math::PI + sector * 0.5f, sector) - sector * 0.5f;
    // At a point cos(0) gives 0.28 + 0.34 = 0.62; halfway between two points 36 * 2.5 = 90 degrees
    // gives 0.28. The sixth power makes the points narrow.
    const float edge = 0.28f + 0.34f * std::pow(std::cos(local * 2.5f), 6.0f);
    // The difference is taken along the radius, which is longer than the true gap on the slanting
    // sides, hence the factor 0.8.
    c = InkShape(c, (r - edge) * 0.8f, GOLD, px, 0.045f);
    return Over(Color(1.0f, 0.97f, 0.8f, Cover(Circle(p, Vec2(-0.06f, -0.1f), 0.08f), px) * 0.8f), c);
}

Color Heart(Vec2 p, float px) {
    Color c = Tile(p, px);
    const float lobes = std::min(Circle(p, Vec2(-0.24f, -0.16f), 0.28f), Circle(p, Vec2(0.24f, -0.16f), 0.28f));
    const float point = Triangle(p, Vec2(-0.5f, -0.04f), Vec2(0.5f, -0.04f), Vec2(0.0f, 0.6f));
    c = InkShape(c, std::min(lobes, point), BLOOD * 1.2f, px);
    return Over(Color(1.0f, 0.85f, 0.85f, Cover(Circle(p, Vec2(-0.26f, -0.22f), 0.08f), px) * 0.7f), c);
}

// A ring cut into the stone with a darker hollow, on clear.
Color SocketPainter(Vec2 p, float px) {
    const float outer = Circle(p, Vec2(0.0f), 0.92f);
    const float ring = std::fabs(Circle(p, Vec2(0.0f), 0.8f)) - 0.08f;
    // The hollow is only partly opaque, so what lies behind the picture shows through.
    Color c(0.1f, 0.07f, 0.06f, Cover(outer, px) * 0.55f);
    c = Over(Color(0.85f, 0.8f, 0.72f, Cover(ring, px) * 0.75f), c);
    // Four notches round it, where the rune's edges sit.
    for (int i = 0; i < 4; ++i) {
        const float a = Math::PI * 0.5f * static_cast<float>(i) + Math::PI * 0.25f;
        const Vec2 at(0.62f * std::cos(a), 0.62f * std::sin(a));
        c = Over(Color(0.85f, 0.8f, 0.72f, Cover(Circle(p, at, 0.05f), px) * 0.75f), c);
    }
    return c;
}

}  // namespace

ImagePtr Socket() {
    static const ImagePtr made = Paint(SIZE, SIZE, SocketPainter);
    return made;
}

ImagePtr Symbol(int symbol) {
    // The order is the symbol's number and must match the list in the header. An entry left out
    // would leave a null image at the end.
    static const std::array<ImagePtr, SYMBOLS> made = {Paint(SIZE, SIZE, Dagger), Paint(SIZE, SIZE, TwoCoins),
                                                       Paint(SIZE, SIZE, OneKey),  Paint(SIZE, SIZE, CoinsAndKey),
                                                       Paint(SIZE, SIZE, Star),    Paint(SIZE, SIZE, Heart)};
    // Numbers out of range do not fail: -1 gives the dagger and 9 the heart.
    return made[static_cast<std::size_t>(std::clamp(symbol, 0, SYMBOLS - 1))];
}

}  // namespace lex::SacpadPictures
