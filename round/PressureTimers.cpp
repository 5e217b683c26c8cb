/*
 * Sets the hint countdown and lengthens the destabilizer's from the run's difficulty and finished
 * halls.
 */
#include "round/PressureTimers.h"

#include "round/RoundRules.h"

namespace lex {

void PressureTimers::ExtendDestabilization() {
    _destabilization += RoundRules::DestabilizationExtension(_run.ExternalDifficulty);
}

void PressureTimers::StartHints() {
    _hintsThisRound = 0;
    _hintCountdown = RoundRules::HintCountdown(true, _run.HallsCompleted);
}

// Due at zero or below; after 4 halls the restart is 8 + 2 = 10 seconds, without the start-up
// grace.
int PressureTimers::TakeDueHint() {
    if (_hintCountdown > 0.0f) return 0;
    _hintCountdown = RoundRules::HintCountdown(false, _run.HallsCompleted);
    return ++_hintsThisRound;
}

void PressureTimers::ExtendHintTime(bool startUp, bool solved) {
    if (solved) _hintsThisRound = 0;
    _hintCountdown = RoundRules::HintCountdown(startUp, _run.HallsCompleted);
}

}  // namespace lex
