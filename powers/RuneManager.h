#pragma once
// STAND-IN for the rune manager, until the rune framework is built.
// Contract kept:
//   - DropRandomRune(), called when a found loot word breaks, logs and counts
//     the drop (no rune piece moves);
//   - the round's calls do nothing beyond remembering what they were told:
//     EndActiveRunes(), CheckAllRuneLockedStatus(), IncludeLateGameRunes()
//     and the flag DisableRunesOutofGamePlay (set while no round is played).
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lex {

class RuneManager : public Component {
public:
    bool DisableRunesOutofGamePlay = true;

    void DropRandomRune() {
        ++_drops;
        Log::Info("A rune drops from a loot word");
    }
    void EndActiveRunes() {}
    void CheckAllRuneLockedStatus() {}
    void IncludeLateGameRunes() { _lateGameRunes = true; }
    int Drops() const { return _drops; }
    bool LateGameRunes() const { return _lateGameRunes; }

private:
    int _drops = 0;
    bool _lateGameRunes = false;
};

}  // namespace lex
