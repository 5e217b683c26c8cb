/*
 * Turns reward and property names into enum values and gathers the current cell's loot codes and
 * three cell values until SaveVictoryInfo appends them to the victory lists in run. The direction,
 * event and status lists gain one element per cell, while the loot list gains a varying number.
 * SaveData and LoadData copy only run, so whatever was entered for a cell that is not yet closed
 * stays out of the saved data.
 */
#include "round/RunRecord.h"

#include "engine/core/Log.h"
#include "persistence/GameData.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lex {

namespace {
constexpr std::array<std::pair<std::string_view, Reward>, 6> REWARD_NAMES{{
    {"Emerald", Reward::Emerald},
    {"Sapphire", Reward::Sapphire},
    {"Amber", Reward::Amber},
    {"SkillCoin_1", Reward::SkillCoin1},
    {"SkillCoin_2", Reward::SkillCoin2},
    {"SkillCoin_3", Reward::SkillCoin3},
}};

constexpr std::array<std::pair<std::string_view, VictoryProperty>, 3> PROPERTY_NAMES{{
    {"EventType", VictoryProperty::EventType},
    {"LevelStatus", VictoryProperty::LevelStatus},
    {"NextCellDirection", VictoryProperty::NextCellDirection},
}};

// Scans the table from the front and compares the exact text, case included, so "emerald" finds
// nothing.
template <class Table>
auto Named(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::second_type> {
    for (const auto& [text, value] : table) {
        if (text == name) return value;
    }
    return std::nullopt;
}
}  // namespace

std::optional<Reward> RunRecord::RewardNamed(std::string_view name) { return Named(REWARD_NAMES, name); }

std::optional<VictoryProperty> RunRecord::VictoryPropertyNamed(std::string_view name) {
    return Named(PROPERTY_NAMES, name);
}

bool RunRecord::GrantReward(Reward reward) {
    switch (reward) {
        case Reward::Emerald: AddLoot(LootCode::Emerald); return false;
        case Reward::Sapphire: AddLoot(LootCode::Sapphire); return false;
        case Reward::Amber:
            if (run.HardCore) AddLoot(LootCode::Amber);
            return false;
        case Reward::SkillCoin1:
        case Reward::SkillCoin2:
        case Reward::SkillCoin3: {
            // Relies on the three coin rewards following each other in the enum: SkillCoin3 gives
            // coin 2, entered below as loot code 13 + 2 = 15, just under CurseStruck.
            const int coin = static_cast<int>(reward) - static_cast<int>(Reward::SkillCoin1);
            if (SkillCoinReceived(coin)) return false;
            // SkillCoinReceived also answers false for a coin past the end of the list, so this
            // write needs the list at its full length, which LoadData restores after a load.
            run.SkillCoins[static_cast<std::size_t>(coin)] = true;
            AddLoot(static_cast<int>(LootCode::SkillCoin1) + coin);
            return true;
        }
    }
    return false;
}

// The range tests come before the index, so a negative or too large number reads nothing and
// counts as not received.
bool RunRecord::SkillCoinReceived(int coin) const {
    return coin >= 0 && static_cast<std::size_t>(coin) < run.SkillCoins.size() && run.SkillCoins[static_cast<std::size_t>(coin)];
}

void RunRecord::SetVictoryProperty(VictoryProperty property, int value) {
    switch (property) {
        case VictoryProperty::EventType: _eventThisIndex = value; break;
        case VictoryProperty::LevelStatus: _levelStatusThisIndex = value; break;
        case VictoryProperty::NextCellDirection: _cellDirectionThisIndex = value; break;
    }
}

void RunRecord::SaveVictoryInfo() {
    run.VictoryCellDirections.push_back(_cellDirectionThisIndex);
    run.VictoryEventIndexes.push_back(_eventThisIndex);
    run.VictoryLevelStatuses.push_back(_levelStatusThisIndex);
    // A cell with an Emerald and the first skill coin adds 20, 13, -2. A cell without loot still
    // adds -2, so each cell has one end mark to match its single entry in the other three lists.
    run.VictoryLootIndexes.insert(run.VictoryLootIndexes.end(), _lootThisIndex.begin(), _lootThisIndex.end());
    run.VictoryLootIndexes.push_back(static_cast<int>(LootCode::CellEnd));
    _lootThisIndex.clear();
    // Back to 0, so a property that is not set for the next cell is not saved with this cell's
    // value.
    _eventThisIndex = _levelStatusThisIndex = _cellDirectionThisIndex = 0;
}

bool RunRecord::OpenEscapeKeys() {
    // Without this early return a later call would make a key available again after EscapeKeyFound
    // had cleared it.
    if (run.EscapeAvaible) return false;
    run.EscapeAvaible = true;
    run.ShopEKAvailable = run.WellEKAvailable = run.TreasureEKAvailable = true;
    return true;
}

void RunRecord::EscapeKeyFound(LootType escapeKey) {
    switch (escapeKey) {
        case LootType::TreasureEK: run.TreasureEKAvailable = false; break;
        case LootType::WellEK: run.WellEKAvailable = false; break;
        case LootType::ShopEK: run.ShopEKAvailable = false; break;
        default: break;
    }
}

bool RunRecord::GetShopKeyStatus() const {
    // Strictly more than 20, so the first true answer comes at 21 completed halls, and only while
    // the shop key is still available.
    if (run.HallsCompleted > SHOP_KEY_HALLS && run.ShopEKAvailable) {
        Log::Info("Try to guarantee a shop key!");
        return true;
    }
    return false;
}

void RunRecord::FailChallengeStatus(const std::string& challenge) {
    if (challenge == "Professional") run.ProfessionalStatus = false;
    else Log::Info("No such challenge: {}", challenge);
}

void RunRecord::SaveData(GameData& data, bool reductionPending) const {
    // The cast picks the SavedRun part of data, so the assignment replaces that part as a whole;
    // the fields set below are not taken from run.
    static_cast<SavedRun&>(data) = run;
    data.IsEmptyGameFile = false;
    data.ReduceDifficultyActive = reductionPending;
}

void RunRecord::LoadData(const GameData& data) {
    // Copies only the SavedRun part of data. The corrections that follow change this copy and
    // leave data as it was.
    run = data;
    // A difficulty outside 1 to 3 is pulled to the nearer end: 0 becomes 1 and 7 becomes 3.
    run.ExternalDifficulty = std::clamp(run.ExternalDifficulty, 1, 3);
    // One more than saved: a pending one-letter reduction then gives back the saved size.
    ++run.PreviousWordSize;
    // Always three coins, whatever length the file had.
    run.SkillCoins.resize(SavedRun::SKILL_COIN_COUNT, false);
}

}  // namespace lex
