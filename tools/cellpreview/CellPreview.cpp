// Builds one of the dungeon's cell templates and writes a PNG of it, with the
// camera where the desk's would be: a row of plain cells of one table entry,
// a turn cell at the end of a plain cell, or a turn cell with its event chunk
// (and the event's stand-in) or escape door, seen from the event camera. Run
// with SDL_VIDEODRIVER=offscreen for no window.
//
//   cellpreview WHAT OUT.png [WIDTHxHEIGHT] [SEED]
//   WHAT: plain:N (table entry 0..15), start, turn:left, turn:right,
//         event[:left][:EVENT][@T] (EVENT 1..5, the shop by default; @T: 0.7 s
//         in the chests are clicked open, the shop's first ware is bought, coins
//         go into the well until something comes up and the lurker shows, T seconds before the
//         picture),
//         escape[:left][:sapphire][@T] (a sapphire door with :sapphire; @T: the door is clicked with the three escape
//         keys 0.7 s in, T seconds before the picture: the keys go in, the
//         lock dissolves, the door stands ajar by 7 s),
//         finale[:left][@T] (the door unlocked and opened, and the camera
//         flying to its point: T seconds into the flight)
//         A pad (event 5) takes #N: woken 0.7 s in, N runes put on it one
//         by one (three kinds in turn); #N! confirms it after the last
//   cellpreview --list   prints the table's templates
#include "app/GameApp.h"
#include "app/MainGameLayout.h"
#include "app/templates/Cameras.h"
#include "app/templates/HallCells.h"
#include "app/templates/HallLooks.h"
#include "dungeon/ChestBehavior.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/DungeonGuyBehavior.h"
#include "dungeon/EscapeDoorBehavior.h"
#include "dungeon/SacpadBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "dungeon/WellBehavior.h"
#include "dungeon/HallVariationRandomizer.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/scene/ParticleEffect.h"
#include "powers/LootManager.h"
#include "powers/Rune.h"
#include "presentation/RunePictures.h"
#include "powers/SimpleLootBehavior.h"
#include "presentation/RunStageMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace lex;

