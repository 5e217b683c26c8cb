/*
 * Sets up a windowless "MainGame" run, drives it into play and works out the timing figures.
 * MainGameLaunch comes first, since it clears the old saved run and sets the environment;
 * SaveRunPastItsOpening then writes the new run, and ReachPlay steps an engine that is already
 * built.
 */
#include "bench/support/MainGameRun.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/ui/UiImage.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "round/GameManager.h"

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <ctime>

namespace lex::BenchSupport {

// The first three variables keep a value the caller has set (last argument 0), while the data
// folder is always replaced. Call this before the engine starts, because libraries read such
// variables as they initialise.
LaunchOptions MainGameLaunch(const std::string& folderName, LogLevel console) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LP_NUM_THREADS", "2", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Log::SetConsoleLevel(console);
    const auto folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::remove(folder / "save" / "savedrun.dat");
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    LaunchOptions launch;
    launch.scene = "MainGame";
    launch.saveDir = (folder / "save").string();
    launch.seed = 9;
    return launch;
}

void SaveRunPastItsOpening() {
    GameData run;
    run.IsEmptyGameFile = false;
    run.PlayIntro = false;
    const Config& config = Config::Current();
    FileDataHandler(Paths::PersistentDir(), config.GetString(DataPersistenceManager::FILE_NAME_SETTING),
                    config.GetBool(DataPersistenceManager::SCRAMBLED_SETTING))
        .Save(run);
}

// Allows 900 frames, 15 seconds of steps or about 60 of game time at speed 4. The director is
// looked up again after every frame because a scene change can replace it.
bool ReachPlay(Engine& engine) {
    Time::SetTimeScale(4.0f);
    GameManager* director = nullptr;
    for (int frame = 0; frame < 900 && !(director && director->RoundInPlay()); ++frame) {
        engine.Frame(1.0f / 60.0f);
        director = engine.ActiveScene().FindObjectOfType<GameManager>();
    }
    if (!director || !director->RoundInPlay()) return false;
    // Waits at most 300 frames for the overlay to vanish or turn clear, then carries on either
    // way.
    for (int frame = 0; frame < 300; ++frame) {
        GameObject* overlay = engine.ActiveScene().Find("BlackOverlay");
        if (!overlay || overlay->GetComponent<UiImage>()->color.a <= 0.0f) break;
        engine.Frame(1.0f / 60.0f);
    }
    engine.StepSeconds(1.0f);
    Time::SetTimeScale(1.0f);
    return true;
}

// Counts the time of all threads together, so it can grow faster than the clock on the wall. Only
// the difference between two calls is useful.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 rounds to the nearest index, with no averaging: for ten values a share of 0.5
    // gives 4.5 + 0.5 = 5, the sixth smallest.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace lex::BenchSupport
