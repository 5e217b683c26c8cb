#pragma once
// Shared pieces of the saved-run tests: a record with every field away from
// its fresh value, log capture, and a look at what lies in the save folder.
#include "engine/core/Log.h"
#include "persistence/GameData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lex::test {

// Every one of the 57 fields differs from the fresh record; the name needs a
// surrogate pair in UTF-16, so scrambling meets more than plain ASCII.
inline GameData SampleRecord() {
    GameData d;
    d.IsEmptyGameFile = false;
    d.Username = "Zoë 🐉 \"quoted\"\n";
    d.PlayIntro = false;
    d.HardCore = true;
    d.Lives = 1;
    d.ExternalDifficulty = 3;
    d.InternalDifficulty = 14;
    d.LuckyCounter = 2;
    d.HallsCompleted = 7;
    d.GoldCount = 1234;
    d.GameTime = 0.1f;
    d.CurseSimple = {3, 0, 1, 2, 0, 2};
    d.CurseMeterLevel = 4;
    d.RuneSimple = {1, 2, 3, 0, 0, 1, 2, 3};
    d.UnlockedRunes = {true, true, true, false, false, true, true, true};
    d.ReduceDifficultyActive = true;
    d.PreviousWordSize = 6;
    d.RunesDroppedAllDay = 9;
    d.CoinCount = 17;
    d.KeyCount = 2;
    d.CoinsSpawnedAllDay = 40;
    d.PermaBuffArray = {true, false, true, false, false, true, false, false};
    d.EscapeAvaible = true;
    d.WellEKAvailable = true;
    d.ShopEKAvailable = true;
    d.TreasureEKAvailable = true;
    d.WellEKFound = true;
    d.ShopEKFound = true;
    d.TreasureEKFound = true;
    d.ReadyToEscape = true;
    d.MaxBuildIndex = 9;
    d.FiveBagMega = {1, 2, 3, 4, 5, 6, 0, 0, 3};
    d.HallLengths = {2, 3, 4, 5, 6};
    d.HallDirections = {0, 1, 0, -1, 0};
    d.DungeonMoveIndex = 23;
    d.PlayerIsWellVirgin = false;
    d.DecoHallIndexes = {4, 8};
    d.DecoHallSeeds = {0.25f, 1e-7f, 123456.789f, -3.5f};
    d.DecoFourBag.assign(GameData::DECO_FOUR_BAG_SIZE, 3);
    d.FixedSeeds = {0.5f, 0.75f, 3.0e38f};
    d.PlayCredits = true;
    d.LoadToVictoryScreen = true;
    d.VictoryCellDirections = {0, 1, 1, 2};
    d.VictoryEventIndexes = {0, 3, 0, 6};
    d.VictoryLevelStatuses = {1, 1, 0, 2};
    d.VictoryLootIndexes = {0, 0, -2, 7, -2, -2, 4, 5, -2};
    d.AllClearCount = 3;
    d.SkippedFirstEscapeDoor = true;
    d.EndGameRewards = {3, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3};
    d.SkillCoins = {true, false, true};
    d.BestTimes = {612.25f, 0.0f, 1800.5f};
    d.BestGolds = {900, 0, 2500};
    d.TutorialUIUnlocked = {true, false, true, true};
    d.TotalCoinsSpent = 31;
    d.TotalChestsOpened = 6;
    d.ProfessionalStatus = false;
    d.SSLoadCounter = 12;
    return d;
}

// Every line logged while it is alive.
class LogCapture {
public:
    LogCapture() : _sub(Log::Subscribe([this](LogLevel, const std::string& line) { lines.push_back(line); })) {}
    bool Has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    bool AnyStartsWith(const std::string& start) const {
        for (const auto& l : lines) {
            if (l.rfind(start, 0) == 0) return true;
        }
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    LogSubscription _sub;
};

// Files in dir whose names start with prefix.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

}  // namespace lex::test
