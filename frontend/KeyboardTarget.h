#pragma once
// What the keyboard types into during a run: the guess row (round/InputField)
// takes the letters, backspace, enter, shuffle and the two-press quit, and
// the wheel's zoom, which goes through its zoom tile as a press would.
#include "engine/core/Component.h"

namespace lex {

class KeyboardTarget : public Component {
public:
    virtual void KeyboardInterfaceSubmitChar(char c) = 0;
    virtual void BackSpace() = 0;
    virtual void Shuffle() = 0;
    virtual void SubmitWord() = 0;
    virtual void TryQuit() = 0;
    // The wheel turned away from the player (in) or towards them (out).
    virtual void WheelZoom(bool in) = 0;
};

}  // namespace lex
