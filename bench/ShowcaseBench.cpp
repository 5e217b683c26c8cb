// Frames per second of the dungeon showcase drawn through the offscreen
// driver at 1280x720 (software GL when there is no GPU), at fixed 3D scales
// and with dynamic resolution. Each frame is waited for (glFinish), so the
// time is the whole frame's, not the part that was queued. Set
// LEX_SHOWCASE_SHOT to a folder to save the first timed frame of each run
// there (showcase-<argument>.png).
#include "app/GameApp.h"
#include "bench/showcase/ShowcaseScene.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderModule.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

using namespace lex;

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LP_NUM_THREADS", "2", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Log::SetConsoleLevel(LogLevel::Warning);
    LaunchOptions launch;
    launch.scene = "Showcase";
    launch.saveDir = (std::filesystem::temp_directory_path() / "lexidelve-bench-showcase").string();
    launch.seed = 1;
    GameApp app(launch, RegisterShowcaseScene);
    if (!app.Ready()) {
        state.SkipWithError("no GL window");
        return;
    }
    Engine& engine = app.GetEngine();
    const auto arg = state.range(0);
    if (auto* render = engine.GetModule<RenderModule>()) {
        // Positive: a fixed scale in percent; negative: dynamic resolution
        // aiming at that many frames per second.
        if (arg > 0) {
            // A fixed scale: the game's windows start with the adaptive one on.
            render->GetRenderer().SetDynamicResolution(false);
            render->GetRenderer().SetRenderScale(static_cast<float>(arg) / 100.0f);
        } else {
            render->GetRenderer().SetDynamicResolution(true, 1.0f / static_cast<float>(-arg));
        }
    }
    engine.StepFrames(arg > 0 ? 10 : 60);  // shaders built, textures uploaded, the dynamic scale settled
    if (const char* folder = std::getenv("LEX_SHOWCASE_SHOT")) {
        engine.RequestScreenshot(std::filesystem::path(folder) / ("showcase-" + std::to_string(arg) + ".png"));
        engine.Frame(1.0f / 60.0f);
    }
    glFinish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        glFinish();
    }
    // Software GL's rasteriser threads do the work: their CPU time per frame
    // holds steady on a busy machine when the wall-clock time does not.
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (auto* render = engine.GetModule<RenderModule>()) {
        const RenderStats& s = render->GetRenderer().Stats();
        state.counters["draws"] = s.drawCalls;
        state.counters["tris"] = s.triangles;
        state.counters["scale"] = render->GetRenderer().RenderScale();
    }
}
// The argument is the 3D picture's scale in percent (the interface stays
// sharp), or minus the frame rate dynamic resolution aims at. Real time: the
// work happens on software GL's own threads, not the one the loop runs on.
BENCHMARK(BM_ShowcaseFrame)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50)
    ->Arg(-60)
    ->Arg(-120)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
