#pragma once
// STAND-IN for the reveal-random rune, until the rune abilities are built.
// Contract kept: the board locks its sprite when every word is soft-revealed.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class RuneReveal : public Rune {
public:
    RuneReveal() {
        _runeName = RuneName::RevealRandom;
        RuneLevelMax = 15;
        _blessingGain = 3;
        _sacCost = 2;
        IsEarlyGameRune = true;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
};

}  // namespace lex
