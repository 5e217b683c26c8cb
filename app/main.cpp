// lexidelve: the game's executable.
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace lex;
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lexidelve: %s\n", parsed.error.c_str());
        return 2;
    }
    const LaunchOptions& launch = parsed.options;
    if (launch.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    const std::string firstScene = launch.scene.empty() ? SCENE_INTRO : launch.scene;
    if (!IsGameScene(firstScene)) {
        std::fprintf(stderr, "lexidelve: unknown scene '%s' (Intro, HomeMenu, MainGame, VictoryScreen)\n",
                     firstScene.c_str());
        return 2;
    }

    EngineOptions options;
    options.headless = launch.headless;
    options.seed = launch.seed;
    options.dataDir = launch.dataDir;
    options.saveDir = launch.saveDir;
    options.width = launch.width;
    options.height = launch.height;
    options.configOverrides = launch.settings;

    Engine engine(options);
    RegisterGameScenes(engine.Scenes());
    engine.Scenes().Load(firstScene);
    const long frames = launch.frames;
    if (!launch.screenshot.empty()) {
        if (frames <= 0) {
            std::fprintf(stderr, "lexidelve: --screenshot needs --frames to know which frame to keep\n");
            return 2;
        }
        engine.StepFrames(static_cast<int>(frames - 1));
        engine.RequestScreenshot(launch.screenshot);
        engine.Frame();
        return 0;
    }
    Log::Info("Lexidelve starts in {}", firstScene);
    return engine.Run(frames);
}
