#pragma once
// STAND-IN for the reduce-goal rune, until the rune abilities are built.
// Contract kept: its lock sprite is re-checked when the round's goal is reached.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class RuneReduceThresh : public Rune {
public:
    RuneReduceThresh() {
        _runeName = RuneName::ReduceGoal;
        RuneLevelMax = 10;
        _blessingGain = 2;
        _sacCost = 1;
        IsEarlyGameRune = true;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
};

}  // namespace lex
