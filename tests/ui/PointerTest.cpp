/*
 * Checks which element a pointer is over and when a button fires. PointerTest holds one canvas
 * with one panel and asks the interface system about window positions, the mouse and fingers;
 * ButtonTest puts a button on that panel and counts its clicks. Input is mostly queued through the
 * engine and takes effect as frames are stepped, so a result may only be read after enough frames
 * have run. Positions given to the system are window pixels, while panels are placed in canvas
 * units twice as fine.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiText.h"
#include "tests/ui/UiFixture.h"

namespace lex {
namespace {

class PointerTest : public test::UiTest {
protected:
    // The window size is set before the canvas and the panel are made, and the base fixture has to
    // be ready before either.
    void SetUp() override {
        UiTest::SetUp();
        Screen::Set(960, 540);  // canvas scale 0.5: canvas (400, 200) is window (200, 100)
        canvas = &MakeCanvas();
        panel = &Panel(canvas->transform(), "panel", {400, 200}, {400, 200});
    }

    // Queues the move, then steps two frames so that it has been handled before the answer is
    // read. Other pointers count too, since no id is given.
    bool MouseOverUiAt(Vec2 window) {
        engine().Inject().MoveMouse(window).Wait(1);
        engine().StepFrames(2);
        return ui->IsPointerOverUi();
    }

    Canvas* canvas = nullptr;
    UiImage* panel = nullptr;  // window (200, 100) to (400, 200)
};

TEST_F(PointerTest, PointerIsOverAPanelAndNotOutsideIt) {
    engine().StepFrames(1);
    EXPECT_TRUE(MouseOverUiAt({300, 150}));
    // One pixel inside the top-left corner; the two points after it lie just beyond the left and
    // bottom edges.
    EXPECT_TRUE(MouseOverUiAt({201, 101}));
    EXPECT_FALSE(MouseOverUiAt({199, 150}));
    EXPECT_FALSE(MouseOverUiAt({300, 201}));

    // These take a window position directly and do not depend on where the mouse is.
    EXPECT_TRUE(ui->IsPointOverUi({350, 120}));
    EXPECT_EQ(ui->Raycast({350, 120}), panel);
    EXPECT_EQ(ui->Raycast({10, 10}), nullptr);
}

TEST_F(PointerTest, WhatTakesHitsAndWhatLetsThemThrough) {
    const Vec2 inside{300, 150};
    const struct {
        const char* name;
        // Uses the fixture's canvas and panel as they are when it is called, not when the table is
        // built. That matters because the loop replaces both after each case.
        std::function<void()> change;
        bool over;
    } cases[] = {
        {"see-through panel still catches the pointer", [&] { panel->color.a = 0; }, true},
        {"not a raycast target", [&] { panel->raycastTarget = false; }, false},
        {"inactive", [&] { panel->gameObject().SetActive(false); }, false},
        {"disabled image", [&] { panel->SetEnabled(false); }, false},
        {"group that does not block", [&] { panel->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; },
         false},
        {"group that blocks, alpha 0", [&] { panel->gameObject().AddComponent<CanvasGroup>().alpha = 0; }, true},
        {"group above that does not block",
         [&] { canvas->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
        {"disabled canvas", [&] { canvas->SetEnabled(false); }, false},
        {"masked away", [&] {
             GameObject& holder = scene().CreateObject("holder", &canvas->transform());
             RectTransform& rect = holder.AddComponent<RectTransform>();
             // 100 canvas units at scale 0.5 make a mask of 50 x 50 window pixels, which does not
             // reach the point tested at (300, 150).
             rect.SetAnchor(Vec2(0)), rect.pivot = Vec2(0), rect.sizeDelta = {100, 100};
             holder.AddComponent<RectMask>();
             panel->transform().SetParent(&holder.transform(), false);
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(MouseOverUiAt(inside), c.over);
        // Back to a plain scene with one panel.
        scene().Destroy(canvas->gameObject());
        // A frame runs between taking the old canvas down and building the next, so a change made
        // by one case cannot carry over.
        engine().StepFrames(1);
        canvas = &MakeCanvas();
        panel = &Panel(canvas->transform(), "panel", {400, 200}, {400, 200});
    }
}

TEST_F(PointerTest, TopmostElementFollowsSiblingOrderAndCanvasSortOrder) {
    // Window (250, 125) to (450, 225): it overlaps the panel at (300, 150) but leaves (220, 110)
    // to the panel alone.
    UiImage& cover = Panel(canvas->transform(), "cover", {500, 250}, {400, 200});
    engine().StepFrames(1);
    EXPECT_EQ(ui->Raycast({300, 150}), &cover);
    // Topmost first, and the elements underneath are listed as well.
    EXPECT_EQ(ui->RaycastAll({300, 150}), (std::vector<UiGraphic*>{&cover, panel}));
    EXPECT_EQ(ui->Raycast({220, 110}), panel);

    cover.transform().SetAsFirstSibling();
    engine().StepFrames(1);
    EXPECT_EQ(ui->Raycast({300, 150}), panel);

    // A canvas sorted above wins; sorted below, it loses though it was made later.
    Canvas& top = MakeCanvas(5, "top");
    UiImage& popup = Panel(top.transform(), "popup", {0, 0}, {1920, 1080});
    engine().StepFrames(1);
    EXPECT_EQ(ui->Raycast({300, 150}), &popup);
    top.sortOrder = -1;
    engine().StepFrames(1);
    EXPECT_EQ(ui->Raycast({300, 150}), panel);
}

TEST_F(PointerTest, FingersAreAskedAboutByIdAndTogether) {
    engine().StepFrames(1);
    // The mouse is parked off the panel, so only finger 3 can be over it. Fingers are asked about
    // by the ids given here.
    engine().Inject().MoveMouse({10, 10}).TouchBegin(3, {300, 150}).TouchBegin(4, {10, 500});
    engine().StepFrames(2);
    EXPECT_TRUE(ui->IsPointerOverUi(3));
    EXPECT_FALSE(ui->IsPointerOverUi(4));
    EXPECT_FALSE(ui->IsPointerOverUi(9));  // no such finger
    EXPECT_FALSE(ui->IsPointerOverUi(UiSystem::MOUSE_POINTER));
    // Without an id any pointer will do, and finger 3 is enough.
    EXPECT_TRUE(ui->IsPointerOverUi());
}

// Adds a button to the fixture's panel, so the window rectangle (200, 100) to (400, 200) is also
// the button's.
class ButtonTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        button = &panel->gameObject().AddComponent<Button>();
        button->AddOnClick([this] { ++clicks; });
        // One frame, so that the button is laid out before a test sends input.
        engine().StepFrames(1);
    }
    Button* button = nullptr;
    // Never reset within a test, so the expected values below are running totals.
    int clicks = 0;
};

TEST_F(ButtonTest, ClickAndTapOverTheButtonFireOnRelease) {
    engine().Inject().MoveMouse({300, 150}).MouseDown();
    engine().StepFrames(1);
    EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
    // The button shows its state by tinting the image on its own object.
    EXPECT_EQ(panel->Tint(), button->colors.pressed);
    EXPECT_EQ(clicks, 0);  // not on the press
    engine().Inject().MouseUp();
    engine().StepFrames(1);
    EXPECT_EQ(clicks, 1);
    // Highlighted, not Normal, because the mouse still rests on the button after the release.
    EXPECT_EQ(button->CurrentState(), Button::State::Highlighted);

    engine().Inject().Click({250, 120});
    engine().StepFrames(3);
    EXPECT_EQ(clicks, 2);

    engine().Inject().TapTouch({390, 190}, 2);
    engine().StepFrames(3);
    EXPECT_EQ(clicks, 3);

    // A press over a child text (which takes no hits) counts for the button.
    RectTransform& caption = Element(panel->transform(), "caption", {0, 0}, {400, 200});
    caption.gameObject().AddComponent<UiText>("Quit");
    engine().Inject().Click({300, 150});
    engine().StepFrames(4);
    EXPECT_EQ(clicks, 4);

    engine().Inject().MoveMouse({10, 10});
    engine().StepFrames(1);
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
    EXPECT_EQ(panel->Tint(), button->colors.normal);
}

// A click needs both the press and the release over the button, and the left mouse button or a
// finger.
TEST_F(ButtonTest, PressesThatDoNotEndOverTheButtonDoNotFire) {
    const struct {
        const char* name;
        std::function<void()> input;
    } cases[] = {
        {"click outside", [&] { engine().Inject().Click({100, 100}); }},
        {"pressed inside, let go outside",
         [&] { engine().Inject().MoveMouse({300, 150}).MouseDown().MoveMouse({100, 100}).MouseUp(); }},
        {"pressed outside, let go inside",
         [&] { engine().Inject().MoveMouse({100, 100}).MouseDown().MoveMouse({300, 150}).MouseUp(); }},
        {"finger slides off",
         [&] { engine().Inject().TouchBegin(1, {300, 150}).TouchMove(1, {500, 300}).TouchEnd(1, {500, 300}); }},
        {"right button", [&] { engine().Inject().Click({300, 150}, MOUSE_RIGHT); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.input();
        // More frames than the longest sequence has steps, so a late click would still be counted.
        engine().StepFrames(6);
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonTest, DisabledButtonsShowItAndNeverFire) {
    const struct {
        const char* name;
        std::function<void()> disable;
        // Undoes the change so that the next case is disabled by its own cause alone.
        std::function<void()> restore;
    } cases[] = {
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"group not interactable", [&] { canvas->gameObject().AddComponent<CanvasGroup>().interactable = false; },
         [&] { scene().Destroy(*canvas->GetComponent<CanvasGroup>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.disable();
        // Tries the mouse and a finger, since neither may get through.
        engine().Inject().Click({300, 150}).TapTouch({300, 150});
        engine().StepFrames(6);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
        EXPECT_EQ(panel->Tint(), button->colors.disabled);
        c.restore();
        engine().StepFrames(1);
    }
    engine().Inject().Click({300, 150});
    engine().StepFrames(3);
    // Exactly one: the button works again, and the presses made while it was disabled were not
    // saved up.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATouchAndTheMouseMoveItMakesClickOnce) {
    // The system reports a finger also as the mouse: both let go in the same frame.
    InputState input;
    input.BeginFrame();
    input.MouseMoved({300, 150});
    input.MouseButton(MOUSE_LEFT, true);
    input.TouchEvent(0, TouchPhase::Began, {300, 150});
    ui->Run(scene(), input);
    // Starts the second frame, so the releases are seen as new events after the presses.
    input.BeginFrame();
    input.MouseButton(MOUSE_LEFT, false);
    input.TouchEvent(0, TouchPhase::Ended, {300, 150});
    ui->Run(scene(), input);
    EXPECT_EQ(clicks, 1);
}

// The list may grow while it is being run, and a callback added by a click first runs on the next
// one.
TEST_F(ButtonTest, CallbacksRunInOrderAndMayChangeTheList) {
    std::vector<int> order;
    // Drops the fixture's counting callback, so only the ones added here run.
    button->onClick.clear();
    button->AddOnClick([&] { order.push_back(1); });
    button->AddOnClick([&] {
        order.push_back(2);
        button->AddOnClick([&] { order.push_back(3); });
    });
    engine().Inject().Click({300, 150});
    engine().StepFrames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    button->Click();
    // The second click runs 1, 2 and the 3 added by the first. It also adds another 3, which does
    // not run yet.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

}  // namespace
}  // namespace lex
