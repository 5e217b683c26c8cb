#include "app/templates/ShopPictures.h"

#include "app/templates/PaintKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lex::ShopPictures {

namespace {

using namespace PaintKit;

const Color INK(0.12f, 0.06f, 0.05f, 1.0f);
const Color HOOD(0.34f, 0.14f, 0.3f, 1.0f);
const Color HOOD_TRIM(0.85f, 0.66f, 0.3f, 1.0f);
const Color SKIN(0.8f, 0.57f, 0.4f, 1.0f);
const Color BEARD(0.22f, 0.12f, 0.08f, 1.0f);
const Color GOLD(1.0f, 0.78f, 0.25f, 1.0f);
const Color EYE_WHITE(0.96f, 0.92f, 0.82f, 1.0f);
const Color IRIS(0.35f, 0.62f, 0.3f, 1.0f);

// A filled shape with a dark edge, over what is below.
Color Inked(const Color& below, float d, const Color& fill, float px, float edge = 0.02f) {
    return Outlined(below, d, fill, INK, px, edge);
}

Color Ink(const Color& below, float d, float px, float alpha = 1.0f) { return Over(Color(Vec3(INK), alpha * Cover(d, px)), below); }

// An arc of a circle: the band round centre c of radius r, where p lies
// between the angles a0 and a1 (radians, from +x, y down).
float Arc(Vec2 p, Vec2 c, float r, float thickness, float a0, float a1) {
    const Vec2 q = p - c;
    const float a = std::atan2(q.y, q.x);
    const float ring = std::fabs(glm::length(q) - r) - thickness;
    const float mid = 0.5f * (a0 + a1), half = 0.5f * (a1 - a0);
    float off = std::fabs(std::remainder(a - mid, 2.0f * Math::PI)) - half;
    return std::max(ring, off * r);
}

// The robe: a bell from the shoulders, trailing into a curled wisp.
Color Robe(Color c, Vec2 p, float px) {
    const float bell = std::max(Ellipse(p, Vec2(0.0f, 0.62f), Vec2(0.8f, 0.78f)), p.y - 1.05f);
    const float wisp = Triangle(p, Vec2(-0.55f, 0.98f), Vec2(0.45f, 0.98f), Vec2(0.18f, 1.46f));
    const float robe = std::min(bell, wisp);
    c = Inked(c, robe, HOOD * 0.85f, px, 0.03f);
    // Folds, and a gold hem along the bell's foot.
    for (float x : {-0.35f, 0.0f, 0.35f}) c = Ink(c, std::max(Segment(p, Vec2(x * 0.6f, 0.3f), Vec2(x, 1.0f), 0.012f), robe), px, 0.5f);
    c = Over(Color(Vec3(HOOD_TRIM), Cover(std::max(std::fabs(p.y - 1.0f) - 0.025f, robe), px)), c);
    // The hands folded before him, a coin held up in the right one.
    for (float s : {-1.0f, 1.0f}) c = Inked(c, Ellipse(p, Vec2(0.2f * s, 0.52f), Vec2(0.13f, 0.1f)), SKIN, px);
    c = Inked(c, Circle(p, Vec2(0.25f, 0.4f), 0.09f), GOLD, px);
    c = Ink(c, std::fabs(Circle(p, Vec2(0.25f, 0.4f), 0.055f)) - 0.008f, px, 0.6f);
    // The chain and its pendant.
    c = Over(Color(Vec3(GOLD) * 0.9f, Cover(Arc(p, Vec2(0.0f, -0.05f), 0.32f, 0.012f, 0.5f, 2.64f), px)), c);
    c = Inked(c, Circle(p, Vec2(0.0f, 0.28f), 0.07f), GOLD, px);
    return c;
}

// One eye at c: lids close from the top with the blink (0 open .. 4 shut).
Color Eye(Color c, Vec2 p, float px, Vec2 at, int blink, Mood mood) {
    const Vec2 radii(0.085f, 0.062f);
    const float eye = Ellipse(p, at, radii);
    c = Inked(c, eye, EYE_WHITE, px, 0.015f);
    const Color iris = mood == Mood::Angry ? Color(0.75f, 0.2f, 0.12f, 1.0f) : IRIS;
    c = Over(Color(Vec3(iris), Cover(std::max(Circle(p, at + Vec2(0.0f, 0.01f), 0.045f), eye), px)), c);
    c = Over(Color(Vec3(INK), Cover(std::max(Circle(p, at + Vec2(0.0f, 0.01f), 0.02f), eye), px)), c);
    c = Over(Color(1, 1, 1, Cover(Circle(p, at + Vec2(0.015f, -0.012f), 0.009f), px)), c);
    // The lid comes down to this height.
    const float lidTo = at.y - radii.y + 2.0f * radii.y * static_cast<float>(blink) / static_cast<float>(BLINK_FRAMES - 1);
    const float lid = std::max(eye - 0.004f, p.y - lidTo);
    c = Over(Color(Vec3(SKIN) * 0.82f, Cover(lid, px)), c);
    if (blink > 0) c = Ink(c, std::max(std::fabs(p.y - lidTo) - 0.008f, eye), px);
    return c;
}

Color Face(Color c, Vec2 p, float px, Mood mood, int blink) {
    const float face = Ellipse(p, Vec2(0.0f, -0.36f), Vec2(0.3f, 0.37f));
    Color skin = SKIN;
    if (mood == Mood::Angry) skin = glm::mix(SKIN, Color(0.85f, 0.32f, 0.25f, 1.0f), 0.45f);
    c = Over(Color(Vec3(skin), Cover(face, px)), c);
    // The hood's shadow over the brow.
    c = Over(Color(Vec3(INK), 0.45f * Cover(std::max(face, p.y + 0.56f), px * 6.0f)), c);
    if (mood == Mood::Pleased) {
        for (float s : {-1.0f, 1.0f}) c = Over(Color(0.95f, 0.4f, 0.35f, 0.35f * Cover(Circle(p, Vec2(0.17f * s, -0.27f), 0.07f), px * 3.0f)), c);
    }
    for (float s : {-1.0f, 1.0f}) c = Eye(c, p, px, Vec2(0.12f * s, -0.42f), blink, mood);
    // Brows: level and kindly, drawn in in anger, raised in pleasure.
    for (float s : {-1.0f, 1.0f}) {
        const float inner = mood == Mood::Angry ? -0.47f : (mood == Mood::Pleased ? -0.55f : -0.52f);
        const float outer = mood == Mood::Angry ? -0.56f : (mood == Mood::Pleased ? -0.55f : -0.52f);
        c = Ink(c, Segment(p, Vec2(0.04f * s, inner), Vec2(0.2f * s, outer), 0.022f), px);
    }
    // The nose, and the curled moustache under it.
    c = Inked(c, Ellipse(p, Vec2(0.0f, -0.3f), Vec2(0.05f, 0.07f)), skin * 0.92f, px, 0.012f);
    for (float s : {-1.0f, 1.0f}) {
        c = Over(Color(Vec3(BEARD), Cover(Segment(p, Vec2(0.02f * s, -0.22f), Vec2(0.17f * s, -0.2f), 0.03f), px)), c);
        c = Over(Color(Vec3(BEARD), Cover(Arc(p, Vec2(0.2f * s, -0.25f), 0.05f, 0.014f, s > 0 ? -1.6f : -1.5f, s > 0 ? 1.6f : 4.7f), px)), c);
    }
    // The mouth.
    if (mood == Mood::Angry) {
        c = Ink(c, Arc(p, Vec2(0.0f, -0.06f), 0.1f, 0.016f, -2.4f, -0.74f), px);
    } else if (mood == Mood::Pleased) {
        const float grin = std::max(Ellipse(p, Vec2(0.0f, -0.14f), Vec2(0.11f, 0.07f)), -0.14f - p.y);
        c = Inked(c, grin, Color(0.35f, 0.08f, 0.08f, 1.0f), px, 0.015f);
        c = Over(Color(Vec3(EYE_WHITE), Cover(std::max(grin, p.y + 0.115f), px)), c);
    } else {
        c = Ink(c, Arc(p, Vec2(0.0f, -0.2f), 0.08f, 0.014f, 0.6f, 2.54f), px);
    }
    // A beard's point below the chin.
    c = Inked(c, Triangle(p, Vec2(-0.1f, -0.06f), Vec2(0.1f, -0.06f), Vec2(0.0f, 0.08f)), BEARD, px, 0.012f);
    return c;
}

Color Painted(Vec2 p, float px, Mood mood, int blink) {
    Color c(0.0f);
    c = Robe(c, p, px);
    // The hood: its outer cowl, gold-trimmed, and the dark opening the face looks out of.
    const float hood = std::min(Ellipse(p, Vec2(0.0f, -0.46f), Vec2(0.56f, 0.66f)), Triangle(p, Vec2(-0.05f, -1.3f), Vec2(0.35f, -0.9f), Vec2(-0.3f, -0.9f)));
    c = Inked(c, hood, HOOD, px, 0.03f);
    const float opening = Ellipse(p, Vec2(0.0f, -0.36f), Vec2(0.38f, 0.47f));
    c = Over(Color(Vec3(HOOD_TRIM), Cover(std::fabs(opening) - 0.025f, px)), c);
    c = Over(Color(Vec3(INK) * 1.2f, Cover(opening, px)), c);
    c = Face(c, p, px, mood, blink);
    // A gold hoop in one ear, and a tassel at the hood's tip.
    c = Over(Color(Vec3(GOLD), Cover(std::fabs(Circle(p, Vec2(0.31f, -0.22f), 0.045f)) - 0.012f, px)), c);
    c = Inked(c, Circle(p, Vec2(-0.06f, -1.27f), 0.05f), GOLD, px);
    return c;
}

}  // namespace

