// The dungeon showcase at a fixed 3D scale (dynamic resolution off), through
// the offscreen driver at 1280x720: what one frame costs at full size and at
// the scales dynamic resolution may settle on. Each frame is waited for
// (glFinish), so the time is the whole frame's, not the part that was queued.
// Set LEX_SHOWCASE_SHOT to a folder to save the first timed frame of each
// scale there (showcase-<percent>.png).
#include "app/GameApp.h"
#include "app/GameScenes.h"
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

// The room goes by its own name once the run's scene has taken the old one.
std::string ShowcaseScene() { return IsGameScene("Showcase") ? "Showcase" : "MainGame"; }

void BM_ShowcaseAtScale(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LP_NUM_THREADS", "2", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Log::SetConsoleLevel(LogLevel::Warning);
    LaunchOptions launch;
    launch.scene = ShowcaseScene();
    launch.saveDir = (std::filesystem::temp_directory_path() / "lexidelve-bench-showcase-scale").string();
    launch.seed = 1;
    GameApp app(launch);
    RenderModule* render = app.Ready() ? app.GetEngine().GetModule<RenderModule>() : nullptr;
    if (!render) {
        state.SkipWithError("no GL window");
        return;
    }
    Engine& engine = app.GetEngine();
    Renderer& renderer = render->GetRenderer();
    renderer.SetDynamicResolution(false);
    renderer.SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    engine.StepFrames(10);  // shaders built, textures uploaded
    if (const char* folder = std::getenv("LEX_SHOWCASE_SHOT")) {
        engine.RequestScreenshot(std::filesystem::path(folder) / ("showcase-" + std::to_string(state.range(0)) + ".png"));
        engine.Frame(1.0f / 60.0f);
    }
    glFinish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        glFinish();
    }
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer.Stats().drawCalls;
    state.counters["scale"] = renderer.RenderScale();
}

}  // namespace

// The argument is the 3D picture's scale in percent.
BENCHMARK(BM_ShowcaseAtScale)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
