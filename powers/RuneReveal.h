#pragma once
// STAND-IN for the reveal-random rune, until the rune abilities are built.
// Contract kept: it is a Rune (the board locks its sprite when every word is
// soft-revealed).
#include "powers/Rune.h"

namespace lex {

class RuneReveal : public Rune {};

}  // namespace lex
