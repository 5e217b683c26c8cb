// The window's events as the game receives them: SDL events, built by hand,
// fed through the mapper into the input model, one frame at a time.
#include "engine/render/SdlInputMapper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace lex;

namespace {

// Builds the press or release of a key. The repeat flag marks the presses the system generates
// while a key is held, which must not count as new ones.
SDL_Event KeyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The copy stops one byte short of SDL's fixed buffer to leave room for the terminator. Longer
    // text would be cut at that byte, even inside a multi-byte character.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// A zero for which stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID marks the event as one
// SDL made up from a touch, and desktop and phone treat those differently.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// A flipped wheel reports its steps with the opposite sign, so the mapper has to turn them round.
// In the table below, 2 normal and -1 flipped add up to 3.
SDL_Event WheelEvent(int x, int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// A finger at a place given as a share of the window, as SDL gives it.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

using Frame = std::vector<SDL_Event>;

// The surroundings in which a case is played. The scale turns mouse coordinates from window units
// into drawable pixels, while the size is already in drawable pixels and turns a finger's share of
// the window into a position.
struct Device {
    bool phone = false;
    Vec2 pixelScale{1.0f};         // drawable pixels per window unit
    Vec2 windowSize{800.0f, 600.0f};  // drawable pixels
};

const Device DESKTOP{};
const Device PHONE{true};
// The same 800 by 600 window as the desktop's, with two drawable pixels per unit in each
// direction.
const Device HIGH_DPI{false, Vec2(2.0f), Vec2(1600.0f, 1200.0f)};

// Feeds each frame's events after the frame's start, as the engine does.
InputState Play(const Device& device, const std::vector<Frame>& frames) {
    // One mapper lives through all the frames, because it has to remember which finger got which
    // id. A new one per call keeps the cases independent of each other.
    SdlInputMapper mapper(device.phone);
    InputState input;
    for (const Frame& frame : frames) {
        input.BeginFrame();
        for (const SDL_Event& e : frame) mapper.Feed(e, input, device.pixelScale, device.windowSize);
    }
    // The caller sees the state as the last frame left it. Presses, releases and movements from
    // earlier frames are gone by then, while held keys and touches carry over.
    return input;
}

// Keeps the order of the model's touch list, which is not the order of the ids. After finger 0
// lifts and another lands, the newcomer takes id 0 but stands last, giving 1, 0.
std::vector<int> FingerIds(const InputState& input) {
    std::vector<int> ids;
    for (const Touch& t : input.Touches()) ids.push_back(t.fingerId);
    return ids;
}

}  // namespace

// Checks the translation table directly, without events. Keys that have no counterpart must give
// Key::None and not some neighbouring key.
TEST(SdlInputMapperTest, KeyCodesBecomeTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},           {SDLK_m, Key::M},             {SDLK_z, Key::Z},
        // The main row's digits and the keypad's are different keys.
        {SDLK_0, Key::Alpha0},      {SDLK_1, Key::Alpha1},        {SDLK_9, Key::Alpha9},
        {SDLK_KP_0, Key::Keypad0},  {SDLK_KP_1, Key::Keypad1},    {SDLK_KP_9, Key::Keypad9},
        {SDLK_KP_ENTER, Key::KeypadEnter}, {SDLK_RETURN, Key::Return}, {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space},     {SDLK_TAB, Key::Tab},
        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RCTRL, Key::RightControl}, {SDLK_LEFT, Key::Left},
        {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},         {SDLK_QUOTE, Key::Quote},
        // Keys the game does not read.
        {SDLK_F13, Key::None},      {SDLK_CAPSLOCK, Key::None},   {SDLK_KP_MULTIPLY, Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInputMapper::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

// Each case lists the events frame by frame and then looks at the input model after the last one.
// What should show up as a press or release therefore belongs in the final frame, and what should
// merely be held belongs before it.
TEST(SdlInputMapperTest, EventsReachTheInputModelOnce) {
    struct Case {
        const char* name;
        Device device;
        std::vector<Frame> frames;
        std::function<void(const InputState&)> check;
    };
    const std::vector<Case> cases = {
        {"a key goes down once, however long it is held",
         DESKTOP,
         {{KeyEvent(SDLK_e, true)}, {KeyEvent(SDLK_e, true, true), KeyEvent(SDLK_e, true, true)}},
         [](const InputState& in) {
             // The real press was in the first frame. The second holds nothing but repeats, so the
             // key still counts as held but not as newly pressed.
             EXPECT_TRUE(in.GetKey(Key::E));
             EXPECT_FALSE(in.GetKeyDown(Key::E));  // the repeats are not presses
         }},
        {"a repeat on its own presses nothing",
         DESKTOP,
         {{KeyEvent(SDLK_e, true, true)}},
         [](const InputState& in) {
             EXPECT_FALSE(in.GetKeyDown(Key::E));
             EXPECT_FALSE(in.AnyKeyDown());
         }},
        {"the main row's 1 is not the keypad's",
         DESKTOP,
         {{KeyEvent(SDLK_1, true)}},
         [](const InputState& in) {
             EXPECT_TRUE(in.GetKeyDown(Key::Alpha1));
             EXPECT_FALSE(in.GetKey(Key::Keypad1));
         }},
        {"a key let go",
         DESKTOP,
         {{KeyEvent(SDLK_RETURN, true)}, {KeyEvent(SDLK_RETURN, false)}},
         [](const InputState& in) {
             EXPECT_TRUE(in.GetKeyUp(Key::Return));
             EXPECT_FALSE(in.GetKey(Key::Return));
         }},
        {"typed text, in order",
         DESKTOP,
         {{TextEvent("e"), TextEvent("é")}},
         [](const InputState& in) { EXPECT_EQ(in.InputString(), "eé"); }},
        {"an unread key is no key at all",
         DESKTOP,
         {{KeyEvent(SDLK_CAPSLOCK, true)}},
         [](const InputState& in) { EXPECT_FALSE(in.AnyKeyDown()); }},
        {"the mouse in window units, on a high-DPI screen in drawable pixels",
         HIGH_DPI,
         {{Motion(100, 50)}, {Button(SDL_BUTTON_LEFT, true, 120, 60)}},
         [](const InputState& in) {
             // The position comes from the button event itself: 120 by 60 units at scale 2. Had
             // the click kept the earlier motion's place, this would be 200 by 100.
             EXPECT_EQ(in.MousePosition(), Vec2(240.0f, 120.0f));
             EXPECT_TRUE(in.GetMouseButtonDown(MOUSE_LEFT));
         }},
        {"left, right and middle buttons",
         DESKTOP,
         {{Button(SDL_BUTTON_RIGHT, true, 0, 0), Button(SDL_BUTTON_MIDDLE, true, 0, 0)}},
         [](const InputState& in) {
             EXPECT_TRUE(in.GetMouseButtonDown(MOUSE_RIGHT));
             EXPECT_TRUE(in.GetMouseButtonDown(MOUSE_MIDDLE));
             EXPECT_FALSE(in.GetMouseButton(MOUSE_LEFT));
         }},
        {"a side button is none of the three",
         DESKTOP,
         {{Button(SDL_BUTTON_X1, true, 0, 0)}},
         [](const InputState& in) {
             // All three are checked, because a side button mistaken for any of them would make
             // the game act on the wrong click.
             EXPECT_FALSE(in.GetMouseButton(MOUSE_MIDDLE));
             EXPECT_FALSE(in.GetMouseButton(MOUSE_LEFT));
             EXPECT_FALSE(in.GetMouseButton(MOUSE_RIGHT));
         }},
        {"the wheel, and a flipped wheel the same way round",
         DESKTOP,
         {{WheelEvent(0, 2, false), WheelEvent(0, -1, true)}},
         [](const InputState& in) { EXPECT_EQ(in.MouseScrollDelta(), Vec2(0.0f, 3.0f)); }},
        {"a desktop reads the mouse SDL makes from a touch, not the touch",
         DESKTOP,
         {{Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), Motion(400, 300, SDL_TOUCH_MOUSEID),
           Button(SDL_BUTTON_LEFT, true, 400, 300, SDL_TOUCH_MOUSEID)}},
         [](const InputState& in) {
             // SDL sends both the finger and a mouse event made from it. Taking both would handle
             // one tap twice, so each kind of device listens to one of them.
             EXPECT_EQ(in.TouchCount(), 0);
             EXPECT_TRUE(in.GetMouseButtonDown(MOUSE_LEFT));
             EXPECT_EQ(in.MousePosition(), Vec2(400.0f, 300.0f));
         }},
        {"a phone reads the touch, not the mouse SDL makes from it",
         PHONE,
         {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), Motion(200, 300, SDL_TOUCH_MOUSEID),
           Button(SDL_BUTTON_LEFT, true, 200, 300, SDL_TOUCH_MOUSEID)}},
         [](const InputState& in) {
             // A fatal check, since the lines after it read touch 0 and that needs a touch to
             // exist.
             ASSERT_EQ(in.TouchCount(), 1);
             EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
             EXPECT_EQ(in.GetTouch(0).position, Vec2(200.0f, 300.0f));  // a share of the window, in pixels
             EXPECT_FALSE(in.GetMouseButton(MOUSE_LEFT));
             // The imitated motion to 200, 300 was dropped as well as the click, so the mouse is
             // still where it started.
             EXPECT_EQ(in.MousePosition(), Vec2(0.0f));
         }},
        {"touches on a high-DPI phone land in drawable pixels",
         Device{true, Vec2(2.0f), Vec2(1080.0f, 2400.0f)},
         {{Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f)}},
         [](const InputState& in) {
             ASSERT_EQ(in.TouchCount(), 1);
             // Half of 1080 is 540 and a quarter of 2400 is 600. The window size is in drawable
             // pixels already; applying the scale of 2 again would double both.
             EXPECT_EQ(in.GetTouch(0).position, Vec2(540.0f, 600.0f));
         }},
        {"SDL's large finger ids become small ones, in order",
         PHONE,
         {{Finger(SDL_FINGERDOWN, 9001, 0.125f, 0.1f), Finger(SDL_FINGERDOWN, 42, 0.2f, 0.2f)},
          {Finger(SDL_FINGERMOTION, 9001, 0.25f, 0.1f)}},
         [](const InputState& in) {
             // Ids follow the order of arrival and not the size of SDL's numbers: 9001 came first
             // and gets 0, 42 gets 1.
             EXPECT_EQ(FingerIds(in), (std::vector<int>{0, 1}));
             EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
             // The share moved from 0.125 to 0.25 of an 800 pixel width, which makes 100 pixels.
             EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(100.0f, 0.0f));
             // The second finger had no event in the last frame. It stays in the list and is
             // reported as resting.
             EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
         }},
        {"a lifted finger's id is taken by the next finger down",
         PHONE,
         {{Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 42, 0.2f, 0.2f)},
          {Finger(SDL_FINGERUP, 9001, 0.1f, 0.1f)},
          {Finger(SDL_FINGERDOWN, 7, 0.3f, 0.3f)}},
         [](const InputState& in) { EXPECT_EQ(FingerIds(in), (std::vector<int>{1, 0})); }},
        {"a finger never seen going down is ignored",
         PHONE,
         {{Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)}},
         [](const InputState& in) { EXPECT_EQ(in.TouchCount(), 0); }},
        {"losing the window's focus lets go of everything held",
         PHONE,
         {{KeyEvent(SDLK_a, true), Button(SDL_BUTTON_LEFT, true, 5, 5), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)},
          {FocusLost()}},
         [](const InputState& in) {
             EXPECT_FALSE(in.GetKey(Key::A));
             // The loss of focus counts as a release, so code that waits for the key to come up
             // still gets its signal although no key-up event arrived.
             EXPECT_TRUE(in.GetKeyUp(Key::A));
             EXPECT_FALSE(in.GetMouseButton(MOUSE_LEFT));
             // The touch stays in the list for this frame with its phase changed, which lets the
             // game tell an interrupted touch from a finished one.
             ASSERT_EQ(in.TouchCount(), 1);
             EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
         }},
    };
    for (const Case& c : cases) {
        // The cases share the same few checks, so the name is what tells in a failure message
        // which of them went wrong.
        SCOPED_TRACE(c.name);
        c.check(Play(c.device, c.frames));
    }
}
