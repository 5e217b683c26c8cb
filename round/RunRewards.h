#pragma once
// The run's rewards and its saved part as the desk shows them. A found
// word's points go on the round's score sheet and its gold drops into the
// scale; at the round's end the points become loot drops and an all-clear
// counts towards the first skill coin. A reward is entered in the run's book
// (RunRecord), and a newly earned skill coin chimes and lights on the loot
// panel; the escape keys held decide the sapphire door. Saving and loading move the book's saved part in and out of the
// saved-run record, with the gold shown and a pending easier word kept. The
// run director owns one and hands it the desk's pieces once they are found.
#include "engine/core/Ref.h"
#include "round/RunRecord.h"

#include <string>

namespace lex {

class GameSoundManager;
class LootManager;
class RoundDifficulty;
class RuneReduceDifficulty;
class ScaleBehavior;
class ScoreSheet;
struct GameData;

class RunRewards {
public:
    // The pieces that show the rewards; any may be missing.
    struct Desk {
        Ref<LootManager> lootManager;
        Ref<GameSoundManager> sounds;
        Ref<RuneReduceDifficulty> reduceDifficultyRune;
        Ref<ScaleBehavior> scale;
    };

    static constexpr int ALL_CLEAR_COIN_ROUNDS = 30;  // all-clear rounds that earn the first skill coin

    RunRewards(RunRecord& record, RoundDifficulty& difficulty, ScoreSheet& sheet)
        : _record(record), _difficulty(difficulty), _sheet(sheet) {}

    void Connect(Desk desk) { _desk = std::move(desk); }

    // A found word: its points on the sheet, its gold (one more in HardCore) on the scale.
    void BankWord(int points, int gold);
    // The round's end: the all-clear bonus when every word was found, then
    // the points carried towards loot become drops.
    void ScoreAllClearLoot(bool revealedAll);
    // Skill coins are numbered from 0; others are ignored.
    void RewardCoin(int coinNumber);
    void GrantReward(Reward reward);
    void GrantReward(const std::string& reward);  // unknown names grant nothing
    void SetVictoryProperty(const std::string& property, int value);  // logs an unknown name
    // Holding all three escape keys makes the run's later escape doors sapphire doors.
    void SapphireCheck();

    void SaveData(GameData& data);
    void LoadData(GameData& data);

private:
    RunRecord& _record;
    RoundDifficulty& _difficulty;
    ScoreSheet& _sheet;
    Desk _desk;
};

}  // namespace lex
