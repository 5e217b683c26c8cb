#pragma once
// STAND-IN for the curse-breaker rune, until the rune abilities are built.
// Contract kept: the hidden words call its LockSpriteCheck() after their
// reveals and when a word destabilizes.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class RuneCurseBreaker : public Rune {
public:
    RuneCurseBreaker() {
        _runeName = RuneName::CurseBreak;
        RuneLevelMax = 10;
        _blessingGain = 2;
        _sacCost = 1;
        IsEarlyGameRune = false;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
};

}  // namespace lex
