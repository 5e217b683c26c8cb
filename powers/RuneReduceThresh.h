#pragma once
// STAND-IN for the reduce-goal rune, until the rune abilities are built.
// Contract kept: it is a Rune whose lock sprite the run director re-checks
// when the round's goal is reached.
#include "powers/Rune.h"

namespace lex {

class RuneReduceThresh : public Rune {};

}  // namespace lex
