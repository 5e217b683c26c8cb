/*
 * Moves one GameData record between the save file and the scene's persistent components. A load
 * reads the record and offers it to each listed component; a save lets each write its fields into
 * that record before it goes to the file. Initialise builds the file handler and the list, and
 * runs early if a load or save comes before Start.
 */
#include "persistence/DataPersistenceManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"

namespace lex {

DataPersistenceManager::DataPersistenceManager()
    : fileName(Config::Current().GetString(FILE_NAME_SETTING)),
      _useEncryption(Config::Current().GetBool(SCRAMBLED_SETTING)) {}

DataPersistenceManager::~DataPersistenceManager() = default;

DataPersistenceManager* DataPersistenceManager::Instance() { return Scenes::Service<DataPersistenceManager>(); }

void DataPersistenceManager::Awake() {
    if (scene().Services().Get<DataPersistenceManager>()) Log::Error("More than one Data Manager found in scene...");
    scene().Services().Set(*this);
}

void DataPersistenceManager::Start() {
    // A handler made by an earlier load is kept, along with its note of a denied read.
    if (!_dataHandler) Initialise();
}

void DataPersistenceManager::Initialise() {
    _dataHandler = std::make_unique<FileDataHandler>(Paths::PersistentDir(), fileName, _useEncryption, _reader);
    _dataPersistenceObjects.clear();
    for (IDataPersistence* target : FindAllDataPersistenceObjects()) {
        // target is a bare pointer that cannot tell when its component is gone, so life is tested
        // before each use. Components created after this point are not in the list.
        _dataPersistenceObjects.push_back({target, Ref<Component>(dynamic_cast<Component*>(target))});
    }
}

std::vector<IDataPersistence*> DataPersistenceManager::FindAllDataPersistenceObjects() const {
    // Inactive ones too: a panel hidden when the scene opens still owns saved fields.
    return FindObjectsOfType<IDataPersistence>(false);  // present and active now
}

void DataPersistenceManager::NewGame() {
    _gameData = GameData{};
    _gameDataRead = true;
}

void DataPersistenceManager::LoadGame() {
    if (!_dataHandler) {
        Log::Error("How did this happen");
        Initialise();  // a component loaded before this manager started
    }
    std::optional<GameData> loaded = _dataHandler->Load();
    if (loaded) {
        _gameData = std::move(*loaded);
        _gameDataRead = true;
    } else {
        // A run the player may not read is there all the same: not "no data".
        if (!_dataHandler->ReadDenied()) Log::Info("No game data found...");
        // A denied read also continues with a fresh record in memory, but the handler then refuses
        // to write it.
        NewGame();
    }
    for (Persistent& p : _dataPersistenceObjects) {
        if (p.life) p.target->LoadData(_gameData);
    }
}

void DataPersistenceManager::ReadRecordIfUnread() {
    if (!_dataHandler) Initialise();
    if (_gameDataRead) return;
    // Unlike LoadGame, this does not call LoadData, so the components keep the state that is about
    // to be saved.
    _gameData = _dataHandler->Load().value_or(GameData{});
    _gameDataRead = true;
}

void DataPersistenceManager::SaveGame() {
    ReadRecordIfUnread();
    Log::Info("Saving...");
    for (Persistent& p : _dataPersistenceObjects) {
        if (p.life) p.target->SaveData(_gameData);
    }
    _dataHandler->Save(_gameData);
}

void DataPersistenceManager::ClearGameData() {
    ReadRecordIfUnread();
    GameData cleared;
    // Emptied first, since push_back would otherwise add to whatever entries a fresh record starts
    // with.
    cleared.EndGameRewards.clear();
    // Rewards of 0, 1, 2 and 3 become 0, 0, 2 and 3.
    for (int reward : _gameData.EndGameRewards) cleared.EndGameRewards.push_back(reward >= 2 ? reward : 0);
    cleared.BestTimes = _gameData.BestTimes;
    cleared.BestGolds = _gameData.BestGolds;
    cleared.Username = _gameData.Username;
    _gameData = std::move(cleared);
    _dataHandler->Save(_gameData);
    Log::Info("Clearing Game Data...");
}

}  // namespace lex
