// The run's controls kept inside a phone's safe area, given through the
// engine's screen (as a desktop simulating a phone does): a table of screen
// sizes and insets, the home bar's inset held to 15 pixels, the row shrunk on
// a screen too narrow for it, and a fresh fit when the phone turns.
#include "presentation/SafeCanvas.h"
#include "tests/core/LogLines.h"
#include "tests/ui/UiFixture.h"

namespace lex {
namespace {

struct Case {
    const char* what;
    Vec2 screen;
    Vec4 insets;    // left, top, right, bottom (pixels)
    UiRect fitted;  // the controls on screen (pixels)
};

class SafeCanvasTest : public test::UiTest {
protected:
    // The root canvas, the controls stretched over it, the row inside them.
    SafeCanvas& Build(bool mobile, bool withRow, Canvas::ScaleMode mode = Canvas::ScaleMode::ScaleWithScreenSize) {
        Canvas& canvas = MakeCanvas();
        canvas.scaleMode = mode;
        GameObject& controls = scene().CreateObject("Controls", &canvas.transform());
        controls.AddComponent<RectTransform>().Stretch();
        GameObject& row = scene().CreateObject("Row", &controls.transform());
        row.AddComponent<RectTransform>().sizeDelta = Vec2(1980.0f, 200.0f);
        SafeCanvas::Setup setup;
        setup.mobile = mobile;
        setup.mainCanvasRect = controls.GetComponent<RectTransform>();
        setup.mainUI = canvas.GetComponent<RectTransform>();
        if (withRow) setup.inputScalable = row.GetComponent<RectTransform>();
        SafeCanvas& safe = controls.AddComponent<SafeCanvas>(setup);
        engine().StepFrames(1);
        return safe;
    }
    UiRect Controls() { return scene().Find("Controls", true)->GetComponent<RectTransform>()->ScreenRect(); }
    float RowScale() { return scene().Find("Row", true)->transform().LocalScale().x; }
};

TEST_F(SafeCanvasTest, TheControlsFitTheSafeAreaOfEachScreen) {
    const Case cases[] = {
        {"a desktop window: the whole screen", {1280, 720}, {0, 0, 0, 0}, {0, 0, 1280, 720}},
        {"a tall phone with a notch and a home bar of 40: the bar's inset held to 15", {720, 1280}, {0, 88, 0, 40},
         {0, 88, 720, 1177}},
        {"a home bar thinner than 15 is kept clear whole", {720, 1280}, {0, 88, 0, 10}, {0, 88, 720, 1182}},
        {"a phone on its side, notch left, and the cameras' strip right", {1280, 720}, {88, 0, 60, 21},
         {88, 0, 1132, 705}},
        {"a wide phone with both sides cut", {2340, 1080}, {132, 0, 132, 63}, {132, 0, 2076, 1065}},
        {"a tall phone with only a top cut", {1080, 2400}, {0, 120, 0, 0}, {0, 120, 1080, 2280}},
    };
    Build(true, false);
    for (const Case& c : cases) {
        Screen::Set(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Screen::SetSafeInsets(c.insets);
        engine().StepFrames(1);
        SCOPED_TRACE(c.what);
        test::ExpectRect(Controls(), c.fitted, 0.05f);
    }
}

TEST_F(SafeCanvasTest, TheSafeAreaIsGivenThroughTheEngine) {
    Screen::Set(720, 1280);
    Screen::SetSafeInsets(Vec4(0, 88, 0, 40));
    const Vec4 area = Screen::SafeArea();
    EXPECT_EQ(area, Vec4(0, 88, 720, 1152));
    EXPECT_TRUE(SafeCanvas::ScreenHasSafeArea());
    Screen::Set(1280, 720);  // the insets follow the window's size
    EXPECT_EQ(Screen::SafeArea(), Vec4(0, 88, 1280, 592));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Vec4(0, 0, 1280, 720));
    EXPECT_FALSE(SafeCanvas::ScreenHasSafeArea());
}

TEST_F(SafeCanvasTest, ADesktopWithoutASafeAreaIsLeftAlone) {
    Screen::Set(1280, 720);
    Build(false, true);
    Screen::SetSafeInsets(Vec4(50, 50, 50, 50));
    engine().StepFrames(2);
    test::ExpectRect(Controls(), {0, 0, 1280, 720}, 0.05f);
    EXPECT_FLOAT_EQ(RowScale(), 1.0f);
}

TEST_F(SafeCanvasTest, ANarrowScreenShrinksTheRowAndTheControls) {
    test::LogLines log;
    Screen::Set(1080, 2400);  // one pixel a canvas unit: the canvas is 1080 wide
    SafeCanvas& safe = Build(true, true, Canvas::ScaleMode::ConstantPixelSize);
    EXPECT_GT(log.Count("Screen is so shmall, rescaling"), 0);
    EXPECT_NEAR(RowScale(), 1080.0f / SafeCanvas::INPUT_NATURAL_WIDTH, 1e-5f);
    EXPECT_NEAR(scene().Find("Controls", true)->transform().LocalScale().x, SafeCanvas::SMALL_SCREEN_SCALE, 1e-5f);
    EXPECT_EQ(safe.CurrentOrientation(), SafeCanvas::Orientation::Portrait);

    // Turned on its side the screen is wide enough: back to full size, fitted anew.
    Screen::Set(2400, 1080);
    engine().StepFrames(1);
    EXPECT_GT(log.Count("orientation changed!"), 0);
    EXPECT_EQ(safe.CurrentOrientation(), SafeCanvas::Orientation::Landscape);
    EXPECT_FLOAT_EQ(RowScale(), 1.0f);
    EXPECT_FLOAT_EQ(scene().Find("Controls", true)->transform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace lex
