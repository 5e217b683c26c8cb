#pragma once
// The saved-run record: the current run and the few values that outlast runs
// (name, bests, reward gems, tutorial pages). A fresh record is the state of a
// game that has never been saved. The run director's fields come from
// SavedRun; the others are declared here. VisitFields lists every field with
// its name in the order of the members in the saved-run file.
#include "persistence/SavedRun.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lex {

struct GameData : SavedRun {
    // Lengths of the arrays that a fresh record already fills.
    static constexpr std::size_t RUNE_COUNT = 8;
    static constexpr std::size_t PERMA_BUFF_SLOTS = 8;
    static constexpr std::size_t DECO_FOUR_BAG_SIZE = 250;
    static constexpr std::size_t REWARD_COUNT = 21;
    static constexpr std::size_t DIFFICULTY_COUNT = 3;

    bool IsEmptyGameFile = true;
    std::string Username;
    std::vector<int> CurseSimple;
    static constexpr ValueRange<int> CURSE_CHARGES_RANGE{0, 3};  // rounds a curse still strikes
    int CurseMeterLevel = 0;
    static constexpr ValueRange<int> CURSE_METER_RANGE{0, 7};  // the eighth mark empties the meter
    std::vector<int> RuneSimple;  // charges: COUNT_RANGE
    std::vector<bool> UnlockedRunes = std::vector<bool>(RUNE_COUNT, false);
    // RunesDroppedAllDay to CoinsSpawnedAllDay, and the coins and chests
    // totals below: COUNT_RANGE.
    int RunesDroppedAllDay = 0;
    int CoinCount = 0;
    int KeyCount = 0;
    int CoinsSpawnedAllDay = 0;
    std::vector<bool> PermaBuffArray = std::vector<bool>(PERMA_BUFF_SLOTS, false);
    bool WellEKFound = false;
    bool ShopEKFound = false;
    bool TreasureEKFound = false;
    int MaxBuildIndex = 2;  // COUNT_RANGE
    std::vector<int> FiveBagMega;
    std::vector<int> HallLengths;
    std::vector<int> HallDirections;
    int DungeonMoveIndex = 0;  // COUNT_RANGE
    std::vector<int> DecoHallIndexes;
    std::vector<float> DecoHallSeeds;
    std::vector<int> DecoFourBag = std::vector<int>(DECO_FOUR_BAG_SIZE, 0);
    std::vector<float> FixedSeeds;
    std::vector<int> EndGameRewards = std::vector<int>(REWARD_COUNT, 0);
    static constexpr ValueRange<int> REWARD_STATE_RANGE{0, 3};
    std::vector<float> BestTimes = std::vector<float>(DIFFICULTY_COUNT, 0.0f);  // GAME_TIME_RANGE
    std::vector<int> BestGolds = std::vector<int>(DIFFICULTY_COUNT, 0);         // GOLD_RANGE
    std::vector<bool> TutorialUIUnlocked;
    int TotalCoinsSpent = 0;
    int TotalChestsOpened = 0;
    int SSLoadCounter = 0;  // COUNT_RANGE

    bool operator==(const GameData&) const = default;

    // Calls visit(name, field) for every field in the file's order; Record is
    // GameData or const GameData.
    template <class Record, class Visitor>
    static void VisitFields(Record& d, Visitor&& visit);
};

template <class Record, class Visitor>
void GameData::VisitFields(Record& d, Visitor&& visit) {
    visit("IsEmptyGameFile", d.IsEmptyGameFile);
    visit("Username", d.Username);
    visit("PlayIntro", d.PlayIntro);
    visit("HardCore", d.HardCore);
    visit("Lives", d.Lives);
    visit("ExternalDifficulty", d.ExternalDifficulty);
    visit("InternalDifficulty", d.InternalDifficulty);
    visit("LuckyCounter", d.LuckyCounter);
    visit("HallsCompleted", d.HallsCompleted);
    visit("GoldCount", d.GoldCount);
    visit("GameTime", d.GameTime);
    visit("CurseSimple", d.CurseSimple);
    visit("CurseMeterLevel", d.CurseMeterLevel);
    visit("RuneSimple", d.RuneSimple);
    visit("UnlockedRunes", d.UnlockedRunes);
    visit("ReduceDifficultyActive", d.ReduceDifficultyActive);
    visit("PreviousWordSize", d.PreviousWordSize);
    visit("RunesDroppedAllDay", d.RunesDroppedAllDay);
    visit("CoinCount", d.CoinCount);
    visit("KeyCount", d.KeyCount);
    visit("CoinsSpawnedAllDay", d.CoinsSpawnedAllDay);
    visit("PermaBuffArray", d.PermaBuffArray);
    visit("EscapeAvaible", d.EscapeAvaible);
    visit("WellEKAvailable", d.WellEKAvailable);
    visit("ShopEKAvailable", d.ShopEKAvailable);
    visit("TreasureEKAvailable", d.TreasureEKAvailable);
    visit("WellEKFound", d.WellEKFound);
    visit("ShopEKFound", d.ShopEKFound);
    visit("TreasureEKFound", d.TreasureEKFound);
    visit("ReadyToEscape", d.ReadyToEscape);
    visit("MaxBuildIndex", d.MaxBuildIndex);
    visit("FiveBagMega", d.FiveBagMega);
    visit("HallLengths", d.HallLengths);
    visit("HallDirections", d.HallDirections);
    visit("DungeonMoveIndex", d.DungeonMoveIndex);
    visit("PlayerIsWellVirgin", d.PlayerIsWellVirgin);
    visit("DecoHallIndexes", d.DecoHallIndexes);
    visit("DecoHallSeeds", d.DecoHallSeeds);
    visit("DecoFourBag", d.DecoFourBag);
    visit("FixedSeeds", d.FixedSeeds);
    visit("PlayCredits", d.PlayCredits);
    visit("LoadToVictoryScreen", d.LoadToVictoryScreen);
    visit("VictoryCellDirections", d.VictoryCellDirections);
    visit("VictoryEventIndexes", d.VictoryEventIndexes);
    visit("VictoryLevelStatuses", d.VictoryLevelStatuses);
    visit("VictoryLootIndexes", d.VictoryLootIndexes);
    visit("AllClearCount", d.AllClearCount);
    visit("SkippedFirstEscapeDoor", d.SkippedFirstEscapeDoor);
    visit("EndGameRewards", d.EndGameRewards);
    visit("SkillCoins", d.SkillCoins);
    visit("BestTimes", d.BestTimes);
    visit("BestGolds", d.BestGolds);
    visit("TutorialUIUnlocked", d.TutorialUIUnlocked);
    visit("TotalCoinsSpent", d.TotalCoinsSpent);
    visit("TotalChestsOpened", d.TotalChestsOpened);
    visit("ProfessionalStatus", d.ProfessionalStatus);
    visit("SSLoadCounter", d.SSLoadCounter);
}

}  // namespace lex
