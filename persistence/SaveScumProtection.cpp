/*
 * Each load raises the stored count by one, capped at the top of COUNT_RANGE, and starts a timed
 * save. The new count reaches the record only when SaveData runs.
 */
#include "persistence/SaveScumProtection.h"

#include "persistence/DataPersistenceManager.h"
#include "persistence/RunRanges.h"

namespace lex {

SaveScumProtection::SaveScumProtection(Ref<DataPersistenceManager> dataManager, bool debugIgnoreSS)
    : _debugIgnoreSS(debugIgnoreSS), _dataManager(dataManager) {}

void SaveScumProtection::LoadData(GameData& data) {
    _loadCounter = RunRanges::Add(data.SSLoadCounter, 1, GameData::COUNT_RANGE);
    StartRoutine(DelaySaveRoutine());
}

void SaveScumProtection::SaveData(GameData& data) { data.SSLoadCounter = _loadCounter; }

Routine SaveScumProtection::DelaySaveRoutine() {
    co_await WaitSeconds{DELAY_SAVE_SECONDS};
    DelaySave();
}

void SaveScumProtection::DelaySave() {
    // A manager given at construction wins; with neither that nor an instance, the save is
    // skipped.
    DataPersistenceManager* manager = _dataManager ? _dataManager.Get() : DataPersistenceManager::Instance();
    if (manager) manager->SaveGame();
}

}  // namespace lex
