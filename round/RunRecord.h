#pragma once
// The run's book: what is saved with the run (SavedRun, under its names in the
// saved-run file) and the record of the cell the desk stands in, closed into
// the victory lists each time the desk moves on. Rewards and skill coins are
// entered here as loot codes the victory screen replays. No scene is needed:
// the run director owns one and does the showing and the sounds.
#include "persistence/SavedRun.h"
#include "powers/LootTypes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

struct GameData;

// Codes of the loot record beyond the loot kinds (0 to 7) and the permanent
// buffs (their kind + PermaBuffBase).
enum class LootCode : int {
    PermaBuffBase = 7,
    SkillCoin1 = 13,  // SkillCoin2 and SkillCoin3 follow
    CurseStruck = 16,
    TipPaid = 17,
    LifeLost = 18,
    LifeGained = 19,
    Emerald = 20,
    Sapphire = 21,
    Amber = 22,
    CellEnd = -2,  // closes one cell's codes in the victory loot list
};

enum class Reward { Emerald, Sapphire, Amber, SkillCoin1, SkillCoin2, SkillCoin3 };

class RunRecord {
public:
    static constexpr int SKILL_COINS = static_cast<int>(SavedRun::SKILL_COIN_COUNT);
    static constexpr int SHOP_KEY_HALLS = 20;  // after this many rounds the shop tries to offer its key
    // Level statuses of a cell.
    static constexpr int LEVEL_GOAL_MET = SavedRun::LEVEL_GOAL_MET;
    static constexpr int LEVEL_ALL_FOUND = SavedRun::LEVEL_ALL_FOUND;

    SavedRun run;

    // "Emerald", "Sapphire", "Amber", "SkillCoin_1" to "SkillCoin_3"; none for any other name.
    static std::optional<Reward> RewardNamed(std::string_view name);
    static std::optional<VictoryProperty> VictoryPropertyNamed(std::string_view name);
    static Reward SkillCoinReward(int coin) { return static_cast<Reward>(static_cast<int>(Reward::SkillCoin1) + coin); }

    // Enters the reward's code. True when it newly earned a skill coin; a coin
    // earned before and "Amber" outside HardCore add nothing.
    bool GrantReward(Reward reward);
    bool SkillCoinReceived(int coin) const;

    void AddLoot(LootType loot) { _lootThisIndex.push_back(static_cast<int>(loot)); }
    void AddLoot(PermaBuffType buff) {
        _lootThisIndex.push_back(static_cast<int>(buff) + static_cast<int>(LootCode::PermaBuffBase));
    }
    void AddLoot(LootCode code) { _lootThisIndex.push_back(static_cast<int>(code)); }
    void AddLoot(int code) { _lootThisIndex.push_back(code); }
    void SetVictoryProperty(VictoryProperty property, int value);
    // Closes the current cell into the victory lists and starts an empty one.
    void SaveVictoryInfo();

    const std::vector<int>& LootThisIndex() const { return _lootThisIndex; }
    int LevelStatusThisIndex() const { return _levelStatusThisIndex; }

    // Escape keys can drop from the first time the level rises above 4; true
    // that first time.
    bool OpenEscapeKeys();
    bool GetShopKeyStatus() const;
    void FailChallengeStatus(const std::string& challenge);
    // A charge spent with none left leaves none.
    void ConsumeLuck() { run.LuckyCounter = std::max(run.LuckyCounter - 1, 0); }
    // That escape key can drop no more.
    void EscapeKeyFound(LootType escapeKey);

    // The saved part into the record; the reduce-difficulty rune's pending
    // effect is the director's to say.
    void SaveData(GameData& data, bool reductionPending) const;
    // The saved part out of the record, as the run goes on from it.
    void LoadData(const GameData& data);

private:
    std::vector<int> _lootThisIndex;
    int _eventThisIndex = 0;
    int _levelStatusThisIndex = 0;
    int _cellDirectionThisIndex = 0;
};

}  // namespace lex
