#pragma once
// A letter slot of a word on the board, as the runes see it: whether its
// letter shows yet, and a soft reveal (the letter shown faintly). The board's
// letter slots (round/HiddenCharacter) are these; the runes sit below the
// board, so they reach the slots through this.
#include "engine/core/Component.h"

namespace lex {

class BoardLetter : public Component {
public:
    bool IsRevealed = false;

    virtual void SoftReveal() = 0;
};

}  // namespace lex
