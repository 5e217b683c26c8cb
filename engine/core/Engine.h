#pragma once
// The engine: owns the clock, input, scenes, preferences, configuration, web
// client, screen state and the two random streams, and runs the frame. Headless and windowed runs are the same
// loop with different modules and a different clock driver.
//
// One frame: clock -> input (injected, then the window's events) -> web
// answers -> Start/Update -> routines -> physics steps -> LateUpdate ->
// destruction -> scene switch -> late modules -> render -> preferences saved.
#include "engine/core/Clock.h"
#include "engine/core/EngineModule.h"
#include "engine/core/InputInjector.h"
#include "engine/core/InputState.h"
#include "engine/core/RandomStream.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenState.h"
#include "engine/platform/Config.h"
#include "engine/platform/PathSet.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/WebClient.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lex {

struct EngineOptions {
    bool headless = true;
    float headlessStep = 1.0f / 60.0f;  // fixed frame time when headless
    // Nothing is drawn headless; with this, nothing counts as seen either
    // (SeenByCamera), so what only animates a look rests from the start.
    // Off, everything counts as seen, as tests of those looks want.
    bool headlessSeesNothing = false;
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;      // empty: find the shipped folder
    std::filesystem::path saveDir;      // empty: the player's folder
    int width = 1280;
    int height = 720;
    std::vector<std::pair<std::string, std::string>> configOverrides;
    Json configDefaults = Json::object();  // built-in configuration, beneath the shipped file
    std::vector<PrefRange> prefRanges;     // the values each stored preference may take

    // What the engine is told of the game it runs (app/ fills these).
    std::string dataMarker;                      // a folder the shipped data folder holds, to find it by
    std::string saveFolderName = "lex-engine";   // the player's folder under $XDG_DATA_HOME
    std::vector<std::string> mixerGroups;        // the first is where sounds naming no group play
    std::filesystem::path defaultFont;           // in the data folder: the font of texts naming none
    std::string userAgent = "lex-engine";        // how web requests name the program
    std::string windowTitle;

    PathOptions FolderOptions() const { return {dataDir, saveDir, dataMarker, saveFolderName}; }
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    const EngineOptions& Options() const { return _options; }
    bool Headless() const { return _options.headless; }
    bool SeesNothing() const { return _options.headless && _options.headlessSeesNothing; }
    Clock& GetClock() { return _clock; }
    InputState& GetInput() { return _input; }
    InputInjector& Inject() { return _injector; }
    SceneManager& Scenes() { return _scenes; }
    Scene& ActiveScene() { return _scenes.Active(); }
    PrefStore& Prefs() { return _prefs; }
    Config& GetConfig() { return _config; }
    WebClient& Web() { return _web; }
    ScreenState& GetScreen() { return _screen; }
    const PathSet& Folders() const { return _paths; }
    // The game's draws (Random) and the looks' and sounds' draws (FxRandom).
    RandomStream& GameRandom() { return _random; }
    RandomStream& EffectsRandom() { return _fxRandom; }

    // A module may be added from inside another's hook; it joins from the next hook on.
    void AddModule(std::unique_ptr<EngineModule> module);
    // The engine's module of type T, made from args and added when it has none:
    // for what has to live exactly as long as this engine.
    template <class T, class... Args>
    T& InstallModule(Args&&... args) {
        if (T* existing = GetModule<T>()) return *existing;
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& installed = *module;
        AddModule(std::move(module));
        return installed;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : _modules) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }

    // One frame of the given length (defaults: the headless step, or real time).
    void Frame(std::optional<float> delta = std::nullopt);
    void StepFrames(int frames);
    void StepSeconds(float seconds);
    // Runs frames until Quit() (or maxFrames when > 0). Returns the exit code.
    int Run(long maxFrames = 0);
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return _quit; }

    // Asks the renderer for a PNG of the next drawn frame.
    void RequestScreenshot(const std::filesystem::path& file) {
        _screenshot = file;
        _screenshotWritten.reset();
    }
    const std::filesystem::path& ScreenshotRequest() const { return _screenshot; }
    void ClearScreenshotRequest() { _screenshot.clear(); }
    // Whether the last screenshot asked for was written: nothing while it
    // waits for a frame, false when nothing was drawn or the file failed.
    std::optional<bool> ScreenshotWritten() const { return _screenshotWritten; }
    void SetScreenshotWritten(bool written) { _screenshotWritten = written; }

private:
    float RealDelta();
    // Calls hook on each module there is when it starts.
    template <class Hook>
    void EachModule(Hook hook) {
        for (std::size_t i = 0, n = _modules.size(); i < n; ++i) hook(*_modules[i]);
    }

    EngineOptions _options;
    PathSet _paths;
    Clock _clock;
    InputState _input;
    InputInjector _injector;
    PrefStore _prefs;
    Config _config;
    WebClient _web;
    ScreenState _screen;
    RandomStream _random;
    RandomStream _fxRandom;
    SceneManager _scenes;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    std::filesystem::path _screenshot;
    std::optional<bool> _screenshotWritten;
    bool _quit = false;
    int _exitCode = 0;
    std::uint64_t _lastCounter = 0;
    bool _quitHooksRan = false;
};

}  // namespace lex
