#pragma once
// STAND-IN for the reduce-difficulty rune, until the rune abilities are
// built. Contract kept: ReduceDifficultyEffectReady is the pending flag the
// run director sets when it shrinks the next word and saves;
// ResetStatus(previousWordSize) clears it at the next round start;
// ButtonActivate() (the easy arrow) does nothing yet.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class RuneReduceDifficulty : public Rune {
public:
    RuneReduceDifficulty() {
        _runeName = RuneName::ReduceDiff;
        RuneLevelMax = 10;
        _blessingGain = 1;
        _sacCost = 1;
        IsEarlyGameRune = false;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
    bool ReduceDifficultyEffectReady = false;

    void ResetStatus(int /*previousWordSize*/) { ReduceDifficultyEffectReady = false; }
    void ButtonActivate() {}
};

}  // namespace lex
