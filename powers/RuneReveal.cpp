/*
 * A use starts a routine that shows letters one at a time, picked at random from the hidden ones
 * on the board. BusyRevealing keeps AdvancedCheck from starting a second run while one is under
 * way, and the routine locks the sprite at its start and checks it again at its end. The number of
 * letters comes from the level and is refreshed after each drop.
 */
#include "powers/RuneReveal.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/RuneBoard.h"
#include "powers/RuneBurst.h"

#include <algorithm>
#include <fmt/format.h>

namespace lex {

RuneReveal::RuneReveal() {
    _runeName = RuneName::RevealRandom;
    RuneLevelMax = 15;
    _blessingGain = 3;
    _sacCost = 2;
    IsEarlyGameRune = true;
}

int RuneReveal::DropIncrement(float r) { return r > 0.66f ? 2 : 1; }

// Two levels buy one more letter, as the half is cut off: level 1 adds 0 to the base, level 5 adds
// 2.
int RuneReveal::LettersFor(int level, int baseLetters) { return baseLetters + static_cast<int>(0.5f * static_cast<float>(level)); }

void RuneReveal::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(Random::Range(0.0f, 1.0f));
    Rune::UpgradeRuneRandomly(up);
    // After the clamp, unlike the other kinds.
    UpdateRuneEffectStrength();
}

void RuneReveal::UpdateRuneEffectStrength() { _lettersRevealed = LettersFor(RuneLevel, _baseLettersRevealed); }

bool RuneReveal::AnyLetterHidden() const {
    const RuneBoard* board = RuneBoard::Of(*this);
    return board && board->AnyLetterHidden();
}

void RuneReveal::AdvancedCheck() {
    if (BusyRevealing) {
        FailCheck();
        return;
    }
    if (!AnyLetterHidden()) {
        Log::Info("Everything is revealed");
        FailCheck();
        return;
    }
    PartialRevealMain(_lettersRevealed);  // the strength before this use
    ActivateRune();
}

void RuneReveal::PartialRevealMain(int numLetters) {
    // Flagged at once, so a second call in the same frame waits its turn.
    BusyRevealing = true;
    StartRoutine(RevealRoutine(numLetters));
}

Routine RuneReveal::RevealRoutine(int numLetters) {
    BusyRevealing = true;
    LockSprite(true);
    std::vector<Ref<BoardLetter>> letters;
    if (const RuneBoard* board = RuneBoard::Of(*this)) letters = board->UnrevealedLetters();
    // The list above is taken once, so its letters may be shown by other means during the waits. A
    // skipped one leaves owed as it is, so the loop relies on TakeRandom to shorten the list.
    int owed = numLetters;
    while (!letters.empty() && owed > 0) {
        BoardLetter* letter = RuneBoard::TakeRandom(letters).Get();
        // Found or shown meanwhile (its word was guessed): it costs nothing.
        if (!letter || letter->IsRevealed) continue;
        letter->SoftReveal();
        RuneBurst::OnLetter(scene(), _effects.revealFX, letter->transform());
        --owed;
        // Waits at least two frames' worth of time: at 0.1 s a frame the gap is 0.2 s or
        // REVEAL_TIME, whichever is longer.
        co_await WaitSeconds{std::max(2.0f * Time::DeltaTime(), REVEAL_TIME)};
    }
    LockSpriteCheck();
    BusyRevealing = false;
}

void RuneReveal::LockSpriteCheck() {
    if (RuneUnlocked && !AnyLetterHidden()) {
        LockSprite(true);
        return;
    }
    Rune::LockSpriteCheck();
}

std::string RuneReveal::Description() const {
    return fmt::format("Shows {} random letters across the board.", _lettersRevealed);
}

}  // namespace lex
