// Plays the run's scene from a Medium run whose curse meter holds MARKS and
// whose curses owe ROUNDS (in the curse manager's order: death word, dumb
// words, high stakes, raised goal, runeless, timeless), and writes a PNG two
// seconds into the first round, when the curses have struck. With "fill" it
// cuts one more mark a second into the round and takes the picture in the
// middle of the curse cinematic. Run with SDL_VIDEODRIVER=offscreen.
//
//   cursepreview OUT.png [WIDTHxHEIGHT] [MARKS[,ROUNDS...]] [fill]
#include "app/GameApp.h"
#include "app/MainGameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "powers/CurseManager.h"
#include "round/GameManager.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace lex;

namespace {

constexpr const char* SCENE_CURSES = "CurseGame";
constexpr float SHOT_AFTER = 2.0f;      // into the round: the strikes are over
constexpr float FILL_AFTER = 1.0f;      // into the round, with "fill"
constexpr float CINEMATIC_SHOT = 1.45f;  // after the fill: the curse falls (at 1.25 s)

// Waits for the round, cuts a mark if asked, and takes the picture.
class Photographer : public Component {
public:
    Photographer(std::filesystem::path out, bool fill) : _out(std::move(out)), _fill(fill) {}

protected:
    void Start() override { StartRoutine(ShootRoutine()); }

private:
    Routine ShootRoutine() {
        co_await WaitUntil{[this] {
            const GameManager* run = FindObjectOfType<GameManager>();
            return run && run->RoundInPlay();
        }};
        if (_fill) {
            co_await WaitSeconds{FILL_AFTER};
            if (CurseManager* curses = FindObjectOfType<CurseManager>()) curses->FillCurseMeter();
            co_await WaitSeconds{CINEMATIC_SHOT};
        } else {
            co_await WaitSeconds{SHOT_AFTER};
        }
        Engine::Current()->RequestScreenshot(_out);
        co_await NextFrame{};
        co_await NextFrame{};
        Engine::Current()->Quit(Engine::Current()->ScreenshotWritten() == true ? 0 : 1);
    }

    std::filesystem::path _out;
    bool _fill;
};

// A Medium run on its first round (no cursed words yet, so the dumb-word
// curse has its pick), with the curses asked for, in the player's folder.
void WriteRun(const std::vector<int>& curses) {
    GameData run;
    run.IsEmptyGameFile = false;
    run.PlayIntro = false;
    run.ExternalDifficulty = 2;
    if (!curses.empty()) {
        run.CurseMeterLevel = curses.front();
        run.CurseSimple.assign(curses.begin() + 1, curses.end());
    }
    const Config& config = Config::Current();
    FileDataHandler(Paths::PersistentDir(), config.GetString(DataPersistenceManager::FILE_NAME_SETTING), false).Save(run);
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) out.push_back(std::stoi(part));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cursepreview OUT.png [WIDTHxHEIGHT] [MARKS[,ROUNDS...]] [fill]\n");
        return 2;
    }
    LaunchOptions launch;
    launch.scene = SCENE_CURSES;
    launch.seed = 5;
    launch.frames = 20000;  // a cap: the picture ends the run
    // A folder of its own per picture, so several previews can run at once.
    const std::filesystem::path out = argv[1];
    launch.saveDir = (std::filesystem::temp_directory_path() / ("lexidelve-cursepreview-" + out.stem().string())).string();
    launch.settings.emplace_back("save.scrambled", "false");
    if (argc >= 3 && std::sscanf(argv[2], "%dx%d", &launch.width, &launch.height) != 2) {
        std::fprintf(stderr, "the size reads WIDTHxHEIGHT, e.g. 1280x720\n");
        return 2;
    }
    const std::vector<int> curses = argc >= 4 ? Numbers(argv[3]) : std::vector<int>{};
    const bool fill = argc >= 5 && std::string(argv[4]) == "fill";
    GameApp app(launch, [&](SceneManager& scenes) {
        WriteRun(curses);
        scenes.Register(SCENE_CURSES, [out, fill](Scene& scene) {
            AssembleMainGame(scene);
            scene.CreateObject("Photographer").AddComponent<Photographer>(out, fill);
        });
    });
    return app.Run();
}
