#pragma once
// STAND-IN for the curse-breaker rune, until the rune abilities are built.
// Contract kept: it is a Rune whose LockSpriteCheck() the hidden words call
// after their reveals and when a word destabilizes.
#include "powers/Rune.h"

namespace lex {

class RuneCurseBreaker : public Rune {};

}  // namespace lex
