/*
 * Loads the record, zeroes the rewards, deletes the preferences, then saves and clears the record.
 */
#include "persistence/ClearData.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"
#include "persistence/DataPersistenceManager.h"

namespace lex {

void ClearData::Start() {
    _dataManager = GetComponent<DataPersistenceManager>();
    if (!_dataManager) {
        Log::Error("ClearData needs a DataPersistenceManager on its own object; nothing was cleared");
        return;
    }
    _dataManager->LoadGame();
    // Set after LoadGame, whose LoadData call would overwrite it, and before SaveGame, which
    // collects it through SaveData.
    _rewards.assign(GameData::REWARD_COUNT, 0);
    Prefs::DeleteAll();
    _dataManager->SaveGame();
    _dataManager->ClearGameData();
}

void ClearData::LoadData(GameData& data) { _rewards = data.EndGameRewards; }

void ClearData::SaveData(GameData& data) { data.EndGameRewards = _rewards; }

}  // namespace lex
