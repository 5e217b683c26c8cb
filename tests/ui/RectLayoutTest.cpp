#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "tests/ui/UiFixture.h"

#include <vector>

namespace lex {
namespace {

using test::ExpectRect;

struct WindowCase {
    int width, height;
    float match;
    float scale;
    // Window rectangles of: a centred fixed box, a stretched panel with margins,
    // a box pinned to the top-right corner, a bar along the bottom, a child of the first box.
    UiRect centred, stretched, corner, bottom, child;
};

const float T = 2.0f / 3.0f;
const std::vector<WindowCase> WINDOWS = {
    {1920, 1080, 0.5f, 1.0f, {910, 460, 200, 100}, {20, 10, 1880, 1060}, {1610, 10, 300, 80}, {0, 960, 1920, 120},
     {920, 470, 20, 20}},
    {960, 540, 0.5f, 0.5f, {455, 230, 100, 50}, {10, 5, 940, 530}, {805, 5, 150, 40}, {0, 480, 960, 60},
     {460, 235, 10, 10}},
    // Ultra-wide matched on height: the canvas grows wider, the scale stays 1.
    {2560, 1080, 1.0f, 1.0f, {1230, 460, 200, 100}, {20, 10, 2520, 1060}, {2250, 10, 300, 80}, {0, 960, 2560, 120},
     {1240, 470, 20, 20}},
    // Tall window matched on width: the canvas is 1920 x 2160 units.
    {1280, 1440, 0.0f, T, {910 * T, 1000 * T, 200 * T, 100 * T}, {20 * T, 10 * T, 1880 * T, 2140 * T},
     {1610 * T, 10 * T, 300 * T, 80 * T}, {0, 2040 * T, 1280, 120 * T}, {920 * T, 1010 * T, 20 * T, 20 * T}},
};

class RectLayoutTest : public test::UiTest {};

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceElementsInAScaledCanvas) {
    Canvas& canvas = MakeCanvas();
    Transform& root = canvas.transform();

    RectTransform& centred = scene().CreateObject("centred", &root).AddComponent<RectTransform>();
    centred.sizeDelta = {200, 100};
    centred.anchoredPosition = {50, -30};  // right and up of the middle

    RectTransform& stretched = scene().CreateObject("stretched", &root).AddComponent<RectTransform>();
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.sizeDelta = {-40, -20};

    RectTransform& corner = scene().CreateObject("corner", &root).AddComponent<RectTransform>();
    corner.SetAnchor({1, 0});
    corner.pivot = {1, 0};
    corner.anchoredPosition = {-10, 10};
    corner.sizeDelta = {300, 80};

    RectTransform& bottom = scene().CreateObject("bottom", &root).AddComponent<RectTransform>();
    bottom.SetAnchors({0, 1}, {1, 1});
    bottom.pivot = {0.5f, 1};
    bottom.sizeDelta = {0, 120};

    RectTransform& child = Element(centred.transform(), "child", {10, 10}, {20, 20});

    for (const WindowCase& w : WINDOWS) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        Screen::Set(w.width, w.height);
        canvas.matchWidthOrHeight = w.match;
        EXPECT_NEAR(canvas.ScaleFactor(), w.scale, 1e-4f);
        ExpectRect(centred.ScreenRect(), w.centred, 0.02f);
        ExpectRect(stretched.ScreenRect(), w.stretched, 0.02f);
        ExpectRect(corner.ScreenRect(), w.corner, 0.02f);
        ExpectRect(bottom.ScreenRect(), w.bottom, 0.02f);
        ExpectRect(child.ScreenRect(), w.child, 0.02f);
        // The size in canvas units does not depend on the window.
        EXPECT_NEAR(centred.Size().x, 200, 1e-3f);
        EXPECT_NEAR(centred.CanvasRect().x * w.scale, w.centred.x, 0.02f);
        // The frame of the frame pass agrees with the one worked out on demand.
        engine().StepFrames(1);
        ExpectRect(child.LastFrame().Bounds(), w.child, 0.02f);
    }
}

