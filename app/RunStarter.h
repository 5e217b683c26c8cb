#pragma once
// Starts runs from the command line the way the main menu will: a new game
// clears the saved-run record (keeping the player's name, bests and earned
// gems), writes the chosen difficulty into it and opens the run's scene; a
// continue opens the saved run, or a new Easy run when there is none or the
// saved one is over. Everything goes through the scene-independent save
// keeper (DataPersistenceManager), so the record has one format only.
//
// The component takes part in the save as the menu's new-game panel does:
// on a save it writes the difficulty, HardCore and lives and marks that the
// record holds a run (so the new run is whole in the file); on a load it reads
// whether the record holds a run that can go on.
#include "engine/core/Component.h"
#include "persistence/GameData.h"
#include "persistence/IDataPersistence.h"

#include <optional>
#include <vector>

namespace lex {

class RunStarter : public Component, public IDataPersistence {
public:
    static constexpr int EASY = 1;
    static constexpr int MEDIUM = 2;
    static constexpr int HARD = 3;

    struct Choice {
        int difficulty = EASY;
        bool hardcore = false;
    };

    RunStarter() : RunStarter(Choice{EASY, false}) {}
    // curses: a developer's start, the meter's marks and then each curse's rounds owed (empty: none).
    explicit RunStarter(Choice choice, std::vector<int> curses = {});

    // A fresh run of this choice in the saved-run record.
    static void StartNewRun(Choice choice, std::vector<int> curses = {});
    // Leaves a saved run that can go on as it is; otherwise starts a new Easy
    // run. True when the saved run goes on.
    static bool ContinueOrStartNew();
    // The record in the player's folder; nothing when there is none or it cannot be read.
    static std::optional<GameData> ReadSavedRun();
    // Writes the record back to the player's folder; false when it could not.
    static bool WriteSavedRun(const GameData& data);
    // A record that holds a run still being played.
    static bool CanContinue(const GameData& data) { return !data.IsEmptyGameFile && !data.LoadToVictoryScreen; }

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

private:
    Choice _choice;
    std::vector<int> _curses;
    bool _loadedRunGoesOn = false;
};

}  // namespace lex
