#pragma once
// The two clocks that press on a round while it is played: the destabilizer,
// which shakes a word loose each time it runs out, and, on Easy, the hint
// timer, whose hints show one more letter each until a word is found. Every
// correct guess pushes both back. The director's routines count them down
// frame by frame and act when they run out; the run's difficulty and rounds
// played come from the run's saved state.
#include "persistence/SavedRun.h"

namespace lex {

class PressureTimers {
public:
    explicit PressureTimers(const SavedRun& run) : _run(run) {}

    // A new destabilizer countdown: the base time times the draw (0.8 to 1.1).
    void StartDestabilizer(float baseSeconds, float draw) { _destabilization = baseSeconds * draw; }
    bool DestabilizerRunning() const { return _destabilization > 0.0f; }
    void CountDestabilizer(float seconds) { _destabilization -= seconds; }
    // The push a correct guess gives: 4.5 - 0.5 per step of difficulty.
    void ExtendDestabilization();
    void ExtendDestabilization(float seconds) { _destabilization += seconds; }
    float Destabilization() const { return _destabilization; }

    // The round's first hint comes after the start-up grace.
    void StartHints();
    void CountHints(float seconds) { _hintCountdown -= seconds; }
    // When the hint time is up: the letters the hint shows (one more than the
    // last), with the countdown started again; else 0.
    int TakeDueHint();
    // A correct guess (solved) starts the hints again from one letter.
    void ExtendHintTime(bool startUp, bool solved);
    float HintCountdown() const { return _hintCountdown; }
    int HintsThisRound() const { return _hintsThisRound; }

private:
    const SavedRun& _run;
    float _destabilization = 0.0f;
    float _hintCountdown = 0.0f;
    int _hintsThisRound = 0;
};

}  // namespace lex
