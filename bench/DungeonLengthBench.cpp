// Whether the frame grows with the run's length. Cells are never removed, so
// a long run holds hundreds of them: here "MainGame" with a round in play
// and 60 halls of the dungeon's cells laid out as a run lays them (a
// straight hall of 2 to 4 plain cells and a turn cell, then a sideways
// hall, then straight on...), each cell decorated from a fixed seed. The
// view is put at hall 1 and at hall 60 (or the last) in turns (blocks of
// frames, so a busy machine weighs on both alike) by moving the chain so
// that the hall's first cell stands where the desk is, looking along it.
//
//   BM_DungeonFrame/HALLS/N/W windowed (offscreen, LP_NUM_THREADS, default
//                             2), full size, each frame waited for: p50 at
//                             hall 1 and at hall N, the draws there
//   BM_DungeonUpdate/HALLS/N/W headless: the whole frame (every component's
//                             update, routines, physics), mean in microseconds
// HALLS 0 is the scene without cells. 60/60: hall 60 is the last and a
// sideways one, so less of the chain lies ahead of it in view than of
// hall 1. 70/61: hall 61 runs straight on like hall 1, with nine halls
// ahead of it, as a builder that lays the run out ahead would leave them:
// the same view, 60 halls longer a run. W 1 keeps the cells' walls and
// ceilings as occluders, as their templates make them; W 0 clears that
// (OccludingWalls), to see what the view alone saves. Set LEX_DUNGEON_SHOT to a folder
// to save a picture at either end (dungeon-<HALLS>-hall1.png, -hallN.png).
//
// PlaceHalls is the one place that lays the chain out; when the dungeon's
// own builder lands, it can make the halls there instead.
#include "app/GameApp.h"
#include "app/templates/HallCells.h"
#include "bench/support/MainGameRun.h"
#include "dungeon/HallVariationRandomizer.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace lex;

