// How fast a whole run plays headless: the autoplay bot at full skill on a
// seeded Easy run of 20 rounds, from a fresh player folder. Reported as
// simulated seconds per CPU second (the goal is 300 or more: a 20-round run
// in a few seconds of CPU), for the whole process (the music and sound
// workers too) and for the game's own thread.
#include "app/AutoPlayModule.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "round/GameManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace lex;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr long FRAME_CAP = 60L * 60 * 60;  // an hour of play: far more than 20 rounds need

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_AutoplayEasyRun(benchmark::State& state) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Log::SetConsoleLevel(LogLevel::Error);
    const int rounds = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "lexidelve-bench-autoplay";
    double simulated = 0.0, cpu = 0.0, gameCpu = 0.0;
    long frames = 0;
    int halls = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        LaunchOptions launch;
        launch.headless = true;
        launch.newRun = true;
        launch.autoplay = 1.0f;
        launch.seed = 31;
        launch.saveDir = dir.string();
        GameApp app(launch);
        Engine& engine = app.GetEngine();
        const double before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double gameBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        long played = 0;
        Ref<GameManager> director;
        for (; played < FRAME_CAP && !engine.QuitRequested(); ++played) {
            engine.Frame(FRAME);
            if (!director) director = engine.ActiveScene().FindObjectOfType<GameManager>(true);
            if (director && (director->GetHallsComplete() >= rounds || director->PlayerIsDead)) break;
        }
        cpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before;
        gameCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gameBefore;
        simulated += static_cast<double>(played) * FRAME;
        frames += played;
        halls = director ? director->GetHallsComplete() : 0;
    }
    // All the process's CPU (with the music and sound workers), and the game's own thread alone.
    state.counters["sim_per_cpu"] = cpu > 0.0 ? simulated / cpu : 0.0;
    state.counters["sim_per_game_cpu"] = gameCpu > 0.0 ? simulated / gameCpu : 0.0;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["halls"] = halls;
    if (halls < rounds) state.SkipWithError("the bot did not finish the rounds");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutoplayEasyRun)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
