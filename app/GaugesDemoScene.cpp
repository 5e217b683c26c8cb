#include "app/GaugesDemoScene.h"

#include "app/GaugeAssembly.h"
#include "app/GaugeHud.h"
#include "app/GaugesDemoDriver.h"
#include "app/SceneKit.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/platform/Config.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "powers/LanternBehavior.h"
#include "powers/ScaleBehavior.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "presentation/ProceduralTextures.h"
#include "round/GameManager.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

namespace {

using SceneKit::Share;
using SceneKit::Textured;
using SceneKit::Piece;

const Vec3 FIELD_POSITION{0.0f, 4.4f, -1.1f};
// The height 1.75 is the desk's top: its centre at 1.6 plus half its thickness of 0.3. If the desk
// in BuildRoom moves or changes thickness, both gauges have to follow.
const Vec3 LANTERN_POSITION{-1.8f, 1.75f, 0.6f};
const Vec3 SCALE_POSITION{1.8f, 1.75f, 0.6f};
constexpr float GAUGE_SIZE = 1.2f;
constexpr float GAUGE_YAW = 16.0f;  // both turn a little towards the player

void BuildRoom(Scene& scene) {
    GameObject& floor = Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(30, 30))),
                             Textured(ProceduralTextures::Flagstones(512, 9), Color(0.8f, 0.75f, 0.7f, 1), Vec2(6, 6), 0.15f),
                             Vec3(0));
    floor.AddComponent<PlaneCollider>();
    const MeshPtr wall = Share(MeshFactory::Box(Vec3(30, 12, 0.5f)));
    const Material stone = Textured(ProceduralTextures::StoneWall(512, 3), Color(0.9f, 0.85f, 0.8f, 1), Vec2(6, 2.4f), 0.1f);
    // Centred at 6, the walls of height 12 stand on the floor at 0. The side walls are the same
    // mesh turned a quarter, so their long side runs along z.
    Piece(scene, "BackWall", wall, stone, Vec3(0, 6, -6));
    Piece(scene, "LeftWall", wall, stone, Vec3(-9, 6, 0)).transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    Piece(scene, "RightWall", wall, stone, Vec3(9, 6, 0)).transform().SetLocalEulerAngles(Vec3(0, -90, 0));

    const ImagePtr wood = ProceduralTextures::Wood(256, 5);
    GameObject& desk = Piece(scene, "Desk", Share(MeshFactory::RoundedBox(Vec3(7.0f, 0.3f, 3.2f), 0.08f)),
                            Textured(wood, Color(1.0f), Vec2(2, 1), 0.35f), Vec3(0, 1.6f, 0));
    // The collider repeats the mesh's size by hand, so a change to one must be made to the other.
    desk.AddComponent<BoxCollider>(Vec3(7.0f, 0.3f, 3.2f));
    const MeshPtr leg = Share(MeshFactory::Box(Vec3(0.3f, 1.6f, 0.3f)));
    const Material legWood = Textured(wood, Color(0.7f, 0.6f, 0.55f, 1), Vec2(1, 2), 0.2f);
    // The legs are children of the desk, so their heights count from its centre: -0.95 plus half
    // of 1.6 gives -0.15, just the desk's underside. Their feet end a little below the floor, at
    // -0.15 in the world.
    for (float x : {-3.2f, 3.2f}) {
        for (float z : {-1.3f, 1.3f}) Piece(scene, "Leg", leg, legWood, Vec3(x, -0.95f, z), &desk.transform());
    }
}

void BuildLights(Scene& scene) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject& torch = scene.CreateObject("Torch");
        // The back wall's front face is at -5.75 (centre -6, thickness 0.5), so the torches hang
        // 0.35 in front of it.
        torch.transform().SetPosition(Vec3(side * 4.6f, 4.6f, -5.4f));
        SceneKit::FlickeringLight(torch, Color(1.0f, 0.62f, 0.3f, 1), 16.0f, 3.6f);
    }
    GameObject& fill = scene.CreateObject("CandleLight");
    // Between the desk's front edge at 1.6 and the main camera at 5.1, so the candle lights the
    // sides of the gauges that the player sees.
    fill.transform().SetPosition(Vec3(0.0f, 4.6f, 3.4f));
    auto& candle = fill.AddComponent<Light>();
    candle.color = Color(1.0f, 0.82f, 0.6f, 1);
    candle.range = 12.0f;
    candle.intensity = 2.2f;
    SceneKit::Moonlight(scene, Vec3(-50, 25, 0), Color(0.45f, 0.5f, 0.7f, 1), 0.35f);
}

