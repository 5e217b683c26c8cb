#pragma once
// STAND-IN for the rune manager, until the rune framework is built.
// Contract kept:
//   - DropRandomRune(), called when a found loot word breaks or an event
//     gives runes, logs and counts the drop (no rune piece moves);
//   - an event's calls: RandomRuneFromLoot() counts like a drop,
//     CancelSacPad() counts; GetRuneCount() is the sum of the runes' levels,
//     here one level for every rune dropped;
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
    void RandomRuneFromLoot() {
        ++_drops;
        Log::Info("A rune drops from an event's consolation");
    }
    void CancelSacPad() { ++_sacPadCancels; }
    int GetRuneCount() const { return _drops; }
    int SacPadCancels() const { return _sacPadCancels; }
    void EndActiveRunes() {}
    void CheckAllRuneLockedStatus() {}
    void IncludeLateGameRunes() { _lateGameRunes = true; }
    int Drops() const { return _drops; }
    bool LateGameRunes() const { return _lateGameRunes; }

private:
    int _drops = 0;
    int _sacPadCancels = 0;
    bool _lateGameRunes = false;
};

}  // namespace lex
