// Frames per second of the dungeon showcase drawn through the offscreen
// driver at 1280x720 (software GL when there is no GPU).
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderModule.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace lex;

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LP_NUM_THREADS", "2", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Log::SetConsoleLevel(LogLevel::Warning);
    LaunchOptions launch;
    launch.scene = "MainGame";
    launch.saveDir = (std::filesystem::temp_directory_path() / "lexidelve-bench-showcase").string();
    launch.seed = 1;
    GameApp app(launch);
    if (!app.Ready()) {
        state.SkipWithError("no GL window");
        return;
    }
    Engine& engine = app.GetEngine();
    if (auto* render = engine.GetModule<RenderModule>()) {
        render->GetRenderer().SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    }
    engine.StepFrames(10);  // shaders built, textures uploaded
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (auto* render = engine.GetModule<RenderModule>()) {
        const RenderStats& s = render->GetRenderer().Stats();
        state.counters["draws"] = s.drawCalls;
        state.counters["tris"] = s.triangles;
    }
}
// The argument is the 3D picture's scale in percent (the interface stays sharp).
BENCHMARK(BM_ShowcaseFrame)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
