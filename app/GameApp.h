#pragma once
// The game put together: an engine with the modules the launch asks for
// (window and renderer unless headless, sound, physics) and the game's scenes.
#include "app/CommandLine.h"
#include "engine/core/Engine.h"

#include <memory>

namespace lex {

class GameApp {
public:
    explicit GameApp(const LaunchOptions& launch);

    Engine& GetEngine() { return *_engine; }
    // False when a window was asked for and none could be opened.
    bool Ready() const { return _ready; }
    // Runs until the player quits or the frame limit; writes the screenshot if asked.
    int Run();

private:
    LaunchOptions _launch;
    std::unique_ptr<Engine> _engine;
    bool _ready = true;
};

EngineOptions EngineOptionsFor(const LaunchOptions& launch);

}  // namespace lex