namespace {

constexpr int BLOCKS = 4;
constexpr int BLOCK_FRAMES = 60;
constexpr int WARM_FRAMES = 10;

// Where a hall begins: its first cell, in the chain's frame.
struct HallStart {
    Vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about Y: the hall runs along the cell's turned +Z
};

Vec3 Heading(int direction) { return Vec3(static_cast<float>(direction), 0.0f, direction == 0 ? 1.0f : 0.0f); }

// The cells' walls and ceilings hide what lies behind them (the templates
// mark them so); W 0 takes that away.
void OccludingWalls(GameObject& cell, bool walls) {
    for (Transform* child : cell.transform().Children()) {
        const std::string& name = child->gameObject().Name();
        if (name != "LeftWall" && name != "RightWall" && name != "FarWall" && name != "BackWall" && name != "Ceiling") continue;
        if (auto* mesh = child->gameObject().GetComponent<MeshRenderer>()) mesh->occluder = walls;
    }
}

// Lays `halls` halls out under root: straight (+Z) halls and sideways (+X,
// then -X, in turns) ones alternate, each 2 to 4 plain cells of the table
// and its turn cell, which opens towards the next hall's way.
std::vector<HallStart> PlaceHalls(Scene& scene, Transform& root, int halls, bool walls) {
    std::mt19937 draws(17);
    const std::vector<Template> table = HallCells::PlainCellTable();
    const Template right = HallCells::RightTurn();
    const Template left = HallCells::LeftTurn();
    std::vector<HallStart> starts;
    Vec3 at(0.0f);
    int direction = 0;
    int sideways = 1;
    const auto place = [&](const Template& cell) {
        GameObject& placed =
            scene.Instantiate(cell, at, Math::Euler(0.0f, 90.0f * static_cast<float>(direction), 0.0f), &root);
        OccludingWalls(placed, walls);
        if (auto* deco = placed.GetComponent<HallVariationRandomizer>()) {
            deco->DeserializeSeed(std::uniform_real_distribution<float>(0.0f, 1.0f)(draws));
        }
    };
    for (int hall = 0; hall < halls; ++hall) {
        starts.push_back({at, 90.0f * static_cast<float>(direction)});
        const int cells = 2 + static_cast<int>(draws() % 3);
        for (int i = 0; i < cells; ++i) {
            place(table[draws() % table.size()]);
            at += Heading(direction) * HallCells::CELL_LENGTH;
        }
        int next = 0;
        if (direction == 0) {
            next = sideways;
            sideways = -sideways;
        }
        // The right turn opens on the cell's +X: a straight hall going on to
        // +X, or a -X hall going on straight.
        place(direction == -1 || (direction == 0 && next == 1) ? right : left);
        direction = next;
        at += Heading(direction) * HallCells::CELL_LENGTH;
    }
    return starts;
}

// The room of today's scene stands where the halls are: hidden, its floor
// still under the desk's things.
void HideRoom(Scene& scene) {
    for (GameObject* object : scene.RootObjects()) {
        const std::string& name = object->Name();
        if (name != "Floor" && name != "BackWall" && name != "LeftWall" && name != "RightWall") continue;
        if (auto* mesh = object->GetComponent<MeshRenderer>()) mesh->visible = false;
    }
}

// Moves the chain so that `start` stands under the camera, its hall running
// the way the camera looks.
void StandAt(Scene& scene, Transform& chain, const HallStart& start) {
    Camera* camera = scene.FindObjectOfType<Camera>();
    if (!camera) return;
    const Vec3 eye = camera->transform().Position();
    const Vec3 look = camera->transform().Forward();
    const float heading = std::atan2(look.x, look.z) * Math::RAD2DEG;
    const Quat turn = Math::Euler(0.0f, heading - start.yaw, 0.0f);
    chain.SetPositionAndRotation(Vec3(eye.x, 0.0f, eye.z) - turn * start.position, turn);
}

// Hall `number` (from 1), or the last.
HallStart FarHall(const std::vector<HallStart>& starts, std::int64_t number) {
    return starts[static_cast<std::size_t>(std::clamp<std::int64_t>(number, 1, static_cast<std::int64_t>(starts.size())) - 1)];
}

struct Built {
    std::unique_ptr<GameApp> app;
    Transform* chain = nullptr;
    std::vector<HallStart> starts;
};

// The scene with state's halls (argument 0), their walls occluders or not
// (argument 2); on failure the benchmark is skipped and app is empty.
Built Build(benchmark::State& state, bool headless) {
    LaunchOptions launch = BenchSupport::MainGameLaunch("lexidelve-bench-dungeon", LogLevel::Error);
    launch.headless = headless;
    launch.settings.emplace_back(DYNAMIC_RESOLUTION_SETTING, "false");
    Built built;
    built.app = std::make_unique<GameApp>(launch);
    const auto fail = [&](const char* why) {
        state.SkipWithError(why);
        built.app.reset();
        return std::move(built);
    };
    if (!built.app->Ready() || (!headless && !built.app->GetEngine().GetModule<RenderModule>())) return fail("no GL window");
    BenchSupport::SaveRunPastItsOpening();
    Engine& engine = built.app->GetEngine();
    if (!BenchSupport::ReachPlay(engine)) return fail("the round never came into play");
    Scene& scene = engine.ActiveScene();
    HideRoom(scene);
    built.chain = &scene.CreateObject("BenchHalls").transform();
    built.starts = PlaceHalls(scene, *built.chain, static_cast<int>(state.range(0)), state.range(2) != 0);
    if (built.starts.empty()) built.starts.push_back({});
    engine.StepFrames(2);
    return built;
}

void BM_DungeonFrame(benchmark::State& state) {
    const int halls = static_cast<int>(state.range(0));
    Built built = Build(state, false);
    if (!built.app) return;
    Engine& engine = built.app->GetEngine();
    Renderer& renderer = engine.GetModule<RenderModule>()->GetRenderer();
    const HallStart ends[2] = {built.starts.front(), FarHall(built.starts, state.range(1))};
    std::vector<double> frames[2];
    double cpu[2] = {};
    int draws[2] = {};
    for (auto _ : state) {
        for (int block = 0; block < BLOCKS; ++block) {
            for (int end = 0; end < 2; ++end) {
                StandAt(engine.ActiveScene(), *built.chain, ends[end]);
                if (const char* shots = std::getenv("LEX_DUNGEON_SHOT"); shots && block == 0) {
                    const std::string name = "dungeon-" + std::to_string(halls) + (state.range(2) ? "w" : "") +
                                             (end == 0 ? "-hall1.png" : "-hallN.png");
                    engine.RequestScreenshot(std::filesystem::path(shots) / name);
                }
                for (int i = 0; i < WARM_FRAMES; ++i) engine.Frame(1.0f / 60.0f);
                renderer.Finish();
                const double cpuBefore = BenchSupport::ProcessCpuMs();
                for (int i = 0; i < BLOCK_FRAMES; ++i) {
                    const auto start = std::chrono::steady_clock::now();
                    engine.Frame(1.0f / 60.0f);
                    renderer.Finish();
                    frames[end].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
                cpu[end] += BenchSupport::ProcessCpuMs() - cpuBefore;
                draws[end] = renderer.Stats().drawCalls;
            }
        }
    }
    state.counters["hall1_p50_ms"] = BenchSupport::Median(frames[0]);
    state.counters["hallN_p50_ms"] = BenchSupport::Median(frames[1]);
    state.counters["hall1_cpu_ms"] = cpu[0] / static_cast<double>(frames[0].size());
    state.counters["hallN_cpu_ms"] = cpu[1] / static_cast<double>(frames[1].size());
    state.counters["hall1_draws"] = draws[0];
    state.counters["hallN_draws"] = draws[1];
    state.counters["objects"] = engine.ActiveScene().ObjectCount();
}
BENCHMARK(BM_DungeonFrame)
    ->Args({0, 1, 0})
    ->Args({60, 60, 0})
    ->Args({60, 60, 1})
    ->Args({70, 61, 0})
    ->Args({70, 61, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DungeonUpdate(benchmark::State& state) {
    Built built = Build(state, true);
    if (!built.app) return;
    Engine& engine = built.app->GetEngine();
    const HallStart ends[2] = {built.starts.front(), FarHall(built.starts, state.range(1))};
    double total[2] = {};
    int counted[2] = {};
    for (auto _ : state) {
        for (int block = 0; block < BLOCKS; ++block) {
            for (int end = 0; end < 2; ++end) {
                StandAt(engine.ActiveScene(), *built.chain, ends[end]);
                engine.StepFrames(WARM_FRAMES);
                const auto start = std::chrono::steady_clock::now();
                engine.StepFrames(BLOCK_FRAMES * 4);
                total[end] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                counted[end] += BLOCK_FRAMES * 4;
            }
        }
    }
    state.counters["hall1_us"] = total[0] / counted[0];
    state.counters["hallN_us"] = total[1] / counted[1];
    state.counters["objects"] = engine.ActiveScene().ObjectCount();
}
BENCHMARK(BM_DungeonUpdate)
    ->Args({0, 1, 0})
    ->Args({60, 60, 0})
    ->Args({70, 61, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
