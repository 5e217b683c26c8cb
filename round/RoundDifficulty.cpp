/*
 * Feeds the saved run's current numbers into the RoundRules formulas and keeps results that the
 * director reads later. Level values, goal and base countdown hold what the last call computed, so
 * a changed run shows in them after the matching method runs again. SearchBounds is computed
 * afresh at each call.
 */
#include "round/RoundDifficulty.h"

#include <utility>

namespace lex {

// Holds the run by reference, so the run must outlive this object.
RoundDifficulty::RoundDifficulty(const SavedRun& run, std::vector<float> goalTable, std::vector<int> wordLimits)
    : _run(run),
      _goalTable(goalTable.empty() ? RoundRules::DefaultGoalTable() : std::move(goalTable)),
      _wordLimits(wordLimits.empty() ? RoundRules::DefaultWordLimits() : std::move(wordLimits)) {}

void RoundDifficulty::ApplyLevel() {
    _levelMax = RoundRules::DifficultyMax(_run.ExternalDifficulty);
    _baseDestabilization = RoundRules::BaseDestabilization(_run.InternalDifficulty);
}

RoundDifficulty::WordSize RoundDifficulty::NextWordSize(const std::function<int()>& pickOfSix) {
    if (_reduceNextWord) {
        // Cleared on use, so one request shortens one word.
        _reduceNextWord = false;
        return {RoundRules::ReducedWordSize(_run.PreviousWordSize), true};
    }
    // Difficulty 2 at level 3 gives the window 4, 5, 5, 5, 5, 5, so a pick of 0 means four
    // letters.
    const std::array<int, 6> window = RoundRules::WordSizeWindow(_run.ExternalDifficulty, _run.InternalDifficulty);
    return {window[static_cast<std::size_t>(pickOfSix())], false};
}

RoundRules::WordCountBounds RoundDifficulty::SearchBounds() const {
    return RoundRules::SearchBounds(_wordLimits, _run.ExternalDifficulty, _run.InternalDifficulty, _run.HallsCompleted);
}

RoundRules::RoundTime RoundDifficulty::RoundTime(int bigWordLetters, int hiddenWords, bool fasterCountdown) {
    _baseCountdown = RoundRules::RoundBaseCountdown(bigWordLetters, hiddenWords, _run.InternalDifficulty);
    return RoundRules::RoundCountdown(bigWordLetters, hiddenWords, _run.ExternalDifficulty, _run.InternalDifficulty,
                                      _run.HallsCompleted, fasterCountdown);
}

void RoundDifficulty::StartGoal(int level) {
    _goal = RoundRules::StartingGoal(_goalTable, level, _run.HallsCompleted);
    _lootThreshold = RoundRules::ScoreLootThreshold(_run.ExternalDifficulty, _run.HallsCompleted);
}

void RoundDifficulty::RaiseGoal(float percent) { _goal = RoundRules::ChangedGoal(_goal, percent); }

bool RoundDifficulty::LowerGoal(float percent) {
    if (_goal <= RoundRules::GOAL_MINIMUM) return false;
    // Clamped at 20: lowering 22 by 5 gives 20 and still returns true.
    _goal = RoundRules::ChangedGoal(_goal, -percent);
    return true;
}

int RoundDifficulty::CursedWordCount(int candidates) {
    const RoundRules::CursedWords cursed =
        RoundRules::CursedWordCount(candidates, _run.ExternalDifficulty, _run.InternalDifficulty, _run.HallsCompleted);
    // Level 10 after 20 halls gives a share of 0.3, so 45 candidates yield 13.
    _cursedWordChance = cursed.share;
    return cursed.count;
}

}  // namespace lex