TEST_F(RectLayoutTest, ScalerBlendsWidthAndHeightInLogSpace) {
    // Twice as wide and half as tall as the reference: the blend half-way keeps 1.
    EXPECT_NEAR(Canvas::ScaleFor({3840, 540}, {1920, 1080}, 0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(Canvas::ScaleFor({3840, 540}, {1920, 1080}, 0.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(Canvas::ScaleFor({3840, 540}, {1920, 1080}, 1.0f), 0.5f, 1e-5f);
    Canvas& canvas = MakeCanvas();
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 2.0f;
    Screen::Set(800, 600);
    EXPECT_EQ(canvas.Size(), Vec2(400, 300));
}

TEST_F(RectLayoutTest, TransformScaleAndTurnMoveTheCornersAndTheChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = scene().CreateObject("box", &canvas.transform()).AddComponent<RectTransform>();
    box.sizeDelta = {100, 50};  // centred on (960, 540)
    RectTransform& child = scene().CreateObject("child", &box.transform()).AddComponent<RectTransform>();
    child.SetAnchor({1, 0.5f});  // the middle of the box's right edge
    child.sizeDelta = {10, 10};

    box.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    ExpectRect(box.ScreenRect(), {935, 490, 50, 100});
    // The top-left corner swings down to the bottom-left.
    const auto corners = box.ScreenCorners();
    EXPECT_NEAR(corners[0].x, 935, 0.01f);
    EXPECT_NEAR(corners[0].y, 590, 0.01f);
    // The right edge's middle is now at the top.
    EXPECT_NEAR(child.ScreenCenter().x, 960, 0.01f);
    EXPECT_NEAR(child.ScreenCenter().y, 490, 0.01f);

    box.transform().SetLocalEulerAngles({0, 0, 0});
    box.transform().SetLocalScale({2, 2, 1});
    ExpectRect(box.ScreenRect(), {860, 490, 200, 100});
    ExpectRect(child.ScreenRect(), {1050, 530, 20, 20});
    EXPECT_TRUE(child.ContainsScreenPoint({1055, 535}));
    EXPECT_FALSE(child.ContainsScreenPoint({1045, 535}));
}

TEST_F(RectLayoutTest, AnElementMovesToWhereAnotherIsAcrossContainers) {
    Screen::Set(960, 540);  // canvas scale 0.5
    Canvas& canvas = MakeCanvas();
    RectTransform& left = Element(canvas.transform(), "left", {100, 100}, {400, 200});
    RectTransform& right = Element(canvas.transform(), "right", {1000, 600}, {400, 200});
    right.transform().SetLocalScale({1.5f, 1.5f, 1});
    RectTransform& tile = Element(left.transform(), "tile", {20, 20}, {80, 80});
    RectTransform& slot = Element(right.transform(), "slot", {200, 50}, {80, 80});
    slot.pivot = {0.5f, 0.5f};

    tile.SetScreenPosition(slot.ScreenPosition());
    EXPECT_NEAR(glm::distance(tile.ScreenPosition(), slot.ScreenPosition()), 0.0f, 0.01f);

    // Moving it into the other container keeps it where it is on screen.
    const Vec2 before = tile.ScreenPosition();
    tile.SetParent(&right, true);
    EXPECT_EQ(&tile.transform().Parent()->gameObject(), &right.gameObject());
    EXPECT_NEAR(glm::distance(tile.ScreenPosition(), before), 0.0f, 0.01f);

    tile.SetCanvasPosition({300, 300});
    EXPECT_NEAR(glm::distance(tile.ScreenPosition(), Vec2(150, 150)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(tile.CanvasPosition(), Vec2(300, 300)), 0.0f, 0.01f);
}

TEST_F(RectLayoutTest, SafeAreaFitsTheUsableScreenAtAnyScale) {
    Canvas& canvas = MakeCanvas();
    RectTransform& holder = Element(canvas.transform(), "holder", {0, 0}, {1920, 1080});
    RectTransform& safe = scene().CreateObject("safe", &holder.transform()).AddComponent<RectTransform>();
    safe.gameObject().AddComponent<SafeArea>();

    for (const auto& [size, area] : {std::pair{Vec2(1920, 1080), Vec4(80, 0, 1760, 1040)},
                                      std::pair{Vec2(960, 540), Vec4(40, 10, 880, 500)}}) {
        Screen::Set(int(size.x), int(size.y));
        Screen::SetSafeArea(area);
        engine().StepFrames(1);
        ExpectRect(safe.ScreenRect(), UiRect{area.x, area.y, area.z, area.w}, 0.02f);
    }
}

}  // namespace
}  // namespace lex
