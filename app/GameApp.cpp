#include "app/GameApp.h"

#include "app/AutoPlayModule.h"
#include "app/FrameStatsModule.h"
#include "app/GameScenes.h"
#include "app/PictureWarmer.h"
#include "app/RunStarter.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/RenderModule.h"
#include "engine/ui/UiSystem.h"
#include "presentation/AssetModule.h"
#include "presentation/CameraController.h"
#include "presentation/MixerGroups.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundLibrary.h"

#include <cstdio>

namespace lex {

namespace {
constexpr int HEADLESS_PICTURE_SIZE = 16;  // the dungeon's painted pictures in a run nobody sees

// data/config.json as shipped, built in, so that a missing or broken file
// still names the saved run and how it is kept (a test keeps the two equal).
// All but the save's code word: a key never lives in the code, so without the
// shipped file a scrambled run is left as it is and the game says why.
constexpr const char* SHIPPED_CONFIGURATION = R"({
  "dictionary": {"baseAddress": "https://api.dictionaryapi.dev"},
  "save": {"fileName": "savedrun.dat", "scrambled": true},
  "render": {"dynamicResolution": true, "antiAliasing": "edges"},
  "screen": {"safeAreaInsets": [0, 0, 0, 0]},
  "developer": {"console": false, "preview": ""}
})";
// Each stored setting held to what its slider or switch can give: a field
// of view of 1e308 in prefs.json made the 3D view black. The volumes, gamma
// and the review notice's mark are stored once the menu and the notice are.
std::vector<PrefRange> PreferenceRanges() {
    return {
        {CameraController::FOV_PREF, CameraController::MIN_FOV, CameraController::MAX_FOV, 0.0f},
        {"Music", 0.0f, 1.0f, std::nullopt},
        {"Sound", 0.0f, 1.0f, std::nullopt},
        {"Gamma", 0.0f, 1.0f, std::nullopt},
        {"ColorBlind", 0.0f, 1.0f, std::nullopt},
        {"TutorialComplete", 0.0f, 1.0f, std::nullopt},
        {"Review", 0.0f, 1.0f, std::nullopt},
    };
}
// The simulated safe area: four numbers of at least 0, else the whole screen.
void ApplySafeAreaSetting(ScreenState& screen) {
    const Json* insets = Config::Current().Find(SAFE_AREA_SETTING);
    if (!insets) return;
    Vec4 pixels(0.0f);
    bool good = insets->is_array() && insets->size() == 4;
    for (std::size_t i = 0; good && i < 4; ++i) {
        good = (*insets)[i].is_number() && (*insets)[i].get<double>() >= 0.0 && (*insets)[i].get<double>() < 1.0e5;
        if (good) pixels[static_cast<int>(i)] = (*insets)[i].get<float>();
    }
    if (!good) {
        Log::Warning("Config: {} takes four pixel counts [left, top, right, bottom] of 0 or more (whole screen kept)",
                     SAFE_AREA_SETTING);
        return;
    }
    if (pixels != Vec4(0.0f)) screen.SetSafeInsets(pixels);
}
}  // namespace

void NameTheGame(EngineOptions& options) {
    options.configDefaults = ParseJson(SHIPPED_CONFIGURATION).value_or(Json::object());
    options.prefRanges = PreferenceRanges();
    options.dataMarker = "Words";
    options.saveFolderName = "lexidelve";
    options.mixerGroups = MixerGroups::All();
    options.defaultFont = "Fonts/EBGaramond12-Regular.otf";
    options.userAgent = "Lexidelve/0.1";
    options.windowTitle = "Lexidelve";
}

EngineOptions EngineOptionsFor(const LaunchOptions& launch) {
    EngineOptions options;
    options.headless = launch.headless;
    // Nobody watches a headless run: flames, flickers and sparks rest.
    options.headlessSeesNothing = launch.headless;
    options.seed = launch.seed;
    options.dataDir = launch.dataDir;
    options.saveDir = launch.saveDir;
    options.width = launch.width;
    options.height = launch.height;
    options.configOverrides = launch.settings;
    NameTheGame(options);
    return options;
}

