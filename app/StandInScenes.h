#pragma once
// Stand-ins for the main menu ("HomeMenu") and the victory screen
// ("VictoryScreen") until those screens are built: a torch-lit stone room
// with one parchment panel that names the game, says what the screen will
// be and what became of the saved run, and offers "Continue run" and
// "New run", so a player who quits a run or loses one is never left at a
// black screen. Continue opens the saved run when it can go on; New run
// starts a fresh run of the saved run's difficulty (Easy when none).
#include "persistence/GameData.h"

#include <optional>
#include <string>

namespace lex {

class Scene;

namespace StandInScenes {

inline constexpr const char* CONTINUE_BUTTON = "ContinueRunButton";
inline constexpr const char* NEW_RUN_BUTTON = "NewRunButton";
inline constexpr const char* STATUS_TEXT = "RunStatus";

// "Easy", "Medium" or "Hard", with ", HardCore" for a one-life run.
std::string DifficultyName(const GameData& run);
// A run's play time as minutes and seconds ("7:05"), or hours too ("1:02:09").
std::string PlayTime(float seconds);
// What the menu says of the saved run.
std::string SavedRunLine(const std::optional<GameData>& saved);
// What the victory screen says of the run: over (escaped or lost) with its
// gold and time, or still going on.
std::string RunEndLine(const std::optional<GameData>& saved);
// An escaped run's gold and time become its difficulty's bests where they
// beat them (more gold, a shorter time); true when one changed.
bool RecordEscapeBests(GameData& run);
// The label of the new-run choice, naming the difficulty it starts.
std::string NewRunLabel(const std::optional<GameData>& saved);

void BuildHomeMenuStandIn(Scene& scene);
void BuildVictoryStandIn(Scene& scene);

}  // namespace StandInScenes
}  // namespace lex
