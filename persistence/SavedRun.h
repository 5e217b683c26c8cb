#pragma once
// The part of the saved-run record that the run director keeps while it
// plays: difficulty, lives, gold, time, luck, escape keys, skill coins, the
// challenge and the per-cell victory record. The director holds one of these
// as its live state and the saved-run record is built on it, so each field is
// declared once and saving or loading copies the whole part at once.
//
// Beside each counter stands the range a run really reaches; a loaded value
// outside it is brought back in (RunRanges), and the counters that grow while
// playing stop at their top instead of wrapping. The tops are far beyond any
// run and far below the int limits, so sums of a few counters stay safe.
#include <cstddef>
#include <vector>

namespace lex {

// Inclusive bounds of a saved value.
template <class T>
struct ValueRange {
    T min;
    T max;
};

// What a cell of the victory record holds besides its loot.
enum class VictoryProperty { EventType, LevelStatus, NextCellDirection };

struct SavedRun {
    static constexpr std::size_t SKILL_COIN_COUNT = 3;
    // Level statuses of a cell in the victory record.
    static constexpr int LEVEL_GOAL_MET = 1;
    static constexpr int LEVEL_ALL_FOUND = 2;
    // Counts of things that happen a few times a hall.
    static constexpr int RUN_COUNT_MAX = 1'000'000;
    static constexpr ValueRange<int> COUNT_RANGE{0, RUN_COUNT_MAX};

    bool PlayIntro = true;
    bool HardCore = false;
    int Lives = 3;
    // 1 to 3 while the run goes on; 0 once it is lost.
    static constexpr ValueRange<int> LIVES_RANGE{0, 3};
    int ExternalDifficulty = 1;
    static constexpr ValueRange<int> EXTERNAL_DIFFICULTY_RANGE{1, 3};
    int InternalDifficulty = 1;
    static constexpr ValueRange<int> INTERNAL_DIFFICULTY_RANGE{1, 20};  // the hardest difficulty's top level
    int LuckyCounter = 0;
    static constexpr ValueRange<int> LUCKY_COUNTER_RANGE = COUNT_RANGE;
    int HallsCompleted = 0;
    static constexpr ValueRange<int> HALLS_RANGE = COUNT_RANGE;
    int GoldCount = 0;
    static constexpr ValueRange<int> GOLD_RANGE{0, 1'000'000'000};
    float GameTime = 0.0f;
    static constexpr ValueRange<float> GAME_TIME_RANGE{0.0f, 1.0e8f};  // seconds: over three years of play
    bool ReduceDifficultyActive = false;
    int PreviousWordSize = 4;
    static constexpr ValueRange<int> WORD_SIZE_RANGE{4, 7};  // a big word's letters
    bool EscapeAvaible = false;
    bool WellEKAvailable = false;
    bool ShopEKAvailable = false;
    bool TreasureEKAvailable = false;
    bool ReadyToEscape = false;
    bool PlayerIsWellVirgin = true;
    bool PlayCredits = false;
    bool LoadToVictoryScreen = false;
    std::vector<int> VictoryCellDirections;
    std::vector<int> VictoryEventIndexes;
    std::vector<int> VictoryLevelStatuses;
    static constexpr ValueRange<int> LEVEL_STATUS_RANGE{0, 2};  // not met, goal met, all found
    std::vector<int> VictoryLootIndexes;
    int AllClearCount = 0;
    static constexpr ValueRange<int> ALL_CLEAR_RANGE = COUNT_RANGE;
    bool SkippedFirstEscapeDoor = false;
    std::vector<bool> SkillCoins = std::vector<bool>(SKILL_COIN_COUNT, false);
    bool ProfessionalStatus = true;

    bool operator==(const SavedRun&) const = default;
};

}  // namespace lex
