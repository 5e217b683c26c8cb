// What a big round's gold costs: "MainGame" headless with a round in play,
// the scale given N pieces at once (a late round earns some 80), and the
// frames from the first piece until the last has frozen timed on the game's
// thread (CPU time, so other work on the machine weighs less).
//
//   BM_GoldPile/N   mean frame in microseconds while the pile grows, and the
//                   most pairs touching and bodies awake in any frame
// N 0 is the same stretch of play without gold. Set LEX_GOLD_SHOT to a PNG
// path to play it in a window instead and save a picture of the pile.
#include "app/GameApp.h"
#include "bench/support/MainGameRun.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "powers/GoldPieceBehavior.h"
#include "powers/ScaleBehavior.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

using namespace lex;

namespace {

double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

void BM_GoldPile(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    LaunchOptions launch = BenchSupport::MainGameLaunch("lexidelve-bench-gold", LogLevel::Error);
    const char* shot = std::getenv("LEX_GOLD_SHOT");
    launch.headless = !shot;
    auto app = std::make_unique<GameApp>(launch);
    if (!app->Ready()) return state.SkipWithError("no game");
    BenchSupport::SaveRunPastItsOpening();
    Engine& engine = app->GetEngine();
    if (!BenchSupport::ReachPlay(engine)) return state.SkipWithError("the round never came into play");
    ScaleBehavior* scale = engine.ActiveScene().FindObjectOfType<ScaleBehavior>();
    PhysicsWorld* physics = engine.GetModule<PhysicsWorld>();
    if (!scale || !physics) return state.SkipWithError("no scale");
    // The pieces drop 0.1 to 0.25 s apart; the last freezes within four seconds.
    const int frames = static_cast<int>((0.25f * static_cast<float>(pieces) + GoldPieceBehavior::FREEZE_TIME + 1.0f) * 60.0f);
    double total = 0.0;
    long counted = 0;
    int pairs = 0, awake = 0, piled = 0;
    for (auto _ : state) {
        scale->SpawnGoldPieces(pieces);
        for (int frame = 0; frame < frames; ++frame) {
            const double start = ThreadCpuUs();
            engine.StepFrames(1);
            total += ThreadCpuUs() - start;
            ++counted;
            pairs = std::max(pairs, physics->TouchingPairCount());
            awake = std::max(awake, physics->AwakeBodyCount());
        }
        piled = scale->GoldPieceCount();
        if (shot) {
            engine.RequestScreenshot(shot);
            engine.StepFrames(1);
        }
        state.PauseTiming();
        scale->StartRoutine(scale->RemoveGoldRoutine());
        engine.StepSeconds(4.0f);
        state.ResumeTiming();
    }
    state.counters["frame_us"] = total / static_cast<double>(std::max(1L, counted));
    state.counters["pairs"] = pairs;
    state.counters["awake"] = awake;
    state.counters["piled"] = piled;
}

}  // namespace

BENCHMARK(BM_GoldPile)->Arg(0)->Arg(84)->Unit(benchmark::kMillisecond)->Iterations(1);
