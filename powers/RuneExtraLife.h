#pragma once
// STAND-IN for the extra-life rune, until the rune abilities are built.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class RuneExtraLife : public Rune {
public:
    RuneExtraLife() {
        _runeName = RuneName::ExtraLife;
        RuneLevelMax = 5;
        _blessingGain = 1;
        _sacCost = 1;
        IsEarlyGameRune = false;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
};

}  // namespace lex
