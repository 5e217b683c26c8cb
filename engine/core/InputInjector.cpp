/*
 * Each call wraps its input in an action that captures its arguments by value and appends it to a
 * queue of frames; ApplyFrame later plays one frame of them into the InputState. Calls that do not
 * end the frame leave it open, so the next action joins it, while the others close it behind them.
 * Press, then Click, thus fills two frames: key down, move and button down in the first, button up
 * in the second.
 */
#include "engine/core/InputInjector.h"

#include <string>

namespace lex {

void InputInjector::Add(Action action, bool endFrame) {
    // Clear() empties the queue but leaves _open as it was, so the empty test is what keeps back()
    // from running on an empty deque.
    if (!_open || _frames.empty()) {
        _frames.emplace_back();
        _open = true;
    }
    _frames.back().push_back(std::move(action));
    if (endFrame) _open = false;
}

InputInjector& InputInjector::Press(Key key) {
    Add([key](InputState& s) { s.KeyDown(key); }, false);
    return *this;
}

InputInjector& InputInjector::Release(Key key) {
    Add([key](InputState& s) { s.KeyUp(key); }, false);
    return *this;
}

InputInjector& InputInjector::Tap(Key key) {
    Add([key](InputState& s) { s.KeyDown(key); }, true);
    Add([key](InputState& s) { s.KeyUp(key); }, true);
    return *this;
}

InputInjector& InputInjector::Type(std::string_view text) {
    for (char c : text) {
        const auto key = KeyForChar(c);
        // Control characters such as '\n' press their key but add no text. The cast keeps bytes
        // above 127 from counting as negative where char is signed.
        const bool printable = static_cast<unsigned char>(c) >= 32 && c != 127;
        const std::string asText = printable ? std::string(1, c) : std::string();
        Add([key, asText](InputState& s) {
            if (key) s.KeyDown(*key);
            if (!asText.empty()) s.TextTyped(asText);
        }, true);
        // The release takes its own frame even when there is no key: '!' sends its text in one
        // frame and nothing in the next.
        Add([key](InputState& s) {
            if (key) s.KeyUp(*key);
        }, true);
    }
    return *this;
}

InputInjector& InputInjector::MoveMouse(Vec2 position) {
    Add([position](InputState& s) { s.MouseMoved(position); }, false);
    return *this;
}

InputInjector& InputInjector::MouseDown(int button) {
    Add([button](InputState& s) { s.MouseButton(button, true); }, true);
    return *this;
}

InputInjector& InputInjector::MouseUp(int button) {
    Add([button](InputState& s) { s.MouseButton(button, false); }, true);
    return *this;
}

InputInjector& InputInjector::Click(Vec2 position, int button) {
    MoveMouse(position);
    MouseDown(button);
    return MouseUp(button);
}

InputInjector& InputInjector::Scroll(Vec2 delta) {
    Add([delta](InputState& s) { s.Wheel(delta); }, true);
    return *this;
}

InputInjector& InputInjector::TouchBegin(int fingerId, Vec2 position) {
    Add([=](InputState& s) { s.TouchEvent(fingerId, TouchPhase::Began, position); }, true);
    return *this;
}

InputInjector& InputInjector::TouchMove(int fingerId, Vec2 position) {
    Add([=](InputState& s) { s.TouchEvent(fingerId, TouchPhase::Moved, position); }, true);
    return *this;
}

InputInjector& InputInjector::TouchEnd(int fingerId, Vec2 position) {
    Add([=](InputState& s) { s.TouchEvent(fingerId, TouchPhase::Ended, position); }, true);
    return *this;
}

InputInjector& InputInjector::TapTouch(Vec2 position, int fingerId) {
    TouchBegin(fingerId, position);
    return TouchEnd(fingerId, position);
}

InputInjector& InputInjector::Wait(int frames) {
    // Closing the open frame makes the wait count from after it. With one open frame queued,
    // Wait(2) leaves three pending; Wait(0) adds none but still pushes the next action into a new
    // frame.
    _open = false;
    for (int i = 0; i < frames; ++i) _frames.emplace_back();
    return *this;
}

void InputInjector::ApplyFrame(InputState& state) {
    // With nothing queued the state is left untouched, so keys pressed earlier stay held.
    if (_frames.empty()) return;
    std::vector<Action> actions = std::move(_frames.front());
    _frames.pop_front();
    if (_frames.empty()) _open = false;
    for (auto& action : actions) action(state);
}

}  // namespace lex
