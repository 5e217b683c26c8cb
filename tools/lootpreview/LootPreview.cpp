// Lays one loot item, or all of them in a row, on a flagstone floor under a
// warm light and writes a PNG of it close up. "hover:" before a name shows
// the item as it looks under the pointer. "game" plays the run's scene from
// the saved run in SAVEDIR (unscrambled) and, three seconds in, gains a coin, a key and the
// well's escape key, so the picture shows the panel and the icons rising.
// Run with SDL_VIDEODRIVER=offscreen.
//
//   lootpreview WHAT OUT.png [WIDTHxHEIGHT] [SAVEDIR]
//   WHAT: coin, key, treasure, well, shop, rune, blessing, buff, all,
//         desk (the six owned buffs), game
#include "app/GameApp.h"
#include "app/MainGameScene.h"
#include "app/templates/Cameras.h"
#include "app/templates/DeskBuffs.h"
#include "app/templates/Lights.h"
#include "app/templates/LootItems.h"
#include "app/templates/Room.h"
#include "app/templates/SceneKit.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshFactory.h"
#include "powers/SimpleLootBehavior.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace lex;

namespace {

constexpr const char* SCENE_PREVIEW = "LootPreview";
const Cameras::Grade GRADE{Color(0.22f, 0.19f, 0.17f, 1), 0.02f, 0.55f};

const std::map<std::string, LootType> ITEMS{
    {"coin", LootType::Coin},         {"key", LootType::Key},   {"treasure", LootType::TreasureEK},
    {"well", LootType::WellEK},       {"shop", LootType::ShopEK}, {"rune", LootType::RandomRune},
    {"blessing", LootType::RuneBless}, {"buff", LootType::Permabuff},
};

// Gains loot a moment after the run's scene has opened.
class Gainer : public Component {
protected:
    void Start() override { StartRoutine(GainRoutine()); }

private:
    Routine GainRoutine() {
        co_await WaitSeconds{3.0f};
        if (LootManager* loot = LootManager::Instance()) {
            loot->DropFixed(LootType::Coin);
            loot->DropFixed(LootType::Key);
            loot->DropFixed(LootType::WellEK);
        }
    }
};

void Eye(Scene& scene, const Vec3& position, const Vec3& target) {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform().SetPosition(position);
    eye.transform().LookAt(target);
    Cameras::DungeonCamera(eye, 40.0f).farClip = 40.0f;
}

// A flagstone floor and a stone wall behind the items, as on a cell of the halls.
void Backdrop(Scene& scene) {
    SceneKit::Piece(scene, "Floor", std::make_shared<Mesh>(MeshFactory::Box(Vec3(12.0f, 0.2f, 12.0f), 1.0f)), Room::Flagstones(256, Vec2(4, 4)),
                    Vec3(0.0f, -0.1f, 0.0f));
    SceneKit::Piece(scene, "BackWall", std::make_shared<Mesh>(MeshFactory::Box(Vec3(12.0f, 6.0f, 0.4f), 1.0f)), Room::StoneWall(256, Vec2(4, 2)),
                    Vec3(0.0f, 3.0f, -4.2f));
}

void Build(Scene& scene, std::string what) {
    Cameras::SceneLook(scene, GRADE);
    Backdrop(scene);
    Lights::FillLight(scene, Vec3(0.6f, 1.6f, 1.6f), Color(1.0f, 0.82f, 0.6f, 1), 8.0f, 2.2f);
    Lights::Moonlight(scene, Vec3(-50, 25, 0), Color(0.45f, 0.5f, 0.7f, 1), 0.3f);
    const bool hover = what.rfind("hover:", 0) == 0;
    if (hover) what = what.substr(6);
    std::vector<LootType> row;
    if (what == "all") {
        for (const auto& [name, type] : ITEMS) row.push_back(type);
    } else if (what == "desk") {
        GameObject& spawn = scene.CreateObject("PermaBuffSpawn");
        for (const LootManager::BuffTemplate& buff : DeskBuffs::All()) scene.Instantiate(buff.prefab, &spawn.transform());
        Eye(scene, Vec3(0.0f, 0.45f, 1.1f), Vec3(0.0f, 0.08f, 0.0f));
        return;
    } else if (const auto it = ITEMS.find(what); it != ITEMS.end()) {
        row.push_back(it->second);
    }
    const float step = 0.5f;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(row.size() - 1)) * step;
        GameObject& item = scene.Instantiate(LootItems::Item(row[i]), Vec3(x, 0.0f, 0.0f), Quat(1, 0, 0, 0));
        if (hover) item.GetComponent<SimpleLootBehavior>()->MouseOverStart();
    }
    const float away = row.size() > 1 ? 2.6f : 0.9f;
    Eye(scene, Vec3(0.0f, 0.35f + away * 0.15f, away), Vec3(0.0f, 0.17f, 0.0f));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lootpreview coin|key|treasure|well|shop|rune|blessing|buff|all|desk|game OUT.png [WxH] [SAVEDIR]\n");
        return 2;
    }
    const std::string what = argv[1];
    LaunchOptions launch;
    launch.scene = SCENE_PREVIEW;
    launch.seed = 3;
    launch.frames = 8;
    launch.saveDir = (std::filesystem::temp_directory_path() / "lexidelve-lootpreview").string();
    launch.screenshot = argv[2];
    if (argc >= 4 && std::sscanf(argv[3], "%dx%d", &launch.width, &launch.height) != 2) {
        std::fprintf(stderr, "the size reads WIDTHxHEIGHT, e.g. 1280x720\n");
        return 2;
    }
    if (what == "game") {
        launch.scene = "LootGame";
        launch.frames = 200;
        if (argc >= 5) launch.saveDir = argv[4];
        launch.settings.emplace_back("save.scrambled", "false");  // a saved run written by hand reads as it is
    }
    GameApp app(launch, [what](SceneManager& scenes) {
        scenes.Register(SCENE_PREVIEW, [what](Scene& scene) { Build(scene, what); });
        scenes.Register("LootGame", [](Scene& scene) {
            AssembleMainGame(scene);
            scene.CreateObject("Gainer").AddComponent<Gainer>();
        });
    });
    return app.Run();
}
