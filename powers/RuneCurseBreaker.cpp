/*
 * Turns one use into a number of iterations, set by the rune's level, that are spent first on the
 * curse meter and then on cursed words of the board. AdvancedCheck refuses when neither holds a
 * curse; otherwise it activates the rune and hands the strength to CurseBreakerMain. The word part
 * runs as a routine, with the sprite locked until it ends.
 */
#include "powers/RuneCurseBreaker.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/BoardWord.h"
#include "powers/CurseManager.h"
#include "powers/RuneBoard.h"
#include "powers/RuneBonanza.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace lex {

RuneCurseBreaker::RuneCurseBreaker() {
    _runeName = RuneName::CurseBreak;
    RuneLevelMax = 10;
    _blessingGain = 2;
    _sacCost = 1;
    IsEarlyGameRune = false;
}

void RuneCurseBreaker::Awake() {
    Rune::Awake();
    _cm = FindObjectOfType<CurseManager>(true);
}

// The bound itself still gives one charge: 0.85 adds 1, 0.9 adds 2.
int RuneCurseBreaker::DropIncrement(float r) { return r > 0.85f ? 2 : 1; }

// Integer division, so the strength rises at every third level: levels 0 to 2 give 4, level 3
// gives 5, level 10 gives 7.
int RuneCurseBreaker::IterationsFor(int level) { return 4 + level / 3; }

void RuneCurseBreaker::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(Random::Range(0.0f, 1.0f));
    UpdateRuneEffectStrength();
    Rune::UpgradeRuneRandomly(up);
}

void RuneCurseBreaker::UpgradeRuneTutorial() {
    if (!RuneUnlocked) UpgradeRuneRandomly(true);
}

void RuneCurseBreaker::UpdateRuneEffectStrength() { _iterations = IterationsFor(RuneLevel); }

int RuneCurseBreaker::CurseMeter() const {
    const CurseManager* curses = _cm ? _cm.Get() : FindObjectOfType<CurseManager>(true);
    return curses ? curses->GetCurseMeter() : 0;
}

// A scene without a board or a curse manager counts as having nothing to lift.
bool RuneCurseBreaker::NothingCursed() const {
    const RuneBoard* board = RuneBoard::Of(*this);
    return CurseMeter() <= 0 && (!board || board->GetNumberCurseWords() == 0);
}

void RuneCurseBreaker::AdvancedCheck() {
    if (NothingCursed()) {
        FailCheck();
        return;
    }
    ActivateRune();
    CurseBreakerMain(_iterations);  // the strength after this use
}

// With 6 iterations and a meter of 4, the meter loses 4 and the routine gets the other 2; a meter
// of 6 or more leaves no work for the routine.
void RuneCurseBreaker::CurseBreakerMain(int iterations) {
    if (!_cm) _cm = FindObjectOfType<CurseManager>(true);
    const int fromMeter = std::min(iterations, CurseMeter());
    if (CurseManager* curses = _cm.Get()) curses->RemoveCurseFill(fromMeter);
    if (iterations - fromMeter > 0) StartRoutine(LiftCursesRoutine(iterations - fromMeter));
}

Routine RuneCurseBreaker::LiftCursesRoutine(int iterations) {
    LockSprite(true);
    // Held as Ref, since the routine waits between words and looks each one up again when its turn
    // comes.
    std::vector<Ref<BoardWord>> cursed;
    if (const RuneBoard* board = RuneBoard::Of(*this)) {
        for (BoardWord* word : board->CursedWords()) cursed.emplace_back(word);
    }
    if (cursed.empty()) {
        LockSpriteCheck();
        co_return;
    }
    BusyRemovingCurses = true;
    const int n = static_cast<int>(cursed.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) order[static_cast<std::size_t>(j)] = j;
    // Swapping keeps every index in the list exactly once, so no word is picked twice.
    for (int j = 0; j < n; ++j) std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(Random::Range(0, n))]);
    for (int i = 0; i < WORDS_PER_ITERATION * iterations && i < n; ++i) {
        if (BoardWord* word = cursed[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].Get()) word->RemoveCurseOrDumDum();
        co_await WaitSeconds{LIFT_GAP};
    }
    BusyRemovingCurses = false;
    LockSpriteCheck();
}

// Unlocked but with nothing to lift, the rune stays locked; otherwise the base rule decides.
void RuneCurseBreaker::LockSpriteCheck() {
    RuneBonanza* bonanza = _effects.bonanzaRune ? _effects.bonanzaRune.Get() : FindObjectOfType<RuneBonanza>(true);
    if (bonanza) bonanza->LockSpriteCheck();
    if (RuneUnlocked && NothingCursed()) {
        LockSprite(true);
        return;
    }
    Rune::LockSpriteCheck();
}

std::string RuneCurseBreaker::Description() const {
    return fmt::format("Clears up to {} curse marks; each left over lifts the curse from two words.", _iterations);
}

}  // namespace lex
