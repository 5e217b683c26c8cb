#include "round/GameManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace lex {

void GameManager::MaxScore(int score) { _roundMaxScore += score; }

void GameManager::Score(int scoreToAdd, int gold) {
    _roundScore += scoreToAdd;
    _roundGold += gold;
}

void GameManager::LoseLife() { ++_livesLost; }

void GameManager::RevealedDeadEndGame(HiddenWord&) { ++_deadWordsRevealed; }

void GameManager::ExtendDestabilization() { ++_destabilizationExtensions; }

void GameManager::ExtendHintTime(bool, bool) { ++_hintExtensions; }

void GameManager::EndRoundAllRevealed() {
    ++_allRevealedCount;
    Log::Info("Every word of the board is found");
}

int GameManager::GetCursedWordCount(int candidates) {
    float share = 0.0f;
    int minimum = 0;
    if (InternalDifficulty > CURSE_DIFF_CUTOFF || ExternalDifficulty == 3) {
        share = std::clamp(static_cast<float>(InternalDifficulty) / 50.0f + 0.005f * static_cast<float>(_hallsCompleted),
                           0.0f, 1.0f);
        minimum = 1;
    }
    _cursedWordChance = share;
    return std::max(minimum, static_cast<int>(share * static_cast<float>(candidates)));
}

void GameManager::ResetRound() {
    _roundMaxScore = 0;
    _roundScore = 0;
    _roundGold = 0;
}

}  // namespace lex
