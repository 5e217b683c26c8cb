/*
 * Paints the turn events' round icons and the two arrow pictures from signed distances. An icon
 * painter gets a point, with y running down, and a pixel size; it starts from the cream tile and
 * lays shapes over it from back to front, so the order of its lines decides what hides what. Made
 * and ArrowPicture run the painters over whole pictures. Icon, Arrow and ArrowRight keep the
 * results in function statics, so painting happens on the first call and later calls hand back the
 * same pictures.
 */
#include "app/templates/EventPictures.h"

#include "app/templates/PaintKit.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace lex::EventPictures {

namespace {

using namespace PaintKit;

const Color& INK = TILE_INK;
const Color& CREAM = TILE_CREAM;
// Base tones that the painters scale to tell parts of one material apart: WOOD * 0.8f takes the
// red from 0.55 to 0.44, IRON * 1.3f from 0.42 to 0.546.
const Color WOOD(0.55f, 0.32f, 0.14f, 1.0f);
const Color GOLD(1.0f, 0.78f, 0.22f, 1.0f);
const Color IRON(0.42f, 0.42f, 0.45f, 1.0f);
const Color STONE(0.62f, 0.58f, 0.52f, 1.0f);
const Color BLOOD(0.72f, 0.06f, 0.06f, 1.0f);

// The cream tile every icon is painted on, with its dark rim.
Color Tile(Vec2 p, float pixel) { return CreamTile(p, pixel, 0.12f); }

Color OpenChest(Vec2 p, float px) {
    Color c = Tile(p, px);
    c = InkShape(c, Box(p, Vec2(0.0f, -0.3f), Vec2(0.5f, 0.12f)) - 0.03f, WOOD * 0.8f, px);  // the lid, thrown back
    c = InkShape(c, Circle(p, Vec2(0.0f, -0.02f), 0.3f), GOLD, px);                          // the gold heaped inside
    // Drawn after the gold to hide the heap's lower part: the circle reaches from y -0.32 to 0.28,
    // and this box, grown by 0.03, starts at 0.03.
    c = InkShape(c, Box(p, Vec2(0.0f, 0.3f), Vec2(0.52f, 0.24f)) - 0.03f, WOOD, px);
    c = InkShape(c, Box(p, Vec2(0.0f, 0.3f), Vec2(0.07f, 0.24f)), GOLD * 0.85f, px, 0.03f);  // the band
    return c;
}

Color LockedChest(Vec2 p, float px) {
    Color c = Tile(p, px);
    c = InkShape(c, Box(p, Vec2(0.0f, -0.14f), Vec2(0.55f, 0.16f)) - 0.05f, WOOD * 0.85f, px);
    c = InkShape(c, Box(p, Vec2(0.0f, 0.27f), Vec2(0.55f, 0.25f)) - 0.03f, WOOD, px);
    // The padlock: its shackle, then its body with the keyhole.
    const float ring = std::fabs(Circle(p, Vec2(0.0f, 0.1f), 0.15f)) - 0.045f;
    // The max keeps just the part of the ring above y 0.12, which leaves an arch. The body drawn
    // next reaches up to 0.10 and so covers the cut ends.
    c = InkShape(c, std::max(ring, p.y - 0.12f), IRON, px, 0.03f);
    c = InkShape(c, Box(p, Vec2(0.0f, 0.27f), Vec2(0.19f, 0.15f)) - 0.02f, IRON * 1.3f, px, 0.04f);
    c = Over(Color(Vec3(INK), Cover(std::min(Circle(p, Vec2(0.0f, 0.24f), 0.045f),
                                             Box(p, Vec2(0.0f, 0.31f), Vec2(0.02f, 0.06f))),
                                    px)),
             c);
    return c;
}

Color Purse(Vec2 p, float px) {
    Color c = Tile(p, px);
    const Color cloth(0.5f, 0.25f, 0.42f, 1.0f);
    c = InkShape(c, std::min(Circle(p, Vec2(-0.16f, -0.5f), 0.13f), Circle(p, Vec2(0.16f, -0.5f), 0.13f)), cloth, px);
    c = InkShape(c, Circle(p, Vec2(0.0f, 0.2f), 0.46f), cloth, px);
    c = InkShape(c, Box(p, Vec2(0.0f, -0.3f), Vec2(0.2f, 0.05f)), GOLD * 0.9f, px, 0.03f);  // the cord
    // A coin in front of it.
    c = InkShape(c, Circle(p, Vec2(0.28f, 0.38f), 0.26f), GOLD, px);
    c = Over(Color(Vec3(GOLD) * 0.7f, Cover(std::fabs(Circle(p, Vec2(0.28f, 0.38f), 0.17f)) - 0.025f, px)), c);
    return c;
}

Color Well(Vec2 p, float px) {
    Color c = Tile(p, px);
    // The roof's two slopes, the posts, the rope and bucket, the stone rim.
    c = InkShape(c, std::min(Segment(p, Vec2(-0.62f, -0.28f), Vec2(0.0f, -0.7f), 0.08f),
                          Segment(p, Vec2(0.62f, -0.28f), Vec2(0.0f, -0.7f), 0.08f)),
              WOOD * 0.8f, px);
    c = InkShape(c, std::min(Box(p, Vec2(-0.44f, 0.0f), Vec2(0.06f, 0.36f)), Box(p, Vec2(0.44f, 0.0f), Vec2(0.06f, 0.36f))),
              WOOD, px);
    c = Over(Color(Vec3(INK), Cover(Box(p, Vec2(0.0f, -0.32f), Vec2(0.015f, 0.2f)), px)), c);
    // The bucket's top, at y -0.17, lies above the rope's lower end at -0.12, so the two meet
    // without a gap.
    c = InkShape(c, Box(p, Vec2(0.0f, -0.04f), Vec2(0.13f, 0.11f)) - 0.02f, IRON * 1.2f, px, 0.04f);
    // Drawn after the posts to hide their feet, which reach down to y 0.36 while the rim starts at
    // 0.18.
    c = InkShape(c, Box(p, Vec2(0.0f, 0.42f), Vec2(0.56f, 0.2f)) - 0.04f, STONE, px);
    for (float x : {-0.28f, 0.0f, 0.28f}) {
        c = Over(Color(Vec3(INK), Cover(Box(p, Vec2(x, 0.42f), Vec2(0.012f, 0.2f)), px)), c);
    }
    return c;
}

// A drop narrowing to its tip at the top.
float Drop(Vec2 p, Vec2 bottom, float r, float height) {
    // Measures to a circle whose centre slides up the axis to p's own height while its radius
    // shrinks to nothing. For the pad's drop (bottom y 0.16, r 0.27, height 0.6), a point at y
    // -0.14 gives t 0.5 and a radius of 0.135. The clamp keeps the lower end round and ends the
    // tip at y -0.44. The height must not be zero.
    const float t = Math::Clamp01((bottom.y - p.y) / height);
    const Vec2 centre(bottom.x, bottom.y - height * t);
    return glm::length(p - centre) - r * (1.0f - t);
}

Color SacrificePad(Vec2 p, float px) {
    Color c = Tile(p, px);
    const float ring = std::fabs(Circle(p, Vec2(0.0f), 0.62f)) - 0.05f;
    c = InkShape(c, ring, BLOOD * 0.8f, px, 0.03f);
    for (int i = 0; i < 5; ++i) {
        // The first dot sits at the top, as -cos(0) is -1 and y runs down; the others follow
        // clockwise, 72 degrees apart, on the ring's middle line.
        const float a = Math::PI * 2.0f * static_cast<float>(i) / 5.0f;
        c = InkShape(c, Circle(p, 0.62f * Vec2(std::sin(a), -std::cos(a)), 0.09f), BLOOD * 0.8f, px, 0.03f);
    }
    c = InkShape(c, Drop(p, Vec2(0.0f, 0.16f), 0.27f, 0.6f), BLOOD, px);
    c = Over(Color(1.0f, 0.7f, 0.7f, 0.8f * Cover(Circle(p, Vec2(-0.09f, 0.1f), 0.06f), px)), c);
    return c;
}

Color Door(Vec2 p, float px) {
    Color c = Tile(p, px);
    // One outline serves frame and boards: the wood, laid over a copy grown by 0.12, leaves a
    // stone border showing round it.
    auto arch = [&](float grow) {
        return std::min(Box(p, Vec2(0.0f, 0.22f), Vec2(0.36f + grow, 0.44f + grow)), Circle(p, Vec2(0.0f, -0.2f), 0.36f + grow));
    };
    c = InkShape(c, arch(0.12f), STONE, px);
    c = InkShape(c, arch(0.0f), WOOD, px, 0.04f);
    for (float x : {-0.12f, 0.12f}) c = Over(Color(Vec3(INK), Cover(Box(p, Vec2(x, 0.15f), Vec2(0.012f, 0.5f)), px)), c);
    c = InkShape(c, Circle(p, Vec2(0.2f, 0.25f), 0.06f), GOLD, px, 0.025f);
    return c;
}

ImagePtr Made(const Painter& painter) {
    auto image = Paint(128, 128, painter);
    image->fineFiltering = true;
    return image;
}

float ArrowDistance(Vec2 p) {
    // Pointing left: a head from x -1.7 to -0.45 and a shaft on to 1.7.
    const float head = Triangle(p, Vec2(-1.75f, 0.0f), Vec2(-0.5f, 0.85f), Vec2(-0.5f, -0.85f));
    // Starts at x -0.55, a little inside the head, whose base is at -0.5, so the union has no
    // seam.
    const float shaft = Box(p, Vec2(0.55f, 0.0f), Vec2(1.1f, 0.34f));
    return std::min(head, shaft) - 0.04f;
}

ImagePtr ArrowPicture(bool right) {
    auto image = Paint(256, 128, [right](Vec2 p, float px) {
        // Mirrors the sampled point: a pixel at x 1.75 reads the tip at -1.75. The shade depends
        // on y alone, so both arrows are lit alike.
        if (right) p.x = -p.x;
        const float d = ArrowDistance(p);
        // The same distance less 0.1 gives a larger ink arrow, which shows as an outline round the
        // white one.
        Color out(Vec3(INK), Cover(d - 0.1f, px));
        // White takes the state's tint; a bevel darkens the lower edge.
        const float shade = 1.0f - 0.25f * Math::Clamp01(p.y * 1.5f);
        return Over(Color(Vec3(shade), Cover(d, px)), out);
    });
    image->fineFiltering = true;
    return image;
}

}  // namespace

ImagePtr Icon(TurnEventName event) {
    // An event's value is its index here, so the entries must keep the order of those values; a
    // new event needs an entry and a larger array size.
    static const std::array<ImagePtr, 7> icons = [] {
        return std::array<ImagePtr, 7>{
            Made([](Vec2, float) { return Color(0.0f); }),
            Made(OpenChest),
            Made(LockedChest),
            Made(Purse),
            Made(Well),
            Made(SacrificePad),
            Made(Door),
        };
    }();
    const int i = EventValue(event);
    // Both bounds are tested before the cast, which would turn a negative value into a huge index.
    // A value outside the list gets the blank picture.
    return i >= 0 && i < static_cast<int>(icons.size()) ? icons[static_cast<std::size_t>(i)] : icons[0];
}

ImagePtr Arrow() {
    static const ImagePtr picture = ArrowPicture(false);
    return picture;
}

ImagePtr ArrowRight() {
    static const ImagePtr picture = ArrowPicture(true);
    return picture;
}

}  // namespace lex::EventPictures
