#include "app/GameApp.h"

#include "app/GameScenes.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/RenderModule.h"
#include "engine/ui/UiSystem.h"
#include "presentation/SoundLibrary.h"

namespace lex {

EngineOptions EngineOptionsFor(const LaunchOptions& launch) {
    EngineOptions options;
    options.headless = launch.headless;
    options.seed = launch.seed;
    options.dataDir = launch.dataDir;
    options.saveDir = launch.saveDir;
    options.width = launch.width;
    options.height = launch.height;
    options.configOverrides = launch.settings;
    return options;
}

GameApp::GameApp(const LaunchOptions& launch) : _launch(launch) {
    _engine = std::make_unique<Engine>(EngineOptionsFor(launch));
    if (!launch.headless) {
        WindowSettings window;
        window.width = launch.width;
        window.height = launch.height;
        auto render = RenderModule::Create(window);
        if (!render) {
            _ready = false;
            return;
        }
        // Slow machines (software GL) draw the 3D view smaller to keep their frame rate;
        // the interface stays sharp, and machines with a real GPU stay at full size.
        render->GetRenderer().SetDynamicResolution(true);
        _engine->AddModule(std::move(render));
    }
    AudioDevice::Options sound;
    sound.silent = launch.headless;
    _engine->AddModule(std::make_unique<AudioModule>(sound));
    _engine->AddModule(std::make_unique<PhysicsWorld>());
    UiSystem::Install(*_engine);
    // Effects are made in the background from now on, so the run's scene finds
    // them ready; silent headless runs make each only when first asked for.
    if (!launch.headless) SoundLibrary::Shared();
    RegisterGameScenes(_engine->Scenes());
    _engine->Scenes().Load(launch.scene.empty() ? SCENE_INTRO : launch.scene);
}

int GameApp::Run() {
    if (!_ready) return 1;
    if (!_launch.screenshot.empty()) {
        const long frames = _launch.frames > 0 ? _launch.frames : 1;
        _engine->StepFrames(static_cast<int>(frames - 1));
        _engine->RequestScreenshot(_launch.screenshot);
        _engine->Frame();
        return 0;
    }
    return _engine->Run(_launch.frames);
}

}  // namespace lex