// A stand-in for the board of hidden words: a framed panel with word plates,
// a few of them found. The cinematic and the round start move it.
GameObject& BuildPlayField(Scene& scene) {
    GameObject& field = scene.CreateObject("PlayField");
    field.transform().SetPosition(FIELD_POSITION);
    Material brass;
    brass.SetColor("_Color", Color(0.7f, 0.5f, 0.22f, 1));
    brass.SetFloat("_Metallic", 0.7f);
    brass.SetFloat("_Smoothness", 0.5f);
    // The frame is 0.2 wider and higher than the board, which leaves a rim of 0.1 all round. Its
    // front lies at 0.01 and the board's at 0.07, so the board stands out from it.
    Piece(scene, "Frame", Share(MeshFactory::RoundedBox(Vec3(3.9f, 2.5f, 0.12f), 0.06f)), brass, Vec3(0, 0, -0.05f),
         &field.transform());
    Piece(scene, "Board", Share(MeshFactory::RoundedBox(Vec3(3.7f, 2.3f, 0.14f), 0.05f)),
         Textured(ProceduralTextures::Wood(256, 11), Color(0.32f, 0.24f, 0.19f, 1), Vec2(2, 1), 0.25f), Vec3(0),
         &field.transform());
    const MeshPtr plate = Share(MeshFactory::RoundedBox(Vec3(0.24f, 0.24f, 0.06f), 0.03f));
    Material stone;
    stone.SetColor("_Color", Color(0.86f, 0.8f, 0.68f, 1));
    stone.SetFloat("_Smoothness", 0.45f);
    // The two lists run in parallel. An empty text is a word not yet found and gets blank plates;
    // a found word must be as long as its entry in `sizes`, because the letters are picked by
    // plate number.
    const std::vector<std::string> words = {"GOLD", "LAMP", "", "", "", "OLD", "", "", "", "", "PALM", ""};
    const std::vector<int> sizes = {4, 4, 3, 3, 4, 3, 4, 4, 3, 4, 4, 3};
    for (std::size_t w = 0; w < words.size(); ++w) {
        // Three columns and four rows, filled row by row. Word 5, "OLD", falls in column 2 of row
        // 1, so its centre is at (1.18, 0.26); the row relies on w / 3 being a whole-number
        // division.
        const float cx = -1.18f + 1.18f * static_cast<float>(w % 3);
        const float cy = 0.78f - 0.52f * static_cast<float>(w / 3);
        const int n = sizes[w];
        for (int i = 0; i < n; ++i) {
            // Centres the plates on cx, 0.26 apart, which leaves gaps of 0.02 between plates of
            // 0.24. For "OLD" they stand at 0.92, 1.18 and 1.44.
            const float x = cx + (static_cast<float>(i) - (n - 1) * 0.5f) * 0.26f;
            GameObject& p = Piece(scene, "Plate", plate, stone, Vec3(x, cy, 0.1f), &field.transform());
            if (words[w].empty()) continue;
            GameObject& letter = scene.CreateObject("Letter", &p.transform());
            // Half the plate's thickness is 0.03, so the letter floats 0.005 in front of its face
            // and does not flicker against it.
            letter.transform().SetLocalPosition(Vec3(0, 0, 0.035f));
            letter.transform().SetLocalScale(Vec3(0.38f));  // letters laid out for a 0.62 plate
            auto& text = letter.AddComponent<WorldText>();
            text.SetText(std::string(1, words[w][static_cast<std::size_t>(i)]));
            text.SetSize(Vec2(0.5f, 0.5f));
            text.SetColor(Color(0.15f, 0.1f, 0.08f, 1));
        }
    }
    return field;
}

// The common base of both looks; the premonition's own changes are laid over it afterwards.
void Grade(RenderSettings& look) { SceneKit::DungeonLook(look, Color(0.22f, 0.19f, 0.16f, 1), 0.04f, 0.6f); }

struct Cameras {
    Ref<Camera> game, premonition;
    Ref<RenderSettings> premonitionLook;
};

// The premonition's camera and look come first: the first active look in the
// scene is the one drawn, so its look counts only while its camera is on.
Cameras BuildCameras(Scene& scene) {
    Cameras cameras;
    GameObject& seer = scene.CreateObject("PremonitionCamera");
    // It sees the pieces hanging where the opening raised them, before they fall.
    seer.transform().SetPosition(Vec3(0.0f, 9.4f, 4.6f));
    seer.transform().LookAt(Vec3(0.0f, 10.4f, -0.6f));
    auto& premonition = seer.AddComponent<Camera>();
    premonition.fieldOfView = 60.0f;
    auto& vision = seer.AddComponent<RenderSettings>();
    Grade(vision);
    SceneKit::PremonitionLook(vision);
    cameras.premonition = premonition;
    cameras.premonitionLook = vision;
    // Switching off the whole object takes out camera and look together. A look left active here
    // would be drawn in place of the game's.
    seer.SetActive(false);

    GameObject& stand = scene.CreateObject("Main Camera");
    stand.transform().SetPosition(Vec3(0.0f, 4.35f, 5.1f));
    stand.transform().LookAt(Vec3(0.0f, 2.6f, 0.0f));
    auto& game = stand.AddComponent<Camera>();
    game.fieldOfView = CameraController::MIN_FOV;
    game.farClip = 120.0f;
    cameras.game = game;
    Grade(scene.CreateObject("Look").AddComponent<RenderSettings>());
    return cameras;
}

