#pragma once
// The game put together: an engine with the modules the launch asks for
// (window and renderer unless headless, sound, physics) and the game's scenes.
#include "app/CommandLine.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string>

namespace lex {

class AutoPlayModule;
class FrameStatsModule;
class SceneManager;

// The configuration key that turns dynamic resolution off ("false") in windowed runs.
inline constexpr const char* DYNAMIC_RESOLUTION_SETTING = "render.dynamicResolution";
inline constexpr const char* ANTI_ALIASING_SETTING = "render.antiAliasing";
// Pixels kept clear at the left, top, right and bottom edges: a phone's notch
// and home bar simulated on a desktop window.
inline constexpr const char* SAFE_AREA_SETTING = "screen.safeAreaInsets";
// The on-screen log shown from the start.
inline constexpr const char* CONSOLE_SETTING = "developer.console";
// A look at the screen shell once the run is in play: "notice" or "extraLoot".
inline constexpr const char* PREVIEW_SETTING = "developer.preview";

class GameApp {
public:
    // Scenes that are not the game's (the engine's showcase) come from `moreScenes`,
    // registered beside the game's before the opening scene loads.
    explicit GameApp(const LaunchOptions& launch, const std::function<void(SceneManager&)>& moreScenes = {});

    Engine& GetEngine() { return *_engine; }
    // False when a window was asked for and none could be opened.
    bool Ready() const { return _ready; }
    // Runs until the player quits or the frame limit; writes the screenshot if asked.
    // With autoplay it prints the run's summary line on standard output at the
    // end, with --frame-stats the frames' times (FrameStats).
    int Run();
    // The autoplay bot's module; null without --autoplay.
    AutoPlayModule* AutoPlay() const { return _autoPlay; }

private:
    // Prepares the saved run the opening scene plays, as the main menu will; returns that scene.
    std::string OpeningScene() const;

    LaunchOptions _launch;
    AutoPlayModule* _autoPlay = nullptr;
    FrameStatsModule* _frameStats = nullptr;
    std::unique_ptr<Engine> _engine;
    bool _ready = true;
};

EngineOptions EngineOptionsFor(const LaunchOptions& launch);
// Fills in the game's names the engine is told: its data folder's marker,
// the player's folder, the mixer groups, the default font, the window title,
// the built-in configuration and the stored settings' ranges.
void NameTheGame(EngineOptions& options);

}  // namespace lex