ImagePtr Merchant(Mood mood, int blinkFrame) {
    static const auto frames = [] {
        std::array<std::array<ImagePtr, BLINK_FRAMES>, MOODS> made;
        for (int m = 0; m < MOODS; ++m) {
            for (int b = 0; b < BLINK_FRAMES; ++b) {
                auto image = Paint(192, static_cast<int>(192 * MERCHANT_ASPECT), [m, b](Vec2 p, float px) {
                    return Painted(p, px, static_cast<Mood>(m), b);
                });
                image->fineFiltering = true;
                made[static_cast<std::size_t>(m)][static_cast<std::size_t>(b)] = image;
            }
        }
        return made;
    }();
    const int m = std::clamp(static_cast<int>(mood), 0, MOODS - 1);
    const int b = std::clamp(blinkFrame, 0, BLINK_FRAMES - 1);
    return frames[static_cast<std::size_t>(m)][static_cast<std::size_t>(b)];
}

ImagePtr LurkerEyes() {
    static const ImagePtr eyes = [] {
        auto image = Paint(128, 64, [](Vec2 p, float px) {
            Color c(0.0f);
            for (float s : {-1.0f, 1.0f}) {
                const Vec2 at(0.95f * s, 0.0f);
                // A soft glow round each eye, the almond, its slit pupil.
                const float glow = Math::Clamp01(1.0f - glm::length(p - at) / 0.9f);
                c = Over(Color(0.7f, 0.85f, 0.2f, 0.35f * glow * glow), c);
                const float almond = std::max(Circle(p, at + Vec2(0.0f, 0.5f), 0.75f), Circle(p, at - Vec2(0.0f, 0.5f), 0.75f));
                c = Over(Color(1.0f, 0.92f, 0.35f, Cover(almond, px)), c);
                c = Over(Color(Vec3(INK), Cover(std::max(Ellipse(p, at, Vec2(0.06f, 0.24f)), almond), px)), c);
            }
            return c;
        });
        image->fineFiltering = true;
        return image;
    }();
    return eyes;
}

}  // namespace lex::ShopPictures