Ref<UiImage> BuildOverlay(Scene& scene) {
    GameObject& layer = scene.CreateObject("FadeCanvas");
    layer.AddComponent<RectTransform>();
    // A canvas of its own with a high order, so that the cover lies over the interface too.
    layer.AddComponent<Canvas>().sortOrder = 50;
    GameObject& cover = scene.CreateObject("BlackOverlay", &layer.transform());
    cover.AddComponent<RectTransform>().Stretch();
    auto& image = cover.AddComponent<UiImage>();
    // Opaque from the start: the scene stays hidden until the driver first asks for a fade-in,
    // which is at the opening's beginning or, without an opening, half a second into the first
    // round.
    image.color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    // It covers the whole screen, so as a raycast target it would take the pointer from the
    // interface even when faded out.
    image.raycastTarget = false;
    return image;
}

// For the numbers the fallbacks are Setup's own defaults, so a missing key follows the header; the
// three switches fall back to a false written here. The refs stay empty until BuildGaugesDemoScene
// fills them.
GaugesDemoDriver::Setup DriverSettings() {
    const Config& config = Config::Current();
    GaugesDemoDriver::Setup drive;
    drive.intro = config.GetBool("gaugesDemo.intro", false);
    drive.hardCore = config.GetBool("gaugesDemo.hardCore", false);
    drive.cursed = config.GetBool("gaugesDemo.cursed", false);
    drive.roundTime = config.GetFloat("gaugesDemo.roundTime", drive.roundTime);
    drive.wordEvery = config.GetFloat("gaugesDemo.wordEvery", drive.wordEvery);
    drive.words = config.GetInt("gaugesDemo.words", drive.words);
    drive.goal = config.GetFloat("gaugesDemo.goal", drive.goal);
    drive.timeStopAt = config.GetFloat("gaugesDemo.timeStopAt", drive.timeStopAt);
    drive.endAt = config.GetFloat("gaugesDemo.endAt", drive.endAt);
    return drive;
}

}  // namespace

void BuildGaugesDemoScene(Scene& scene) {
    scene.BeginBuild();
    GaugeAssembly::RegisterShaders();
    BuildRoom(scene);
    BuildLights(scene);
    GameObject& field = BuildPlayField(scene);
    const Cameras cameras = BuildCameras(scene);
    // The driver leads the rounds here. The manager serves the parts that refer to it, and carries
    // the IsGoldBeingRemoved flag the driver waits on.
    GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>(GameManager::Passive());

    GameObject& ui = scene.CreateObject("Interface");
    ui.AddComponent<RectTransform>().Stretch();
    ui.AddComponent<Canvas>();
    const GaugeHud::Hud hud = GaugeHud::Build(scene, ui.transform());
    const Ref<UiImage> overlay = BuildOverlay(scene);

    const GaugeAssembly::LanternParts lantern =
        GaugeAssembly::BuildLantern(scene, LANTERN_POSITION, GAUGE_YAW, GAUGE_SIZE, hud.fuelGauge);
    // The opposite yaw mirrors the lantern's, since the scale stands on the other side of the
    // desk.
    const GaugeAssembly::ScaleParts scale = GaugeAssembly::BuildScale(scene, SCALE_POSITION, -GAUGE_YAW, GAUGE_SIZE, hud);

    auto& cameraController = cameras.game->gameObject().AddComponent<CameraController>(
        CameraController::Setup{false, cameras.game, overlay, &gameManager});

    CinematicController::Setup cinematic;
    cinematic.lanternObject = lantern.root;
    cinematic.scaleObject = scale.root;
    cinematic.playFieldObject = field;
    cinematic.premonitionCamera = cameras.premonition;
    cinematic.gameCamera = cameras.game;
    cinematic.ppVolume = cameras.premonitionLook;
    cinematic.lanternDropVFX = lantern.dropVFX;
    cinematic.scaleDropVFX = scale.dropVFX;
    cinematic.lantern = lantern.lantern;
    cinematic.scale = scale.scale;
    cinematic.topLeftUI = hud.topUI;
    cinematic.cameraController = cameraController;
    auto& cinematics = gameManager.gameObject().AddComponent<CinematicController>(std::move(cinematic));

    GaugesDemoDriver::Setup drive = DriverSettings();
    drive.gameManager = gameManager;
    drive.lantern = lantern.lantern;
    drive.scale = scale.scale;
    drive.hearts = hud.hearts;
    drive.cameraController = cameraController;
    drive.cinematic = cinematics;
    // This has to be the object the cinematic was given as well: the driver lifts it between
    // rounds, and the cinematic's PlayFieldDrop brings it down again.
    drive.playField = field;
    scene.CreateObject("Driver").AddComponent<GaugesDemoDriver>(std::move(drive));
    scene.EndBuild();
}

}  // namespace lex
