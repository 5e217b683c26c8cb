// Headless frame cost of a busy scene: 500 objects, 200 running routines and
// 50 updating components.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace lex;

namespace {

class Spinner : public Component {
public:
    void Update() override { transform().SetLocalRotation(transform().LocalRotation() * Math::Euler(0, 1, 0)); }
};

class Waiter : public Component {
public:
    Routine PulseRoutine(int phase) {
        // Starting at phase staggers the routines: phase 1 waits two frames and then 0.05 s, while
        // phase 3 opens with the 0.05 s wait. The loop has no exit, so a routine never finishes by
        // itself during the run.
        for (int i = phase;; ++i) {
            if (i % 3 == 0) co_await WaitSeconds{0.05f};
            else co_await NextFrame{};
        }
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / "lexidelve-bench";
    EngineOptions options;
    options.seed = 1;
    options.saveDir = dir;
    Engine engine(options);
    Scene& scene = engine.ActiveScene();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        // Each run of five objects forms a chain five deep: 0 is a root, 1 hangs from 0, 2 from 1,
        // and so on until 5 starts the next.
        Transform* parent = (i % 5 == 0 || objects.empty()) ? nullptr : &objects[objects.size() - 1]->transform();
        objects.push_back(&scene.CreateObject("piece", parent));
    }
    // Indices 0, 10, ..., 490 are all chain roots, so each spin also turns four descendants.
    for (int i = 0; i < 50; ++i) objects[static_cast<std::size_t>(i * 10)]->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) {
        // Odd indices 1 to 399, so no object carries both components.
        auto& w = objects[static_cast<std::size_t>(i * 2 + 1)]->AddComponent<Waiter>();
        w.StartRoutine(w.PulseRoutine(i));
    }
    engine.StepFrames(2);
    for (auto _ : state) engine.Frame();
    state.counters["routines"] = scene.Routines().Count();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