GameApp::GameApp(const LaunchOptions& launch, const std::function<void(SceneManager&)>& moreScenes) : _launch(launch) {
    // Effects are made in the background from the very start, while the window
    // opens, so the run's scene finds them ready; silent headless runs start
    // making them when the scene first asks. The engine keeps them.
    std::unique_ptr<SoundLibrary> sounds;
    if (!launch.headless) {
        sounds = std::make_unique<SoundLibrary>(1);
        sounds->StartInBackground();
    }
    _engine = std::make_unique<Engine>(EngineOptionsFor(launch));
    ApplySafeAreaSetting(_engine->GetScreen());
    AssetModule::Install(*_engine, std::move(sounds));
    if (!launch.headless) {
        // The first frame's pictures are painted while the window opens.
        PictureWarmer pictures;
        WindowSettings window;
        window.width = launch.width;
        window.height = launch.height;
        window.title = _engine->Options().windowTitle;
        auto render = RenderModule::Create(window);
        pictures.Finish();  // before the engine's modules change under the painter
        if (!render) {
            _ready = false;
            return;
        }
        // A safety net for slow machines: the 3D view is drawn smaller while
        // frames run long; the interface stays sharp, and machines that keep
        // up stay at full size.
        render->GetRenderer().SetDynamicResolution(Config::Current().GetBool(DYNAMIC_RESOLUTION_SETTING, true));
        const std::string smoothing = Config::Current().GetString(ANTI_ALIASING_SETTING, "edges");
        AntiAliasing mode = AntiAliasing::Edges;
        if (!ParseAntiAliasing(smoothing, mode)) {
            Log::Warning("Config: {} is '{}'; it takes off, edges or multisample (edges kept)", ANTI_ALIASING_SETTING, smoothing);
        }
        render->GetRenderer().SetAntiAliasing(mode);
        _engine->AddModule(std::move(render));
    }
    AudioDevice::Options sound;
    sound.silent = launch.headless;
    sound.mixerGroups = _engine->Options().mixerGroups;
    _engine->AddModule(std::make_unique<AudioModule>(sound));
    _engine->AddModule(std::make_unique<PhysicsWorld>());
    // Nobody watches a headless run: tiny pictures, and an interface laid out
    // for the pointer but never drawn.
    ProceduralTextures::SetSizeLimit(launch.headless ? HEADLESS_PICTURE_SIZE : 0);
    UiSystem::Install(*_engine).drawEachFrame = !launch.headless;
    RegisterGameScenes(_engine->Scenes());
    if (moreScenes) moreScenes(_engine->Scenes());
    if (launch.autoplay) {
        auto autoPlay = std::make_unique<AutoPlayModule>(*launch.autoplay);
        _autoPlay = autoPlay.get();
        _engine->AddModule(std::move(autoPlay));
    }
    if (launch.frameStats) {
        // Last, so it waits for the frame the render module has just drawn.
        auto stats = std::make_unique<FrameStatsModule>();
        _frameStats = stats.get();
        _engine->AddModule(std::move(stats));
    }
    _engine->Scenes().Load(OpeningScene());
}

std::string GameApp::OpeningScene() const {
    if (_launch.newRun) {
        RunStarter::StartNewRun({_launch.difficulty, _launch.hardcore}, _launch.curses);
        return SCENE_MAIN_GAME;
    }
    // Until the intro and the main menu exist the game opens on the run.
    if (_launch.scene.empty() || _launch.scene == SCENE_MAIN_GAME) {
        RunStarter::ContinueOrStartNew();
        return SCENE_MAIN_GAME;
    }
    return _launch.scene;
}

int GameApp::Run() {
    if (!_ready) return 1;
    int code = 0;
    if (!_launch.screenshot.empty()) {
        const long frames = _launch.frames > 0 ? _launch.frames : 1;
        _engine->StepFrames(static_cast<int>(frames - 1));
        _engine->RequestScreenshot(_launch.screenshot);
        _engine->Frame();
        // Asked for and not written (nothing drawn, or the file failed): the run failed.
        if (_engine->ScreenshotWritten() != true) code = 1;
    } else {
        code = _engine->Run(_launch.frames);
    }
    if (_autoPlay) {
        const std::string line = _autoPlay->MakeReport(*_engine).ToJson() + "\n";
        std::fputs(line.c_str(), stdout);
    }
    if (_frameStats) {
        const std::string line = _frameStats->Stats().ToJson() + "\n";
        std::fputs(line.c_str(), stdout);
    }
    std::fflush(stdout);
    return code;
}

}  // namespace lex
