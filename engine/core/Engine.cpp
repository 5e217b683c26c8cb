/*
 * Builds an engine, makes its parts the current ones and drives them frame by frame. Run,
 * StepFrames and StepSeconds all go through Frame, which advances the clock once and then takes
 * input, scene, modules and saving in a fixed order. Quit only sets a flag, so the frame under way
 * is finished before the loops stop.
 */
#include "engine/core/Engine.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Paths.h"

#include <chrono>

namespace lex {

namespace {
Engine* g_engine = nullptr;

// The effects' stream starts from the game's seed, scrambled (SplitMix64's
// finaliser), so a seeded run looks the same too without the two streams
// running in step.
std::uint64_t EffectsSeed(std::uint64_t seed) {
    seed += 0x9e3779b97f4a7c15ULL;
    seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebULL;
    return seed ^ (seed >> 31);
}

std::uint64_t NowMicros() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    if (g_engine) Log::Warning("A second engine was made; the newest one is the current one");
    g_engine = this;
    // The parts are made current before any setup below, which already goes through facades such
    // as Paths and Random.
    Clock::SetCurrent(&_clock);
    Input::SetCurrent(&_input);
    lex::Scenes::SetCurrent(&_scenes);
    lex::Prefs::SetCurrent(&_prefs);
    Config::SetCurrent(&_config);
    lex::Web::SetCurrent(&_web);
    Screen::SetCurrent(&_screen);
    Random::SetCurrent(&_random);
    FxRandom::SetCurrent(&_fxRandom);
    Paths::SetCurrent(&_paths);
    _screen.SetSize(_options.width, _options.height);
    _web.SetUserAgent(_options.userAgent);

    // The folders must be settled first, since the configuration and the preferences ask Paths
    // where their files are.
    _paths.Configure(_options.FolderOptions());
    _config.SetDefaults(_options.configDefaults);
    // With no player's folder there is no override to read either.
    _config.Load(Paths::Data("config.json"),
                 Paths::PersistentDir().empty() ? std::filesystem::path() : Paths::Persistent("config.json"));
    // Set after Load, so the files are read before the overrides are laid on top.
    for (const auto& [key, value] : _options.configOverrides) _config.Set(key, value);
    _prefs.SetRanges(_options.prefRanges);
    _prefs.Open(Paths::PersistentWritable() ? Paths::Persistent("prefs.json") : std::filesystem::path());

    std::uint64_t seed = 0;
    if (_options.seed) {
        seed = *_options.seed;
        _random.Seed(seed);
    } else {
        seed = Random::SeedFromEntropy();
        Log::Debug("Random seed {}", seed);
    }
    _fxRandom.Seed(EffectsSeed(seed));

    _scenes.onSceneUnloading = [this](Scene& leaving) {
        EachModule([&](EngineModule& m) { m.SceneUnloading(*this, leaving); });
    };
}

Engine::~Engine() {
    // Run calls the quit hooks itself; this covers an engine that was only stepped.
    if (!_quitHooksRan) _scenes.Active().RunApplicationQuit();
    // Components leave before the modules they registered with.
    _scenes.UnloadAll();
    _web.CancelAll();
    _modules.clear();
    _prefs.Save();
    // If a newer engine has taken over, the current pointers are its own and must stay.
    if (g_engine == this) {
        g_engine = nullptr;
        Clock::SetCurrent(nullptr);
        Input::SetCurrent(nullptr);
        lex::Scenes::SetCurrent(nullptr);
        lex::Prefs::SetCurrent(nullptr);
        Config::SetCurrent(nullptr);
        lex::Web::SetCurrent(nullptr);
        Screen::SetCurrent(nullptr);
        Random::SetCurrent(nullptr);
        FxRandom::SetCurrent(nullptr);
        Paths::SetCurrent(nullptr);
    }
}

Engine* Engine::Current() { return g_engine; }

// Growing the vector moves only the owning pointers, so a module stays at its address even when
// another is added from inside its hook.
void Engine::AddModule(std::unique_ptr<EngineModule> module) { _modules.push_back(std::move(module)); }

float Engine::RealDelta() {
    const std::uint64_t now = NowMicros();
    // A counter of 0 marks the first call, which has no earlier time to measure from and takes the
    // headless step instead. Later calls turn microseconds into seconds: 20000 becomes 0.02.
    const float delta = _lastCounter == 0 ? _options.headlessStep : static_cast<float>(now - _lastCounter) * 1e-6f;
    _lastCounter = now;
    return delta;
}

void Engine::Frame(std::optional<float> delta) {
    // A length given by the caller wins, even in a windowed run.
    const float step = delta ? *delta : (_options.headless ? _options.headlessStep : RealDelta());
    _clock.Advance(step);

    _input.BeginFrame();
    _injector.ApplyFrame(_input);
    EachModule([this](EngineModule& m) { m.PollEvents(*this); });

    _web.Poll();

    Scene& scene = _scenes.Active();
    scene.RunStarts();
    scene.RunUpdates();
    scene.StepRoutines();
    // Runs no times, once or several times, depending on the scaled time banked.
    while (_clock.ConsumeFixedStep()) {
        // While this is set, DeltaTime gives the fixed step times the time scale instead of the
        // frame's length, so it must be cleared again before LateUpdate.
        _clock.SetInFixedStep(true);
        scene.RunFixedUpdates();
        EachModule([this](EngineModule& m) { m.FixedStep(*this, Clock::FIXED_DELTA); });
        _clock.SetInFixedStep(false);
    }
    scene.RunLateUpdates();
    scene.ProcessDestroys();
    // The active scene may change here, so the scene reference taken above must not be used after
    // this line.
    _scenes.AdvanceLoads();

    EachModule([this](EngineModule& m) { m.LateFrame(*this); });
    if (!_options.headless) {
        EachModule([this](EngineModule& m) { m.Render(*this); });
    }
    if (!_screenshot.empty()) {
        // Still asked for after rendering: nothing drew this frame.
        Log::Warning("Nothing was drawn (headless or no window); no screenshot written to '{}'", _screenshot.string());
        _screenshot.clear();
        _screenshotWritten = false;
    }
    // A preference changed at any point in the frame is saved at its end, and frames without
    // changes skip the save.
    if (_prefs.Dirty()) _prefs.Save();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) Frame();
}

void Engine::StepSeconds(float seconds) {
    const float step = _options.headlessStep;
    // Rounds to the nearest whole frame, so 0.1 s at 60 steps a second gives 6 frames even if the
    // division comes out just under 6.
    const int frames = static_cast<int>(seconds / step + 0.5f);
    // The step is passed on explicitly, so a windowed engine also advances by it rather than by
    // real time.
    for (int i = 0; i < frames && !_quit; ++i) Frame(step);
}

int Engine::Run(long maxFrames) {
    for (long frame = 0; !_quit && (maxFrames <= 0 || frame < maxFrames); ++frame) Frame();
    _scenes.Active().RunApplicationQuit();
    // Keeps the destructor from running the quit hooks a second time.
    _quitHooksRan = true;
    return _exitCode;
}

void Engine::Quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

}  // namespace lex
