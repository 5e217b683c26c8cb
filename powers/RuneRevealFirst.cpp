/*
 * Using this rune takes two steps. AdvancedCheck activates it and opens the candidate words for
 * the player's pick, then RevealFX closes the use when a letter is shown. In between,
 * _alreadyActive refuses a second use while the aura is on and the sprite locked. AdvancedCheck
 * and LockSpriteCheck share AnyCandidate, so a board with nothing left to show keeps the rune
 * shut.
 */
#include "powers/RuneRevealFirst.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/BoardWord.h"
#include "powers/RuneBoard.h"
#include "powers/RuneBurst.h"

namespace lex {

namespace {

// A word the player may pick: still on the board with a letter to show.
bool Candidate(const BoardWord& word) { return !word.IsFullySoftRevealed && !word.IsRevealed; }

}  // namespace

RuneRevealFirst::RuneRevealFirst() {
    _runeName = RuneName::RevealFirst;
    RuneLevelMax = 30;
    _blessingGain = 6;
    _sacCost = 4;
    IsEarlyGameRune = true;
}

int RuneRevealFirst::DropIncrement(float r) {
    // Splits 0 to 1 into near thirds: 0.2 gives 1 charge, 0.5 gives 2 and 0.9 gives 3.
    if (r > 0.66f) return 3;
    if (r > 0.33f) return 2;
    return 1;
}

void RuneRevealFirst::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(Random::Range(0.0f, 1.0f));
    Rune::UpgradeRuneRandomly(up);
}

bool RuneRevealFirst::AnyCandidate() const {
    const RuneBoard* board = RuneBoard::Of(*this);
    if (!board) return false;
    for (const BoardWord* word : board->GetBoardWords()) {
        if (Candidate(*word)) return true;
    }
    return false;
}

void RuneRevealFirst::AdvancedCheck() {
    if (_alreadyActive) {
        Log::Info("Already looking for letter to reveal");
        FailCheck();
        return;
    }
    RuneBoard* board = RuneBoard::Of(*this);
    if (!board || !AnyCandidate()) {
        Log::Info("It's all revealed already");
        FailCheck();
        return;
    }
    ActivateRune();
    _alreadyActive = true;
    SetAura(true);
    LockSprite(true);
    board->SetRevealActive(true);
    for (BoardWord* word : board->GetBoardWords()) {
        if (Candidate(*word)) word->RevealFirstActivate();
    }
}

void RuneRevealFirst::RevealFX(Transform& charTransform) {
    // Counts buff reveals too, as it comes before the check of _alreadyActive.
    ++_revealEffects;
    RuneBurst::OnLetter(scene(), _effects.revealFX, charTransform, _colorMain);
    // A buff may reveal a first letter without the rune having been used.
    if (_alreadyActive) SetAura(false);
    LockSpriteCheck();
    _alreadyActive = false;
}

void RuneRevealFirst::RoundEndCancel() {
    Rune::RoundEndCancel();
    // Words may still be waiting for a pick when the round ends, so the board leaves its reveal
    // mode here.
    if (RuneBoard* board = RuneBoard::Of(*this)) board->SetRevealActive(false);
}

void RuneRevealFirst::LockSpriteCheck() {
    if (RuneUnlocked && !AnyCandidate()) {
        LockSprite(true);
        return;
    }
    Rune::LockSpriteCheck();
}

std::string RuneRevealFirst::Description() const {
    return "Pick a word and its next hidden letter shows.";
}

}  // namespace lex