namespace {

constexpr const char* SCENE_PREVIEW = "CellPreview";
const Cameras::Grade GRADE{Color(0.22f, 0.19f, 0.17f, 1), 0.02f, 0.55f};

struct Request {
    std::string what;
    float seed = 0.37f;
    float openFor = -1.0f;  // seconds from the chests' opening to the picture; below 0: closed
    int padRunes = -1;      // runes the pad is given; below 0: left asleep
    bool padConfirm = false;
};

constexpr float OPEN_AT = 0.7f;  // the event's objects are spawned half a second in

// Clicks every chest open once, with keys enough for the locked ones; buys
// the shop's first ware and throws a coin into the well, with the coins for
// them; brings the lurker out.
class ChestOpener : public Component {
protected:
    void Update() override {
        _time += Time::DeltaTime();
        LootManager* loot = LootManager::Instance();
        // The well takes coins until something comes up.
        for (WellBehavior* well : scene().FindObjectsOfType<WellBehavior>()) {
            if (!_done || _wellGave || !well->AcceptsCoin()) continue;
            if (well->Throws() > 0 && well->LastLoot() != WellLoot::Nothing) {
                _wellGave = true;
                continue;
            }
            if (loot) loot->DropFixed(LootType::Coin);
            well->Interact();
        }
        if (_done || _time < OPEN_AT) return;
        _done = true;
        for (ChestBehavior* chest : scene().FindObjectsOfType<ChestBehavior>()) {
            if (loot) loot->DropFixed(LootType::Key);
            chest->Interact();
        }
        for (int i = 0; loot && i < 8; ++i) loot->DropFixed(LootType::Coin);
        for (TurnEventHandler* handler : scene().FindObjectsOfType<TurnEventHandler>()) {
            const std::vector<SimpleLootBehavior*> wares = handler->Wares();
            if (!wares.empty() && wares.front()) wares.front()->Interact();
        }
        for (DungeonGuyBehavior* lurker : scene().FindObjectsOfType<DungeonGuyBehavior>()) lurker->ShowNow();
    }

private:
    float _time = 0.0f;
    bool _done = false;
    bool _wellGave = false;
};

// Gives the three escape keys and clicks the door OPEN_AT seconds in; for
// the finale clicks it again once it stands ajar and, when it has swung
// open, flies the camera to the door's point as the run's finale does.
class DoorOpener : public Component {
public:
    explicit DoorOpener(bool finale) : _finale(finale) {}
    static float FlightStart() {
        constexpr float AJAR = EscapeDoorBehavior::KEYS * EscapeDoorBehavior::KEY_GAP + EscapeDoorBehavior::KEYS_TURN_WAIT +
                               EscapeDoorBehavior::DISSOLVE_DELAY + EscapeDoorBehavior::DISSOLVE_TIME +
                               EscapeDoorBehavior::DISSOLVED_WAIT + EscapeDoorBehavior::AJAR_WAIT;
        return OPEN_AT + AJAR + 0.3f + EscapeDoorBehavior::FULL_OPEN_WAIT;
    }

protected:
    void Update() override {
        _time += Time::DeltaTime();
        EscapeDoorBehavior* door = scene().FindObjectOfType<EscapeDoorBehavior>();
        LootManager* loot = LootManager::Instance();
        if (!door || !loot) return;
        if (_clicks == 0 && _time >= OPEN_AT) {
            for (LootType key : {LootType::TreasureEK, LootType::WellEK, LootType::ShopEK}) loot->DropFixed(key);
            door->Interact();
            ++_clicks;
        }
        if (!_finale) return;
        if (_clicks == 1 && door->IsAjar()) {
            door->Interact();
            ++_clicks;
        }
        if (_clicks == 2 && _time >= FlightStart()) {
            ++_clicks;
            GameObject* eye = scene().Find("Main Camera");
            Transform* point = door->transform().Find("FinaleCameraPoint");
            if (!eye || !point) return;
            eye->transform().SetParent(point, true);
            RunStageMotion::Setup setup;
            setup.cameraStand = eye;
            _motion = RunStageMotion(setup);
            StartRoutine(_motion.FinaleFlight(point->Position(), 7.0f));
        }
    }

private:
    bool _finale;
    float _time = 0.0f;
    int _clicks = 0;
    RunStageMotion _motion;
};

// Wakes the pad, puts its runes on it (three kinds in turn) and confirms it if asked.
class PadPlayer : public Component {
public:
    PadPlayer(int runes, bool confirm) : _runes(runes), _confirm(confirm) {}

protected:
    void Update() override {
        _time += Time::DeltaTime();
        SacpadBehavior* pad = scene().FindObjectOfType<SacpadBehavior>();
        if (!pad || _time < OPEN_AT) return;
        if (pad->GetState() == SacpadBehavior::State::Idle) pad->Interact();
        if (pad->GetState() != SacpadBehavior::State::Active || pad->IsLockedOut()) return;
        if (_put < _runes) {
            static constexpr int KINDS[] = {5, 2, 7};  // bonanza, time, curse breaker
            const int kind = KINDS[_put % 3];
            Rune& rune = gameObject().AddComponent<Rune>();
            rune.RuneLevel = 5;
            pad->SacThisRune(rune, RunePictures::Glyph(kind, 3));
            ++_put;
        } else if (_confirm) {
            pad->ConfirmSacrifice();
        }
    }

private:
    int _runes;
    bool _confirm;
    int _put = 0;
    float _time = 0.0f;
};

GameObject& Place(Scene& scene, const Template& cell, float z, float seed, bool decorate) {
    GameObject& placed = scene.Instantiate(cell, Vec3(0, 0, z), Quat(1, 0, 0, 0));
    if (auto* deco = placed.GetComponent<HallVariationRandomizer>(); deco && decorate) deco->DeserializeSeed(seed);
    return placed;
}

void Eye(Scene& scene, const Vec3& position, const Vec3& target, float fov = 75.0f) {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform().SetPosition(position);
    eye.transform().LookAt(target);
    Cameras::DungeonCamera(eye, fov).farClip = 160.0f;
}

void Build(Scene& scene, const Request& r) {
    Cameras::SceneLook(scene, GRADE);
    const std::vector<Template> table = HallCells::PlainCellTable();
    const float step = HallCells::CELL_LENGTH;
    // The desk's camera stands about this high, this far behind the cell's middle.
    const Vec3 deskEye(0.0f, 5.0f, -6.0f);
    if (r.what.rfind("plain:", 0) == 0 || r.what == "start") {
        const bool start = r.what == "start";
        const int index = start ? 0 : std::atoi(r.what.c_str() + 6);
        const Template& cell = table[static_cast<std::size_t>(index) % table.size()];
        if (start) Place(scene, HallCells::StartCell(), 0.0f, r.seed, false);
        for (int i = start ? 1 : 0; i < 4; ++i) {
            Place(scene, cell, step * static_cast<float>(i), r.seed + 0.21f * static_cast<float>(i), true);
        }
        Eye(scene, deskEye, Vec3(0.0f, 6.0f, step * 1.5f));
        // The depth effect as thick as it is in the middle of the look's depths.
        GameObject& holder = scene.CreateObject("Desk");
        constexpr float MIDDLE_OF_LEVEL[HallLooks::LEVEL_COUNT] = {4.0f, 11.0f, 15.0f, 20.0f};
        HallLooks::DepthMotes(scene, holder.transform(), Vec3(0.0f, 6.0f, 4.0f))
            .SetFloat("FXIntensity", MIDDLE_OF_LEVEL[HallCells::LookLevelOfEntry(index)] / 20.0f);
        return;
    }
    const bool left = r.what.find(":left") != std::string::npos;
    const Template turn = left ? HallCells::LeftTurn() : HallCells::RightTurn();
    Place(scene, table[0], -step, r.seed, true);
    GameObject& cell = Place(scene, turn, 0.0f, r.seed, false);
    // The hall going on through the turn's opening: the left turn's opens on -X.
    const float side = left ? -1.0f : 1.0f;
    scene.Instantiate(table[0], Vec3(side * step, 0, 0), Math::Euler(0, side * 90.0f, 0))
        .GetComponent<HallVariationRandomizer>()
        ->DeserializeSeed(r.seed + 0.3f);
    const bool door = r.what.rfind("escape", 0) == 0 || r.what.rfind("finale", 0) == 0;
    if (r.what.rfind("event", 0) == 0 || door) {
        int event = EventValue(TurnEventName::Escape);
        if (r.what.rfind("event", 0) == 0) {
            const std::size_t colon = r.what.find_last_of(':');
            const int named = colon == std::string::npos ? 0 : std::atoi(r.what.c_str() + colon + 1);
            event = named >= 1 && named <= 5 ? named : EventValue(TurnEventName::Shop);
        }
        cell.GetComponent<DungeonCellPiece>()->SetTurnEvent(event, EventValue(TurnEventName::Well), false);
        if (r.what.find(":sapphire") != std::string::npos) {
            if (auto* escapeDoor = scene.FindObjectOfType<EscapeDoorBehavior>()) escapeDoor->SetSapphireDoor();
        }
        if (r.padRunes >= 0) {
            GameObject& player = scene.CreateObject("PadPlayer");
            player.AddComponent<PadPlayer>(r.padRunes, r.padConfirm);
            if (r.openFor < 0.0f) player.AddComponent<LootManager>();  // what the confirmed pad pays
        }
        if (door && (r.openFor >= 0.0f || r.what.rfind("finale", 0) == 0)) {
            GameObject& opener = scene.CreateObject("DoorOpener");
            opener.AddComponent<LootManager>();
            opener.AddComponent<DoorOpener>(r.what.rfind("finale", 0) == 0);
        } else if (r.openFor >= 0.0f) {
            GameObject& opener = scene.CreateObject("ChestOpener");
            opener.AddComponent<LootManager>();
            opener.AddComponent<ChestOpener>();
        }
        // The event camera's pose on a right turn, and its mirror on a left
        // one: the layout's, in the frame turned round under the desk's pivot.
        const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
        const MainGameLayout at = MainGameLayout::Plan(aspect);
        const float mirror = left ? -1.0f : 1.0f;
        GameObject& frame = scene.CreateObject("DeskFrame");
        frame.transform().SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
        GameObject& eye = scene.CreateObject("Main Camera", &frame.transform());
        eye.transform().SetLocalPosition(Vec3(at.poses.eventPos.x * mirror, at.poses.eventPos.y, at.poses.eventPos.z));
        eye.transform().SetLocalEulerAngles(Vec3(at.poses.eventRot.x, at.poses.eventRot.y * mirror, 0.0f));
        Cameras::DungeonCamera(eye, 2.0f * std::atan(at.tanHalf) / Math::DEG2RAD).farClip = 160.0f;
    } else {
        Eye(scene, Vec3(0.0f, 6.0f, -step * 0.5f - 4.0f), Vec3(side * 10.0f, 5.0f, 2.0f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        const std::vector<Template> table = HallCells::PlainCellTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::printf("%zu %s level %d\n", i, table[i].Name().c_str(), HallCells::LookLevelOfEntry(static_cast<int>(i)));
        }
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: cellpreview plain:N|turn:left|turn:right|event|escape OUT.png [WxH] [SEED]\n");
        return 2;
    }
    Request request{argv[1]};
    if (const std::size_t hash = request.what.find('#'); hash != std::string::npos) {
        request.padRunes = std::atoi(request.what.c_str() + hash + 1);
        request.padConfirm = request.what.find('!', hash) != std::string::npos;
        request.what.resize(hash);
    }
    if (const std::size_t at = request.what.find('@'); at != std::string::npos) {
        request.openFor = std::strtof(request.what.c_str() + at + 1, nullptr);
        request.what.resize(at);
    }
    LaunchOptions launch;
    launch.scene = SCENE_PREVIEW;
    launch.seed = 3;
    // Long enough for an event's objects to be spawned (half a second in).
    launch.frames = request.what.rfind("plain", 0) == 0 ? 240 : 60;  // plain: the depth effect gathers
    if (request.openFor >= 0.0f) launch.frames = static_cast<int>((OPEN_AT + request.openFor) * 60.0f) + 1;
    if (request.what.rfind("finale", 0) == 0) {
        launch.frames = static_cast<int>((DoorOpener::FlightStart() + std::max(request.openFor, 0.0f)) * 60.0f) + 1;
    }
    // The pad: woken, a second's glow, a quarter of a second a rune, then a moment's settling.
    if (request.padRunes >= 0) launch.frames = static_cast<int>((OPEN_AT + 1.4f + 0.3f * request.padRunes + 1.0f) * 60.0f);
    // Its settings and saves stay out of the player's folder.
    launch.saveDir = (std::filesystem::temp_directory_path() / "lexidelve-cellpreview").string();
    launch.screenshot = argv[2];
    if (argc >= 4 && std::sscanf(argv[3], "%dx%d", &launch.width, &launch.height) != 2) {
        std::fprintf(stderr, "the size reads WIDTHxHEIGHT, e.g. 1280x720\n");
        return 2;
    }
    if (argc >= 5) request.seed = std::strtof(argv[4], nullptr);
    GameApp app(launch, [request](SceneManager& scenes) {
        scenes.Register(SCENE_PREVIEW, [request](Scene& scene) { Build(scene, request); });
    });
    return app.Run();
}
