/*
 * Converts plain words on the board into bonanza words and reveals letters when asked through
 * BonanzaReveal. A use passes AdvancedCheck, spends its charge, then runs ConvertRoutine over a
 * list of candidates fixed at that moment, with _busyConverting refusing another use until it
 * ends.
 */
#include "powers/RuneBonanza.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/BoardWord.h"
#include "powers/RuneBoard.h"
#include "powers/RuneBurst.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace lex {

namespace {

bool Plain(const BoardWord& word) {
    return !word.IsLootWord && !word.IsBonanzaWord && !word.IsCursedWord && !word.IsRevealed;
}

}  // namespace

RuneBonanza::RuneBonanza() {
    _runeName = RuneName::Bonanza;
    RuneLevelMax = 10;
    _blessingGain = 2;
    _sacCost = 1;
    IsEarlyGameRune = true;
}

// With r drawn from 0 to 1, about 15 in 100 drops give two charges.
int RuneBonanza::DropIncrement(float r) { return r > 0.85f ? 2 : 1; }

// Level 0 gives 0.4, level 5 gives 0.6 and the maximum of 10 gives 0.8.
float RuneBonanza::ChanceFor(int level) { return 0.4f + 0.04f * static_cast<float>(level); }

void RuneBonanza::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(Random::Range(0.0f, 1.0f));
    UpdateRuneEffectStrength();
    Rune::UpgradeRuneRandomly(up);
}

void RuneBonanza::UpdateRuneEffectStrength() { _convertChance = ChanceFor(RuneLevel); }

std::vector<BoardWord*> RuneBonanza::Candidates() const {
    std::vector<BoardWord*> candidates;
    if (const RuneBoard* board = RuneBoard::Of(*this)) {
        for (BoardWord* word : board->GetBoardWords()) {
            if (Plain(*word)) candidates.push_back(word);
        }
    }
    return candidates;
}

void RuneBonanza::AdvancedCheck() {
    if (_busyConverting) {
        Log::Info("Hold your horses, busy converting");
        FailCheck();
        return;
    }
    const std::vector<BoardWord*> candidates = Candidates();
    if (candidates.empty()) {
        Log::Info("No available candidates");
        FailCheck();
        return;
    }
    ActivateRune();  // the chance is the level's after this use
    _busyConverting = true;
    StartRoutine(ConvertRoutine(std::vector<Ref<BoardWord>>(candidates.begin(), candidates.end())));
    Log::Info("ability success!");
}

// A credit that starts high for a short list and grows by the chance with
// each word: a short list converts almost wholly, a long one at the chance.
Routine RuneBonanza::ConvertRoutine(std::vector<Ref<BoardWord>> candidates) {
    _busyConverting = true;
    LockSprite(true);
    // Copied so that a level change during the conversion does not alter it.
    const float p = _convertChance;
    // The list must not be empty, as size() - 1 would wrap; AdvancedCheck ensures this. At p =
    // 0.6, four words start at 3.2 and all convert if still plain, while twenty start at 0, so the
    // first has a 0.6 chance.
    float credit = std::max(5.0f - p * static_cast<float>(candidates.size() - 1), 0.0f);
    for (const Ref<BoardWord>& candidate : candidates) {
        credit += p;
        const float r = Random::Range(0.0f, 1.0f);
        BoardWord* word = candidate.Get();
        // A word found (or cursed) meanwhile is passed over.
        if (credit > r && word && Plain(*word)) {
            word->MakeBonanzaWord();
            credit -= 1.0f;
        }
        co_await WaitSeconds{CONVERT_GAP};
    }
    // Rechecks the candidates, so the overlay stays on if no plain word remains.
    LockSpriteCheck();
    _busyConverting = false;
}

void RuneBonanza::BonanzaReveal(int numChars, int minClamp, int maxClamp) {
    // With clamps 1 and 3, a word of 3 letters reveals 1, of 5 reveals 2 and of 8 reveals 3.
    const int k = std::clamp(numChars - 3, minClamp, maxClamp);
    if (k <= 0) return;
    const RuneBoard* board = RuneBoard::Of(*this);
    std::vector<Ref<BoardLetter>> letters = board ? board->UnrevealedLetters() : std::vector<Ref<BoardLetter>>{};
    if (letters.empty()) return;
    for (int i = 0; i < k; ++i) {
        BoardLetter* letter = nullptr;
        while (!letters.empty() && !letter) letter = RuneBoard::TakeRandom(letters).Get();
        // The list ran out, as dead references are discarded while drawing.
        if (!letter) {
            Log::Info("Phew, dodged a bullet there...");
            continue;
        }
        RuneBurst::OnLetter(scene(), _effects.bonanzaFX, letter->transform());
        letter->SoftReveal();
    }
}

void RuneBonanza::LockSpriteCheck() {
    if (RuneUnlocked && Candidates().empty()) {
        LockSprite(true);
        return;
    }
    Rune::LockSpriteCheck();
}

std::string RuneBonanza::Description() const {
    return fmt::format("Turns plain words into bonanza words ({}% each); found, they show letters.",
                       static_cast<int>(std::lround(_convertChance * 100.0f)));
}

}  // namespace lex
