#pragma once
// One per scene: holds the scene's copy of the saved-run record, hands it to
// every persistent component on a load and collects their state on a save.
// All scenes use the same file, so a save from the menu keeps the run fields
// that only the run's scene writes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GameData.h"
#include "persistence/IDataPersistence.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class DataPersistenceManager : public Component {
public:
    static constexpr const char* FILE_NAME_SETTING = "save.fileName";
    static constexpr const char* SCRAMBLED_SETTING = "save.scrambled";

    // The file's name and its scrambling come from the configuration.
    DataPersistenceManager();
    ~DataPersistenceManager() override;

    // The manager of the current scene (the last one created).
    static DataPersistenceManager* Instance();

    void NewGame();
    void LoadGame();
    void SaveGame();
    // A fresh record that keeps the player's name, bests and earned gems.
    void ClearGameData();
    std::vector<IDataPersistence*> FindAllDataPersistenceObjects() const;
    // The last load found a saved run the player may not read: nothing is
    // saved over it until a load succeeds.
    bool SavedRunUnreadable() const { return _dataHandler && _dataHandler->ReadDenied(); }
    // Reads the file through reader instead of the disk (before the manager starts).
    void UseReader(FileDataHandler::Reader reader) { _reader = std::move(reader); }

    // The file's name inside the persistent data folder.
    std::string fileName;

protected:
    void Awake() override;
    void Start() override;

private:
    struct Persistent {
        IDataPersistence* target;
        Ref<Component> life;  // a component destroyed since start is skipped
    };

    void Initialise();
    // Before a save or a clear in a scene that has not loaded yet: start from
    // the file, so the fields this scene does not write keep their values.
    void ReadRecordIfUnread();

    GameData _gameData;
    bool _gameDataRead = false;
    std::vector<Persistent> _dataPersistenceObjects;
    std::unique_ptr<FileDataHandler> _dataHandler;
    FileDataHandler::Reader _reader;
    bool _useEncryption;
};

}  // namespace lex
