#pragma once
// The part of the saved-run record that the run director keeps while it
// plays: difficulty, lives, gold, time, luck, escape keys, skill coins, the
// challenge and the per-cell victory record. The director holds one of these
// as its live state and the saved-run record is built on it, so each field is
// declared once and saving or loading copies the whole part at once.
#include <cstddef>
#include <vector>

namespace lex {

// What a cell of the victory record holds besides its loot.
enum class VictoryProperty { EventType, LevelStatus, NextCellDirection };

struct SavedRun {
    static constexpr std::size_t SKILL_COIN_COUNT = 3;
    // Level statuses of a cell in the victory record.
    static constexpr int LEVEL_GOAL_MET = 1;
    static constexpr int LEVEL_ALL_FOUND = 2;

    bool PlayIntro = true;
    bool HardCore = false;
    int Lives = 3;
    int ExternalDifficulty = 1;
    int InternalDifficulty = 1;
    int LuckyCounter = 0;
    int HallsCompleted = 0;
    int GoldCount = 0;
    float GameTime = 0.0f;
    bool ReduceDifficultyActive = false;
    int PreviousWordSize = 4;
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
    std::vector<int> VictoryLootIndexes;
    int AllClearCount = 0;
    bool SkippedFirstEscapeDoor = false;
    std::vector<bool> SkillCoins = std::vector<bool>(SKILL_COIN_COUNT, false);
    bool ProfessionalStatus = true;

    bool operator==(const SavedRun&) const = default;
};

}  // namespace lex
