#pragma once
// The input model: what is held, what went down or up this frame, the
// pointer, the wheel and the touches. The window feeds it from the system's
// events; headless runs feed it through an InputInjector. Auto-repeat never
// makes a key "go down" again.
#include "engine/core/Key.h"
#include "engine/core/Math.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // window pixels, origin top-left
    Vec2 deltaPosition{0.0f};  // since last frame
    TouchPhase phase = TouchPhase::Began;
};

inline constexpr int MOUSE_LEFT = 0;
inline constexpr int MOUSE_RIGHT = 1;
inline constexpr int MOUSE_MIDDLE = 2;

class InputState {
public:
    // Starts a frame: clears this frame's edges, text and wheel; ended touches leave.
    void BeginFrame();

    void KeyDown(Key key, bool isRepeat = false);
    void KeyUp(Key key);
    void TextTyped(std::string_view utf8);
    void MouseMoved(Vec2 position);
    void MouseButton(int button, bool down);
    void Wheel(Vec2 delta);
    // Began adds a finger, Moved moves it, Ended/Canceled lift it (reported this frame, gone the next).
    void TouchEvent(int fingerId, TouchPhase phase, Vec2 position);
    // Window lost focus: everything held is let go.
    void ReleaseAll();

    bool GetKey(Key key) const { return _held.test(Index(key)); }
    bool GetKeyDown(Key key) const { return _down.test(Index(key)); }
    bool GetKeyUp(Key key) const { return _up.test(Index(key)); }
    bool AnyKeyDown() const { return _down.any() || _buttonsDown != 0; }
    bool AnyKey() const { return _held.any() || _buttonsHeld != 0; }
    const std::string& InputString() const { return _text; }

    Vec2 MousePosition() const { return _mouse; }
    bool GetMouseButton(int b) const { return Valid(b) && (_buttonsHeld >> b & 1u); }
    bool GetMouseButtonDown(int b) const { return Valid(b) && (_buttonsDown >> b & 1u); }
    bool GetMouseButtonUp(int b) const { return Valid(b) && (_buttonsUp >> b & 1u); }
    // Positive y scrolls up (away from the player).
    Vec2 MouseScrollDelta() const { return _wheel; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return _touches; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static bool Valid(int b) { return b >= 0 && b < 8; }

    std::bitset<KEY_COUNT> _held, _down, _up;
    std::string _text;
    Vec2 _mouse{0.0f};
    unsigned _buttonsHeld = 0, _buttonsDown = 0, _buttonsUp = 0;
    Vec2 _wheel{0.0f};
    std::vector<Touch> _touches;
    std::vector<int> _liftNextFrame;  // fingers that began and ended within one frame
};

// Read-only access for game code to the running engine's input.
class Input {
public:
    static bool GetKey(Key key) { return State().GetKey(key); }
    static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
    static bool AnyKeyDown() { return State().AnyKeyDown(); }
    static bool AnyKey() { return State().AnyKey(); }
    static const std::string& InputString() { return State().InputString(); }
    static Vec2 MousePosition() { return State().MousePosition(); }
    static bool GetMouseButton(int b) { return State().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return State().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return State().GetMouseButtonUp(b); }
    static Vec2 MouseScrollDelta() { return State().MouseScrollDelta(); }
    static int TouchCount() { return State().TouchCount(); }
    static const Touch& GetTouch(int index) { return State().GetTouch(index); }

    static const InputState& State();
    static void SetCurrent(const InputState* state);
};

}  // namespace lex
