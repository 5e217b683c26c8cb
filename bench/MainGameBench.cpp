// Frame time of the run's scene, "MainGame", with a round in play, drawn at
// full size (dynamic resolution off) through the offscreen driver: software
// GL when there is no GPU. LP_NUM_THREADS (default 2) sets its threads.
// Each frame is waited for (as --frame-stats does), so the time is the whole
// frame's. After the timed frames, a few more are drawn with each pass
// waited for and timed: the counters prepare/opaque/transparent/post/
// interface (ms) say where the frame goes (layer: the still things drawn
// again into their kept picture, see StaticLayer), update_ms is the rest
// (the scene's update, physics, sound, the interface's layout, the swap).
// draws, tris and layer_copied (the share of frames that started from the
// kept picture as it was) and layer_depth_share (the share of the picture
// whose kept depth was copied) are of the timed frames, drawn as the game does.
// Set LEX_MAINGAME_SHOT to a folder to save a picture of each window shape
// there (maingame-<width>x<height>.png).
#include "app/GameApp.h"
#include "bench/support/MainGameRun.h"
#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace lex;

namespace {

constexpr int TIMED_PASS_FRAMES = 60;

using BenchSupport::Median;
using BenchSupport::ProcessCpuMs;

void BM_MainGameFrame(benchmark::State& state) {
    const bool tall = state.range(0) != 0;
    LaunchOptions launch = BenchSupport::MainGameLaunch("lexidelve-bench-maingame", LogLevel::Warning);
    launch.width = tall ? 720 : 1280;
    launch.height = tall ? 1280 : 720;
    launch.settings.emplace_back(DYNAMIC_RESOLUTION_SETTING, "false");
    GameApp app(launch);
    AntiAliasing smoothing = AntiAliasing::Edges;
    ParseAntiAliasing(Config::Current().GetString(ANTI_ALIASING_SETTING, "edges"), smoothing);
    auto* render = app.Ready() ? app.GetEngine().GetModule<RenderModule>() : nullptr;
    if (!render) {
        state.SkipWithError("no GL window");
        return;
    }
    BenchSupport::SaveRunPastItsOpening();
    Engine& engine = app.GetEngine();
    Renderer& renderer = render->GetRenderer();
    if (!BenchSupport::ReachPlay(engine)) {
        state.SkipWithError("the round never came into play");
        return;
    }
    renderer.Finish();
    std::vector<double> frames;
    double draws = 0.0, triangles = 0.0, copied = 0.0, depthShare = 0.0;
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        renderer.Finish();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const RenderStats& s = renderer.Stats();
        draws += s.drawCalls;
        triangles += s.triangles;
        copied += s.stillLayer == 1 ? 1.0 : 0.0;
        depthShare += s.layerDepthShare;
    }
    // Software GL's threads do the work: their CPU time per frame holds
    // steadier on a busy machine than the wall-clock time does.
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["p50_ms"] = Median(frames);
    state.counters["p99_ms"] = BenchSupport::Percentile(frames, 0.99);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    // The picture as the timed frames drew it (from the still scene's kept picture).
    if (const char* shots = std::getenv("LEX_MAINGAME_SHOT")) {
        engine.RequestScreenshot(std::filesystem::path(shots) /
                                 ("maingame-" + std::to_string(launch.width) + "x" + std::to_string(launch.height) + ".png"));
        engine.Frame(1.0f / 60.0f);
    }
    // Where the frame goes: the same frames again, each pass waited for.
    renderer.SetPassTiming(true);
    double passSums[RENDER_PASS_COUNT] = {};
    std::vector<double> timed;
    for (int i = 0; i < TIMED_PASS_FRAMES; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        renderer.Finish();
        timed.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        for (int p = 0; p < RENDER_PASS_COUNT; ++p) passSums[p] += renderer.Stats().passMs[p];
    }
    renderer.SetPassTiming(false);
    // What anti-aliasing costs: frames with and without it taken in turns,
    // so a busy machine weighs on both alike; in runs of frames, the first
    // few of each left out, as a change of smoothing draws the still
    // scene's picture again (see StaticLayer).
    std::vector<double> turns[2];
    constexpr int RUN = 12, SETTLE = 5;
    for (int i = 0; i < 2 * TIMED_PASS_FRAMES / (RUN - SETTLE) * RUN; ++i) {
        const int side = (i / RUN) % 2;
        renderer.SetAntiAliasing(side ? AntiAliasing::Off : smoothing);
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        renderer.Finish();
        if (i % RUN < SETTLE) continue;
        turns[side].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    renderer.SetAntiAliasing(smoothing);
    state.counters["aa_ms"] = Median(turns[0]) - Median(turns[1]);
    double drawing = 0.0;
    for (int p = 0; p < RENDER_PASS_COUNT; ++p) {
        state.counters[RenderPassName(static_cast<RenderPass>(p))] = passSums[p] / TIMED_PASS_FRAMES;
        drawing += passSums[p] / TIMED_PASS_FRAMES;
    }
    double timedMean = 0.0;
    for (double t : timed) timedMean += t / TIMED_PASS_FRAMES;
    state.counters["update_ms"] = timedMean - drawing;
    const double timedFrames = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
    state.counters["draws"] = draws / timedFrames;
    state.counters["tris"] = triangles / timedFrames;
    state.counters["layer_copied"] = copied / timedFrames;
    state.counters["layer_depth_share"] = depthShare / timedFrames;
    state.counters["scale"] = renderer.RenderScale();
}
// The argument is the window's shape: 0 wide (1280x720), 1 tall (720x1280).
// Real time: the drawing happens on software GL's own threads.
BENCHMARK(BM_MainGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
