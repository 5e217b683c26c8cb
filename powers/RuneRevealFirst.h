#pragma once
// STAND-IN for the reveal-first rune, until the rune abilities are built.
// Contract kept: RevealFX(charTransform) plays its effect at a letter slot a
// hidden word has just soft-revealed (here: counted).
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

namespace lex {

class Transform;

class RuneRevealFirst : public Rune {
public:
    RuneRevealFirst() {
        _runeName = RuneName::RevealFirst;
        RuneLevelMax = 30;
        _blessingGain = 6;
        _sacCost = 4;
        IsEarlyGameRune = true;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
    void RevealFX(Transform&) { ++_revealEffects; }
    int RevealEffects() const { return _revealEffects; }

private:
    int _revealEffects = 0;
};

}  // namespace lex
