#pragma once
// STAND-IN for the bonanza rune, until the rune abilities are built.
// Contract kept: it is a Rune; BonanzaReveal(numChars) is
// BonanzaReveal(numChars, 1, 3), called by a found bonanza word, and the
// three-argument form by every found word under the super-bonanza buff. Here
// the calls are only remembered; the letters they would reveal are not.
#include "powers/Rune.h"

#include <array>
#include <vector>

namespace lex {

class RuneBonanza : public Rune {
public:
    void BonanzaReveal(int numChars) { BonanzaReveal(numChars, 1, 3); }
    void BonanzaReveal(int numChars, int minClamp, int maxClamp) { _calls.push_back({numChars, minClamp, maxClamp}); }

    const std::vector<std::array<int, 3>>& Calls() const { return _calls; }

private:
    std::vector<std::array<int, 3>> _calls;
};

}  // namespace lex
