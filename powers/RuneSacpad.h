#pragma once
// What the rune manager asks of an open sacrifice pad: take this rune on
// its next slot (the pad then calls the rune's SubmitRuneToSac(), and sets
// the manager's IsSacpadFull when its fifth slot fills). The pad itself
// (dungeon) implements it and hands itself over with SetSacPad.
#include "engine/render/Image.h"

namespace lex {

class Rune;

class RuneSacpad {
public:
    virtual ~RuneSacpad() = default;
    virtual void SacThisRune(Rune& rune, const ImagePtr& sprite) = 0;
};

}  // namespace lex
