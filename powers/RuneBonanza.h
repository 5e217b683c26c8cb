#pragma once
// STAND-IN for the bonanza rune, until the rune abilities are built.
// Contract kept: BonanzaReveal(numChars) is BonanzaReveal(numChars, 1, 3),
// called by a found bonanza word, and the three-argument form by every found
// word under the super-bonanza buff. Here the calls are only remembered.
// Its constants are the kind's; a drop adds one charge.
#include "powers/Rune.h"

#include <array>
#include <vector>

namespace lex {

class RuneBonanza : public Rune {
public:
    RuneBonanza() {
        _runeName = RuneName::Bonanza;
        RuneLevelMax = 10;
        _blessingGain = 2;
        _sacCost = 1;
        IsEarlyGameRune = true;
    }

    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
    void BonanzaReveal(int numChars) { BonanzaReveal(numChars, 1, 3); }
    void BonanzaReveal(int numChars, int minClamp, int maxClamp) { _calls.push_back({numChars, minClamp, maxClamp}); }

    const std::vector<std::array<int, 3>>& Calls() const { return _calls; }

private:
    std::vector<std::array<int, 3>> _calls;
};

}  // namespace lex
