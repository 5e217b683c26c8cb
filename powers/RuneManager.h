#pragma once
// STAND-IN for the rune manager, until the rune framework is built.
// Contract kept:
//   - DropRandomRune(), called when a found loot word breaks or an event
//     gives runes, logs and counts the drop (no rune piece moves);
//   - an event's calls: CancelSacPad() counts; GetRuneCount() is the sum of
//     the runes' levels, here one level for every rune dropped or taken;
//   - the round's calls do nothing beyond remembering what they were told:
//     EndActiveRunes(), CheckAllRuneLockedStatus(), IncludeLateGameRunes()
//     and the flag DisableRunesOutofGamePlay (set while no round is played);
//   - the loot's rune items are recorded: RandomRuneFromLoot() counts a rune
//     taken, BlessEvent(item) counts a blessing begun and stands for the
//     player's choice at once, so ConfirmBlessing() answers true after it
//     and, as the real choice does, lets the player leave the item's cell;
//     CheckDropTableCount() says every rune can still grow;
//   - the runeless curse's DisallowRunes(b) and ResetDisallowRunes() only
//     remember whether runes are disallowed.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "powers/LootEventCell.h"
#include "powers/SimpleLootBehavior.h"

namespace lex {

class RuneManager : public Component {
public:
    bool DisableRunesOutofGamePlay = true;
    // A blessing's rune is being chosen (never, until the runes are built).
    bool BlessEventBusy = false;

    void DropRandomRune() {
        ++_drops;
        Log::Info("A rune drops from a loot word");
    }
    static constexpr int RUNE_KINDS = 8;

    // A rune taken from loot, or an event's consolation.
    void RandomRuneFromLoot() {
        ++_lootRunes;
        Log::Info("A rune is taken from loot");
    }
    void CancelSacPad() { ++_sacPadCancels; }
    void BlessEvent(SimpleLootBehavior& item) {
        ++_blessings;
        _blessingChosen = true;
        _blessingCell = item.EventHandler();
        Log::Info("A blessing waits for its rune");
    }
    bool ConfirmBlessing() {
        const bool chosen = _blessingChosen;
        _blessingChosen = false;
        // The cell's items go with the cell, and the chosen blessing goes with
        // this call, so the cell is still there.
        if (chosen && _blessingCell) _blessingCell->SetBusy(false);
        _blessingCell = nullptr;
        return chosen;
    }
    int CheckDropTableCount() const { return RUNE_KINDS; }
    int GetRuneCount() const { return _drops + _lootRunes; }
    int SacPadCancels() const { return _sacPadCancels; }
    void EndActiveRunes() {}
    void CheckAllRuneLockedStatus() {}
    void IncludeLateGameRunes() { _lateGameRunes = true; }
    // The runeless curse: true disables a fresh choice of runes, false frees them.
    void DisallowRunes(bool b) {
        ResetDisallowRunes();
        _runesDisallowed = b;
    }
    void ResetDisallowRunes() { _runesDisallowed = false; }
    bool RunesDisallowed() const { return _runesDisallowed; }
    int Drops() const { return _drops; }
    int LootRunes() const { return _lootRunes; }
    int Blessings() const { return _blessings; }
    bool LateGameRunes() const { return _lateGameRunes; }

private:
    int _drops = 0;
    int _sacPadCancels = 0;
    int _lootRunes = 0;
    int _blessings = 0;
    bool _blessingChosen = false;
    LootEventCell* _blessingCell = nullptr;
    bool _lateGameRunes = false;
    bool _runesDisallowed = false;
};

}  // namespace lex
