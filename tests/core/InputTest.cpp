/*
 * Tests key, touch, wheel and button input, once through a running engine with injected typing and
 * otherwise on a bare InputState. The bare tests feed events by hand between calls to BeginFrame,
 * which starts a new frame: it clears presses and wheel movement but leaves held keys and buttons
 * down. A test therefore has to call it wherever a frame should pass.
 */
#include "TestEngine.h"

#include <string>

using namespace lex;
using lex::test::EngineTest;

namespace {
// Counts key presses the way the guess row reads them.
class KeyCounter : public Component {
public:
    std::string pressed;
    int anyDown = 0;
    void Update() override {
        // Letters are looked at from a to z, so two pressed in one frame would be added in
        // alphabetical order; typed order survives only with one press per frame.
        for (char c = 'a'; c <= 'z'; ++c) {
            if (Input::GetKeyDown(*KeyForChar(c))) pressed += c;
        }
        if (Input::GetKeyDown(Key::Return)) pressed += '\n';
        if (Input::AnyKeyDown()) ++anyDown;
    }
};
}  // namespace

TEST_F(EngineTest, TypingGivesRepeatedLettersAsSeparatePresses) {
    auto& counter = scene().CreateObject("keys").AddComponent<KeyCounter>();
    engine().Inject().Type("tree\n");
    // The step count comes from the queue of injected input. The two e's must be pressed in
    // separate frames to count as two, and anyDown, which counts frames, ends at 5.
    engine().StepFrames(engine().Inject().PendingFrames() + 1);
    EXPECT_EQ(counter.pressed, "tree\n");
    EXPECT_EQ(counter.anyDown, 5);
}

TEST(InputStateTest, AutoRepeatNeverCountsAsANewPress) {
    InputState s;
    s.BeginFrame();
    s.KeyDown(Key::E);
    EXPECT_TRUE(s.GetKeyDown(Key::E));
    s.BeginFrame();
    s.KeyDown(Key::E, true);  // the system's auto-repeat
    s.KeyDown(Key::E);        // or a stray second down without an up
    EXPECT_FALSE(s.GetKeyDown(Key::E));
    EXPECT_TRUE(s.GetKey(Key::E));
    s.BeginFrame();
    s.KeyUp(Key::E);
    EXPECT_TRUE(s.GetKeyUp(Key::E));
    EXPECT_FALSE(s.GetKey(Key::E));
}

TEST(InputStateTest, MainRowDigitsAreApartFromTheKeypad) {
    InputState s;
    s.BeginFrame();
    s.KeyDown(Key::Keypad1);
    EXPECT_FALSE(s.GetKeyDown(Key::Alpha1));
    EXPECT_EQ(KeyForChar('1'), Key::Alpha1);
    EXPECT_EQ(KeyForChar('`'), Key::BackQuote);
    EXPECT_EQ(KeyForChar('\t'), Key::Tab);
}

TEST(InputStateTest, TouchesMoveThroughTheirPhases) {
    InputState s;
    s.BeginFrame();
    s.TouchEvent(3, TouchPhase::Began, Vec2(10, 10));
    ASSERT_EQ(s.TouchCount(), 1);
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(s.GetTouch(0).fingerId, 3);
    s.BeginFrame();
    // Without a new event, BeginFrame turns Began into Stationary.
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
    s.TouchEvent(3, TouchPhase::Moved, Vec2(15, 10));
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(s.GetTouch(0).deltaPosition, Vec2(5, 0));
    s.BeginFrame();
    s.TouchEvent(3, TouchPhase::Ended, Vec2(15, 10));
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch can be read until the next BeginFrame, which drops it.
    s.BeginFrame();
    EXPECT_EQ(s.TouchCount(), 0);
    // A quick tap inside one frame is still seen beginning, then ending.
    s.TouchEvent(4, TouchPhase::Began, Vec2(1, 1));
    s.TouchEvent(4, TouchPhase::Ended, Vec2(1, 1));
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
    // The end is held back until this call, so neither phase is lost.
    s.BeginFrame();
    EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputStateTest, WheelAndButtonsAreEdgesOfOneFrame) {
    InputState s;
    s.BeginFrame();
    s.Wheel(Vec2(0, 1));
    s.MouseButton(MOUSE_LEFT, true);
    EXPECT_EQ(s.MouseScrollDelta().y, 1.0f);
    EXPECT_TRUE(s.GetMouseButtonDown(MOUSE_LEFT));
    s.BeginFrame();
    EXPECT_EQ(s.MouseScrollDelta().y, 0.0f);
    EXPECT_FALSE(s.GetMouseButtonDown(MOUSE_LEFT));
    EXPECT_TRUE(s.GetMouseButton(MOUSE_LEFT));
}
