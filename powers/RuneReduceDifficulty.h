#pragma once
// STAND-IN for the reduce-difficulty rune, until the rune abilities are
// built. Contract kept: RuneLevel is 0, so the easy arrow never rises;
// ReduceDifficultyEffectReady is the pending flag the run director sets when
// it shrinks the next word and saves; ResetStatus(previousWordSize) clears
// it at the next round start; ButtonActivate() (the easy arrow) does nothing.
#include "powers/Rune.h"

namespace lex {

class RuneReduceDifficulty : public Rune {
public:
    int RuneLevel = 0;
    bool ReduceDifficultyEffectReady = false;

    void ResetStatus(int /*previousWordSize*/) { ReduceDifficultyEffectReady = false; }
    void ButtonActivate() {}
};

}  // namespace lex
