/*
 * Builds the gauges as a tree of plain images under one stretched object, TopUI, so that hiding
 * this object hides them together. Build makes that parent first, then the hearts and the fuel bar
 * at the top left and the score ring at the top right. Shadows, panels and tracks are created
 * before the parts that lie over them. The returned Hud refers to the parts that change in play;
 * both score fills and the fuel fill start empty.
 */
#include "app/templates/GaugeHud.h"

#include "app/templates/GaugePictures.h"
#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPictures.h"
#include "powers/HeartBehavior.h"
#include "powers/LanternBehavior.h"

#include <string>

namespace lex::GaugeHud {

namespace {

const Color PANEL{0.11f, 0.075f, 0.055f, 0.86f};
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.45f};
const Color TRACK{0.28f, 0.2f, 0.15f, 1.0f};

// An element placed by its top-left corner (or top-right, with anchor x = 1) in its parent.
UiImage& Box(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 at, Vec2 size, const Color& color) {
    GameObject& o = SceneKit::Element(scene, name, parent);
    SceneKit::Corner(o, anchor, at, size);
    auto& image = o.AddComponent<UiImage>();
    image.color = color;
    // The gauges are for show, so they must not catch touches meant for what lies beneath.
    image.raycastTarget = false;
    return image;
}

// Centred in its parent.
UiImage& Centred(Scene& scene, const std::string& name, Transform& parent, float size, ImagePtr picture, const Color& color) {
    UiImage& image = Box(scene, name, parent, Vec2(0.5f), Vec2(0.0f), Vec2(size), color);
    image.picture = std::move(picture);
    return image;
}

Ref<HeartBehavior> Hearts(Scene& scene, Transform& top) {
    // The shadow is the panel's size, moved 6 right and 8 down. It is a sibling of the panel, so
    // the behavior is handed both images.
    UiImage& shadow = Box(scene, "HeartsShadow", top, Vec2(0.0f), Vec2(38, 36), Vec2(292, 100), SHADOW);
    shadow.SetRounded(22.0f);
    UiImage& panel = Box(scene, "Hearts", top, Vec2(0.0f), Vec2(32, 28), Vec2(292, 100), PANEL);
    panel.SetRounded(22.0f);
    HeartBehavior::Setup setup;
    setup.panel = MobileUI::Setup{PANEL, panel, shadow};
    setup.heartFilled = GaugePictures::HeartFilled();
    setup.heartEmpty = GaugePictures::HeartEmpty();
    for (int i = 0; i < HeartBehavior::HEART_COUNT; ++i) {
        // Hearts are 80 wide at a step of 88: x 18, 106 and 194 for the first three. The third
        // ends at 274, which leaves the same 18 to the panel's edge at 292, so more hearts would
        // need a wider panel.
        UiImage& heart = Box(scene, "Heart" + std::to_string(i), panel.transform(), Vec2(0.0f),
                             Vec2(18.0f + 88.0f * static_cast<float>(i), 10.0f), Vec2(80, 80), Color(1.0f));
        heart.picture = setup.heartFilled;
        heart.preserveAspect = true;
        setup.heartSpriteRenderers[static_cast<std::size_t>(i)] = heart;
    }
    // The setup is moved from here, so its pictures and heart images must be filled in before this
    // call.
    return panel.gameObject().AddComponent<HeartBehavior>(std::move(setup));
}

Ref<UiImage> FuelBar(Scene& scene, Transform& top) {
    UiImage& panel = Box(scene, "FuelGauge", top, Vec2(0.0f), Vec2(32, 142), Vec2(292, 54), PANEL);
    panel.SetRounded(18.0f);
    UiImage& flame = Box(scene, "FuelIcon", panel.transform(), Vec2(0.0f), Vec2(14, 8), Vec2(36, 38), Color(1.0f, 0.62f, 0.25f, 1));
    flame.picture = GaugePictures::Flame();
    UiImage& track = Box(scene, "FuelTrack", panel.transform(), Vec2(0.0f), Vec2(60, 15), Vec2(216, 24), TRACK);
    track.picture = GaugePictures::Bar();
    // Lies exactly over the track, so the track shows wherever the fill stops: a fillAmount of 0.5
    // covers the left 108 of its 216 units.
    UiImage& fill = Box(scene, "FuelFill", panel.transform(), Vec2(0.0f), Vec2(60, 15), Vec2(216, 24), LanternBehavior::NEEDLE_RED);
    fill.picture = GaugePictures::Bar();
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = FillOrigin::Left;
    fill.fillAmount = 0.0f;
    // The fill is returned, not the panel, because its fillAmount is what shows the fuel level.
    return fill;
}

// Makes the image a sweep that grows clockwise from the top, so 0.25 reaches three o'clock.
// Handing the same image back lets the call wrap Centred.
UiImage& RadialFill(UiImage& image) {
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = FillOrigin::Top;
    image.fillClockwise = true;
    image.fillAmount = 0.0f;
    return image;
}

void ScoreRing(Scene& scene, Transform& top, Hud& hud) {
    UiImage& shadow = Box(scene, "ScoreShadow", top, Vec2(1.0f, 0.0f), Vec2(-26, 36), Vec2(180, 180), SHADOW);
    shadow.picture = UiPictures::Disc(128);
    UiImage& back = Box(scene, "ScoreRing", top, Vec2(1.0f, 0.0f), Vec2(-32, 28), Vec2(180, 180), PANEL);
    back.picture = UiPictures::Disc(128);
    Transform& ring = back.transform();
    // Ring's band is a share of the radius. At size 164 a band of 0.1 covers radii 73.8 to 82; at
    // 130 a band of 0.3 covers 45.5 to 65. That keeps the two rings apart and leaves room for the
    // coin, whose radius is 25.
    Centred(scene, "GoalTrack", ring, 164, GaugePictures::Ring(0.1f), Color(1, 1, 1, 0.1f));
    // Each fill has the size and band of its track, so it covers the track exactly as it grows.
    hud.goalFill = RadialFill(Centred(scene, "GoalFill", ring, 164, GaugePictures::Ring(0.1f), Color(0.96f, 0.92f, 0.82f, 1)));
    Centred(scene, "ProgressTrack", ring, 130, GaugePictures::Ring(0.3f), TRACK);
    hud.progressFill = RadialFill(Centred(scene, "ProgressFill", ring, 130, GaugePictures::Ring(0.3f), Color(1, 0.878f, 0.188f, 1)));
    Centred(scene, "Coin", ring, 50, UiPictures::Disc(64), Color(1.0f, 0.74f, 0.28f, 1));
    Centred(scene, "CoinFace", ring, 34, UiPictures::Disc(64), Color(0.85f, 0.55f, 0.16f, 1));
}

}  // namespace

Hud Build(Scene& scene, Transform& canvas) {
    GameObject& top = scene.CreateObject("TopUI", &canvas);
    // The children are placed from their parent's corners, so TopUI has to span the canvas for
    // them to sit at the screen's edges.
    top.AddComponent<RectTransform>().Stretch();
    Hud hud;
    hud.topUI = top;
    hud.hearts = Hearts(scene, top.transform());
    hud.fuelGauge = FuelBar(scene, top.transform());
    ScoreRing(scene, top.transform(), hud);
    return hud;
}

}  // namespace lex::GaugeHud
