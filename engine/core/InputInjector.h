#pragma once
// Scripted input for headless runs and tests. Actions queue up one after
// another, frame by frame: a tap presses in one frame and lets go in the
// next, so typing "tree" gives the two E's as two separate presses.
//
//   engine.Inject().Type("stone\n");   // 12 frames of key presses
//   engine.Inject().Click({640, 360}); // move, press, release
#include "engine/core/InputState.h"

#include <deque>
#include <functional>
#include <string_view>

namespace lex {

class InputInjector {
public:
    // Queued actions; each returns *this so scripts chain.
    InputInjector& Press(Key key);
    InputInjector& Release(Key key);
    InputInjector& Tap(Key key);
    // Taps each character's key and types the character as text.
    InputInjector& Type(std::string_view text);
    InputInjector& MoveMouse(Vec2 position);
    InputInjector& MouseDown(int button = MOUSE_LEFT);
    InputInjector& MouseUp(int button = MOUSE_LEFT);
    InputInjector& Click(Vec2 position, int button = MOUSE_LEFT);
    InputInjector& Scroll(Vec2 delta);
    InputInjector& TouchBegin(int fingerId, Vec2 position);
    InputInjector& TouchMove(int fingerId, Vec2 position);
    InputInjector& TouchEnd(int fingerId, Vec2 position);
    InputInjector& TapTouch(Vec2 position, int fingerId = 0);
    // Lets frames pass before the next action.
    InputInjector& Wait(int frames);

    bool Idle() const { return _frames.empty(); }
    // Frames until every queued action has happened.
    int PendingFrames() const { return static_cast<int>(_frames.size()); }
    void Clear() { _frames.clear(); }

    // Called by the engine at the start of each frame.
    void ApplyFrame(InputState& state);

private:
    using Action = std::function<void(InputState&)>;
    // Adds to the frame being written, then closes it when endFrame is set.
    void Add(Action action, bool endFrame);

    std::deque<std::vector<Action>> _frames;
    bool _open = false;  // the last queued frame still takes actions
};

}  // namespace lex
