#pragma once
// STAND-IN for the extend-time rune, until the rune abilities are built.
// Contract kept: AuraOff() (when a freeze of the countdown ends) puts out
// the rune's aura.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class RuneExtendTime : public Rune {
public:
    RuneExtendTime() {
        _runeName = RuneName::ExtendTime;
        RuneLevelMax = 10;
        _blessingGain = 2;
        _sacCost = 1;
        IsEarlyGameRune = true;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
    void AuraOff() { SetAura(false); }
    bool AuraIsOn() const { return AuraOn(); }
};

}  // namespace lex
