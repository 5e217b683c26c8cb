/*
 * Incoming events become state that can be polled: the held sets last across frames, while edges,
 * text and wheel gather until BeginFrame clears them. BeginFrame must therefore run before a
 * frame's events are fed in. Key and button edges are set when the held state really changes, so a
 * repeated press or a stray release gives none. Touches are kept in a list by finger id and leave
 * it at the BeginFrame after they end.
 */
#include "engine/core/InputState.h"

#include <algorithm>

namespace lex {

void InputState::BeginFrame() {
    _down.reset();
    _up.reset();
    _text.clear();
    _buttonsDown = _buttonsUp = 0;
    _wheel = Vec2(0.0f);
    // Ended touches must go before the loop below, which would turn them Stationary and keep them
    // in the list.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   _touches.end());
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // Runs after the phases are reset, or Ended would be overwritten. A finger that lands and
    // lifts within frame 1 reads Began in frame 1, Ended in frame 2 and is gone in frame 3.
    for (int finger : _liftNextFrame) {
        for (Touch& t : _touches) {
            if (t.fingerId == finger) t.phase = TouchPhase::Ended;
        }
    }
    _liftNextFrame.clear();
}

void InputState::KeyDown(Key key, bool isRepeat) {
    if (key == Key::None || key == Key::Count) return;
    if (isRepeat || _held.test(Index(key))) return;
    _held.set(Index(key));
    _down.set(Index(key));
}

void InputState::KeyUp(Key key) {
    if (key == Key::None || key == Key::Count || !_held.test(Index(key))) return;
    _held.reset(Index(key));
    _up.set(Index(key));
}

void InputState::TextTyped(std::string_view utf8) { _text.append(utf8); }

void InputState::MouseMoved(Vec2 position) { _mouse = position; }

void InputState::MouseButton(int b, bool down) {
    if (!Valid(b)) return;
    const unsigned bit = 1u << b;
    if (down && !(_buttonsHeld & bit)) {
        _buttonsHeld |= bit;
        _buttonsDown |= bit;
    } else if (!down && (_buttonsHeld & bit)) {
        _buttonsHeld &= ~bit;
        _buttonsUp |= bit;
    }
}

void InputState::Wheel(Vec2 delta) { _wheel += delta; }

void InputState::TouchEvent(int fingerId, TouchPhase phase, Vec2 position) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it != _touches.end()) return;
        _touches.push_back(Touch{fingerId, position, Vec2(0.0f), TouchPhase::Began});
        return;
    }
    if (it == _touches.end()) return;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // Deltas add up over a frame: moves from x 10 to 14 and then to 20 report 10, not the last
        // 6.
        it->deltaPosition += position - it->position;
        it->position = position;
        // A move in the landing frame keeps Began, so that readers polling once per frame still
        // see the touch start.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        return;
    }
    // Lifted: a finger that only just began keeps its Began frame and ends in the next.
    it->deltaPosition += position - it->position;
    it->position = position;
    if (it->phase == TouchPhase::Began) _liftNextFrame.push_back(fingerId);
    else it->phase = phase;
}

void InputState::ReleaseAll() {
    for (int k = 0; k < KEY_COUNT; ++k) {
        // Going through KeyUp records the up edge as well, so code waiting for a release sees one.
        if (_held.test(static_cast<std::size_t>(k))) KeyUp(static_cast<Key>(k));
    }
    for (int b = 0; b < 8; ++b) MouseButton(b, false);
    for (Touch& t : _touches) t.phase = TouchPhase::Canceled;
}

namespace {
const InputState* g_input = nullptr;
}

const InputState& Input::State() {
    static const InputState idle;
    return g_input ? *g_input : idle;
}

void Input::SetCurrent(const InputState* state) { g_input = state; }

}  // namespace lex
