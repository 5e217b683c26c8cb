#pragma once
// How hard the run's rounds are: the level's ceiling, the size and word-count
// bounds of the next big word, the round's time, the goal and the loot
// threshold, and the share of cursed words. RoundRules has the formulas; this
// keeps what the director reads during a round and takes the run's
// difficulty, level and rounds played from the run's saved state.
#include "persistence/SavedRun.h"
#include "round/RoundRules.h"

#include <functional>
#include <vector>

namespace lex {

class RoundDifficulty {
public:
    // Empty tables stand for the shipped ones.
    RoundDifficulty(const SavedRun& run, std::vector<float> goalTable, std::vector<int> wordLimits);

    // The ceiling of the level and the destabilizer's base time, for the
    // run's difficulty and current level.
    void ApplyLevel();
    int LevelMax() const { return _levelMax; }
    float BaseDestabilization() const { return _baseDestabilization; }

    // The reduce-difficulty rune asks for a shorter big word at the next search.
    void ReduceNextWord(bool reduce = true) { _reduceNextWord = reduce; }
    bool ReduceNextWordPending() const { return _reduceNextWord; }
    struct WordSize {
        int letters;
        bool reduced;  // the pending reduction was used up
    };
    // One letter shorter than the last big word when a reduction is pending;
    // otherwise the window's entry at pickOfSix() (0 to 5), which is drawn
    // only then.
    WordSize NextWordSize(const std::function<int()>& pickOfSix);
    RoundRules::WordCountBounds SearchBounds() const;

    // The round's time for its big word and board.
    RoundRules::RoundTime RoundTime(int bigWordLetters, int hiddenWords, bool fasterCountdown);
    int BaseCountdown() const { return _baseCountdown; }

    // The round's starting goal (percent of its maximum score) at the given
    // level, and the score per loot drop.
    void StartGoal(int level);
    float Goal() const { return _goal; }
    int LootThreshold() const { return _lootThreshold; }
    void RaiseGoal(float percent);
    // False, and the goal unchanged, when it is already at the minimum.
    bool LowerGoal(float percent);

    // Words to curse among the candidates; the share is kept.
    int CursedWordCount(int candidates);
    float CursedWordChance() const { return _cursedWordChance; }

private:
    const SavedRun& _run;
    std::vector<float> _goalTable;
    std::vector<int> _wordLimits;
    int _levelMax = 14;
    float _baseDestabilization = 39.0f;
    bool _reduceNextWord = false;
    int _baseCountdown = 0;
    float _goal = 0.0f;
    int _lootThreshold = 0;
    float _cursedWordChance = 0.0f;
};

}  // namespace lex
