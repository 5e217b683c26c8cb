#pragma once
// STAND-IN for the curse manager, until the curses are built. Contract kept:
//   - UseActiveCurses() applies no curse and is done at once
//     (IsManagingCurses(), which the round start waits on, stays false);
//   - CinematicPlaying is always false (no curse cinematic);
//   - FillCurseMeter(), called by every unfound cursed word as it drops and by
//     an event's consolation, counts the fills and logs them (no meter);
//   - StopAllCurses() and UpdateCameraFX() do nothing.
// The high-stakes curse is its own stand-in (CurseHighStakes).
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lex {

class CurseManager : public Component {
public:
    bool CinematicPlaying = false;

    void UseActiveCurses();
    // While the curses of a round start are being applied.
    bool IsManagingCurses() const { return _managingCurses; }
    void FillCurseMeter() {
        ++_fills;
        Log::Info("The curse meter fills ({})", _fills);
    }
    void StopAllCurses() {}
    void UpdateCameraFX() {}
    int Fills() const { return _fills; }

private:
    int _fills = 0;
    bool _managingCurses = false;
};

}  // namespace lex
