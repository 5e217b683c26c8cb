#include "app/RunStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"

namespace lex {

namespace {

// The save keeper lives on an object; a scratch scene holds it (and the
// starter it saves with) for one step and frees both before any scene opens.
template <class Work>
void WithSaveKeeper(RunStarter::Choice choice, std::vector<int> curses, Work work) {
    Scene scratch("RunStart");
    GameObject& keeper = scratch.CreateObject("SaveKeeper");
    auto& manager = keeper.AddComponent<DataPersistenceManager>();
    auto& starter = keeper.AddComponent<RunStarter>(choice, std::move(curses));
    scratch.RunStarts();  // the keeper finds the starter, as a scene's keeper finds its savers
    work(manager, starter);
}

}  // namespace

RunStarter::RunStarter(Choice choice, std::vector<int> curses) : _choice(choice), _curses(std::move(curses)) {}

void RunStarter::StartNewRun(Choice choice, std::vector<int> curses) {
    WithSaveKeeper(choice, std::move(curses), [](DataPersistenceManager& manager, RunStarter&) {
        manager.ClearGameData();
        manager.SaveGame();
    });
    Log::Info("New run: difficulty {}{}", choice.difficulty, choice.hardcore ? ", HardCore" : "");
}

bool RunStarter::ContinueOrStartNew() {
    bool goesOn = false;
    bool unreadable = false;
    WithSaveKeeper(Choice{EASY, false}, {}, [&goesOn, &unreadable](DataPersistenceManager& manager, RunStarter& starter) {
        manager.LoadGame();
        goesOn = starter._loadedRunGoesOn;
        unreadable = manager.SavedRunUnreadable();
        if (goesOn) return;
        manager.ClearGameData();
        manager.SaveGame();
    });
    if (goesOn) Log::Info("Continuing the saved run");
    else if (unreadable) Log::Info("The saved run cannot be read: a new Easy run, saved nowhere until it can be");
    else Log::Info("No run to continue: a new Easy run");
    return goesOn;
}

namespace {
FileDataHandler SavedRunFile() {
    const Config& config = Config::Current();
    return FileDataHandler(Paths::PersistentDir(), config.GetString(DataPersistenceManager::FILE_NAME_SETTING),
                           config.GetBool(DataPersistenceManager::SCRAMBLED_SETTING));
}
}  // namespace

std::optional<GameData> RunStarter::ReadSavedRun() { return SavedRunFile().Load(); }

bool RunStarter::WriteSavedRun(const GameData& data) {
    FileDataHandler handler = SavedRunFile();
    handler.Load();  // first, so that a file the player may not read is never written over
    return handler.Save(data);
}

void RunStarter::LoadData(GameData& data) { _loadedRunGoesOn = CanContinue(data); }

void RunStarter::SaveData(GameData& data) {
    // What the menu's start button writes; the run's scene fills in the rest.
    // The record holds a run from now on: a quit or a crash before the run's
    // first own save must still continue this run, not start an Easy one.
    data.IsEmptyGameFile = false;
    data.ExternalDifficulty = _choice.difficulty;
    data.LuckyCounter = _choice.difficulty == EASY ? 1 : 0;
    data.HardCore = _choice.hardcore;
    if (_choice.hardcore) data.Lives = 1;
    if (!_curses.empty()) {
        data.CurseMeterLevel = _curses.front();
        data.CurseSimple.assign(_curses.begin() + 1, _curses.end());
    }
}

}  // namespace lex
