#pragma once
// Counts how often the run has been loaded and saves a few seconds after every
// load, so that quitting to dodge a bad turn still leaves a mark in the file.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "persistence/IDataPersistence.h"

namespace lex {

class DataPersistenceManager;

class SaveScumProtection : public Component, public IDataPersistence {
public:
    static constexpr float DELAY_SAVE_SECONDS = 5.0f;

    // No manager given: the scene's DataPersistenceManager::Instance() at save time.
    explicit SaveScumProtection(Ref<DataPersistenceManager> dataManager = nullptr, bool debugIgnoreSS = false);

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

    void DelaySave();
    void ResetLoadCount() { _loadCounter = 0; }
    int GetLoadCount() const { return _debugIgnoreSS ? 0 : _loadCounter; }

private:
    Routine DelaySaveRoutine();

    bool _debugIgnoreSS;
    int _loadCounter = 0;
    Ref<DataPersistenceManager> _dataManager;
};

}  // namespace lex
