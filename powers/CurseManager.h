#pragma once
// STAND-IN for the curse manager, until the curses are built. Contract kept:
//   - UseActiveCurses() applies no curse and is done at once
//     (IsManagingCurses(), which the round start waits on, stays false);
//   - CinematicPlaying is always false (no curse cinematic);
//   - FillCurseMeter(), called by every unfound cursed word as it drops and by
//     an event's consolation, counts the fills and logs them (no meter on
//     the desk, and no curse comes of them);
//   - GetCurseMeter() is the marks filled and not yet removed (at most
//     eight); RemoveCurseFill(value), the curse breaker's, takes marks off;
//   - StopAllCurses() and UpdateCameraFX() do nothing.
// The high-stakes curse is its own stand-in (CurseHighStakes).
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace lex {

class CurseManager : public Component {
public:
    bool CinematicPlaying = false;

    void UseActiveCurses();
    // While the curses of a round start are being applied.
    bool IsManagingCurses() const { return _managingCurses; }
    static constexpr int METER_MAX = 8;

    void FillCurseMeter() {
        ++_fills;
        _meter = std::min(_meter + 1, METER_MAX);
        Log::Info("The curse meter fills ({})", _fills);
    }
    void RemoveCurseFill(int value) {
        if (_meter <= 0) return;
        _meter = std::clamp(_meter - value, 0, METER_MAX);
        Log::Info("Curse marks removed, the meter is at {}", _meter);
    }
    int GetCurseMeter() const { return _meter; }
    void StopAllCurses() {}
    void UpdateCameraFX() {}
    int Fills() const { return _fills; }

private:
    int _fills = 0;
    int _meter = 0;
    bool _managingCurses = false;
};

}  // namespace lex
