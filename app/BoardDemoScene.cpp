/*
 * Builds the whole demo scene in one pass, from fixed numbers and the view's half extents. The
 * room, lights, camera and canvas come first, then the board, the managers and the word round,
 * then the guess row. References made early are handed on: the screen texts and alert image go
 * into the word round and the driver, and the round's manager goes into the guess panel. The
 * driver is added last, because its setup collects pieces from nearly every earlier step.
 */
#include "app/BoardDemoScene.h"

#include "app/BoardDemoDriver.h"
#include "app/GuessEntryPanel.h"
#include "app/SceneKit.h"
#include "app/WordBoardAssembly.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/platform/Config.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "powers/CurseManager.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneManager.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"
#include "presentation/MusicController.h"
#include "presentation/MusicLibrary.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundAssembly.h"
#include "presentation/SoundLibrary.h"
#include "round/GameManager.h"
#include "round/HiddenWordManager.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace lex {

namespace {

using SceneKit::Share;
using SceneKit::Textured;
using SceneKit::Piece;

// The board stands upright behind the desk; the camera faces it.
const Vec3 FIELD_POSITION{0.0f, 5.6f, -2.0f};

// Sizes the backing panel and desk from half, half the width and height of the board view, so they
// follow the board when its view changes. The floor and back wall have fixed sizes.
void BuildRoom(Scene& scene, const Vec2& half) {
    GameObject& ground = Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(40, 40))),
                               Textured(ProceduralTextures::Flagstones(512, 9), Color(0.8f, 0.75f, 0.7f, 1), Vec2(8, 8), 0.15f),
                               Vec3(0, 0, 0));
    // The drawn plane does not stop falling bodies by itself; this collider gives the floor at y 0
    // a surface for whatever misses the desk.
    ground.AddComponent<PlaneCollider>();
    Piece(scene, "BackWall", Share(MeshFactory::Box(Vec3(40, 16, 0.5f))),
          Textured(ProceduralTextures::StoneWall(512, 3), Color(0.8f, 0.75f, 0.7f, 1), Vec2(8, 3.2f), 0.1f),
          Vec3(0, 8, FIELD_POSITION.z - 1.5f));
    // The board's backing: a dark panel a little larger than the view.
    const ImagePtr wood = ProceduralTextures::Wood(256, 5);
    // The panel is 5% wider and 7.5% taller than the view. Its centre is 0.3 behind the field and
    // it is 0.2 thick, so its front face stays 0.1 behind the field's plane and does not cut into
    // the board.
    Piece(scene, "BoardPanel", Share(MeshFactory::RoundedBox(Vec3(half.x * 2.1f, half.y * 2.15f, 0.2f), 0.1f)),
          Textured(wood, Color(0.32f, 0.24f, 0.19f, 1), Vec2(3, 2), 0.25f), FIELD_POSITION - Vec3(0, 0, 0.3f));
    // The desk below the board, where fallen plates land.
    const Vec3 deskSize(half.x * 2.4f, 0.3f, 5.0f);
    // The desk's centre is 0.4 below the view's lower edge and the desk is 0.3 thick, so its top
    // lies 0.25 below that edge. With a depth of 5 around z 0 it reaches from -2.5 to 2.5, under
    // the board at z -2 and out in front of it.
    GameObject& desk = Piece(scene, "Desk", Share(MeshFactory::RoundedBox(deskSize, 0.08f)),
                             Textured(wood, Color(1.0f), Vec2(3, 1), 0.35f),
                             Vec3(0, FIELD_POSITION.y - half.y - 0.4f, FIELD_POSITION.z + 2.0f));
    // Uses the same size as the mesh, so plates come to rest on the surface that is drawn. Change
    // both through deskSize.
    desk.AddComponent<BoxCollider>(deskSize);
}

void BuildLights(Scene& scene, const Vec2& half) {
    // One torch on each side, 1.2 beyond the view's edge, so the flames frame the board without
    // covering it.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& torch = scene.CreateObject("Torch");
        torch.transform().SetPosition(Vec3(side * (half.x + 1.2f), FIELD_POSITION.y + 1.0f, FIELD_POSITION.z + 0.8f));
        SceneKit::FlickeringLight(torch, Color(1.0f, 0.62f, 0.3f, 1), 18.0f, 2.6f);
        SceneKit::Flame(torch, ProceduralTextures::FlameKind::Torch, Vec3(0.0f), 0.9f, 2.2f, Color(1.0f, 0.55f, 0.22f, 0.5f));
        SceneKit::Embers(torch);
    }
    GameObject& fill = scene.CreateObject("ReadingLight");
    fill.transform().SetPosition(FIELD_POSITION + Vec3(0.0f, 0.5f, 6.0f));
    auto& lamp = fill.AddComponent<Light>();
    lamp.color = Color(1.0f, 0.85f, 0.65f, 1);
    lamp.intensity = 3.0f;
    // The lamp hangs 6 in front of the board and about 7.5 from the back wall, so this range
    // covers both.
    lamp.range = 24.0f;
    SceneKit::Moonlight(scene, Vec3(-35, 20, 0), Color(0.5f, 0.55f, 0.75f, 1), 0.35f);
}

// Sets the lens and the look but no camera position; the camera goes to the driver in its setup.
// The render settings live on an object of their own.
Camera& BuildView(Scene& scene) {
    GameObject& eye = scene.CreateObject("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.farClip = 120.0f;
    GameObject& look = scene.CreateObject("Look");
    auto& settings = look.AddComponent<RenderSettings>();
    settings.ambient = Color(0.3f, 0.26f, 0.22f, 1);
    settings.fog.enabled = true;
    settings.fog.color = Color(0.05f, 0.035f, 0.03f, 1);
    settings.fog.density = 0.02f;
    settings.post.postExposure = 0.25f;
    settings.post.contrast = 10.0f;
    settings.post.vignetteIntensity = 0.3f;
    settings.post.vignetteSmoothness = 0.45f;
    settings.post.grainIntensity = 0.08f;
    return camera;
}

// Carries the canvas pieces to their users: hint and alert go to the word round, guess goes to the
// driver.
struct Screens {
    Ref<UiText> hint, guess;
    Ref<UiImage> alert;
};

Screens BuildScreens(Scene& scene) {
    Engine* engine = Engine::Current();
    // Installs the UI system only if there is an engine and none is in place yet, so building the
    // scene again does not install a second one.
    if (engine && !UiSystem::Current()) UiSystem::Install(*engine);
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Screens screens;

    GameObject& alert = scene.CreateObject("DestabilizerAlert", &root.transform());
    alert.AddComponent<RectTransform>().Stretch();
    auto& alertImage = alert.AddComponent<UiImage>();
    alertImage.picture = ProceduralTextures::EdgeGlow();
    alertImage.color = Color(0.0f);
    // The image stretches over the whole canvas, so it must not take pointer hits meant for the
    // guess row.
    alertImage.raycastTarget = false;
    screens.alert = alertImage;

    auto line = [&](const std::string& name, float fromBottom, float size, const Color& color) -> UiText& {
        GameObject& o = scene.CreateObject(name, &root.transform());
        auto& rect = o.AddComponent<RectTransform>();
        // Both anchors span the parent's width, so a sizeDelta.x of 0 means full width. Anchor and
        // pivot share y 1, so fromBottom is the gap between matching edges. The guess line starts
        // at 80 and is 44 * 1.4 = 61.6 high, ending at 141.6, just short of the hint line at 150.
        rect.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
        rect.pivot = Vec2(0.5f, 1.0f);
        rect.anchoredPosition = Vec2(0.0f, -fromBottom);
        rect.sizeDelta = Vec2(0.0f, size * 1.4f);
        auto& text = o.AddComponent<UiText>();
        text.fontSize = size;
        text.align = TextAlign::Center;
        text.wordWrap = false;
        text.raycastTarget = false;
        text.color = color;
        return text;
    };
    // Alpha 0 keeps the hint line invisible at first.
    screens.hint = line("HintLine", 150.0f, 52.0f, Color(1.0f, 0.93f, 0.75f, 0.0f));
    screens.guess = line("Guess", 80.0f, 44.0f, Color(1.0f, 0.97f, 0.9f, 0.9f));
    return screens;
}

// Splits at commas and drops empty pieces, so "a,,b" gives two guesses and an empty text gives
// none. Spaces are kept as part of a guess.
std::vector<std::string> SplitGuesses(const std::string& text) {
    std::vector<std::string> guesses;
    std::stringstream in(text);
    for (std::string g; std::getline(in, g, ',');) {
        if (!g.empty()) guesses.push_back(g);
    }
    return guesses;
}

}  // namespace

void BuildBoardDemoScene(Scene& scene) {
    WordBoardAssembly::RegisterPlateShader();
    const Vec2 half = WordBoardAssembly::ViewHalfExtents();
    BuildRoom(scene, half);
    BuildLights(scene, half);
    Camera& camera = BuildView(scene);
    const Screens screens = BuildScreens(scene);
    SoundAssembly::AddGameSoundManager(scene, SoundLibrary::Shared());
    // Round music at the first difficulty level, as a run's first round would have.
    SoundAssembly::AddMusicController(scene, MusicLibrary::Shared()).LoadMainMusic(1);

    WordBoardAssembly::PlayField board = WordBoardAssembly::BuildPlayField(scene, FIELD_POSITION, Quat(1, 0, 0, 0));
    GameObject& run = scene.CreateObject("Run");
    GameManager& gameManager = run.AddComponent<GameManager>(GameManager::Passive());
    run.AddComponent<RuneManager>();
    run.AddComponent<CurseManager>();
    GameObject& runes = scene.CreateObject("Runes");
    runes.AddComponent<RuneReveal>();
    runes.AddComponent<RuneRevealFirst>();
    runes.AddComponent<RuneBonanza>();
    runes.AddComponent<RuneCurseBreaker>();
    // Needs the hint and alert references, so the canvas must be built before this call.
    HiddenWordManager& hiddenWords = WordBoardAssembly::BuildWordRound(scene, board, screens.hint, screens.alert);

    const Config& config = Config::Current();
    BoardDemoDriver::Setup drive;
    drive.camera = camera;
    drive.playField = board.field;
    drive.guessText = screens.guess;
    drive.bigWord = config.GetString("boardDemo.bigWord");
    drive.guesses = SplitGuesses(config.GetString("boardDemo.guesses"));
    drive.endRoundFrame = config.GetInt("boardDemo.endRound");
    drive.hintFrame = config.GetInt("boardDemo.hint");
    drive.destabilizeFrame = config.GetInt("boardDemo.destabilize");
    // The guess row under the board: typed and clicked guesses reach the board through it.
    GuessEntryPanelSetup entry;
    entry.board = hiddenWords;
    entry.gameManager = gameManager;
    // Finds the canvas by the name BuildScreens gave it; the two names must stay the same.
    GameObject* canvas = scene.Find("Canvas", true);
    const GuessEntryPanel panel = BuildGuessEntryPanel(scene, canvas->transform(), entry);
    BuildPointerAndKeys(scene, camera, panel);
    drive.row = panel.inputField;
    // The setup is moved away here, so each of its fields, the guess row included, must be filled
    // in before this line.
    hiddenWords.gameObject().AddComponent<BoardDemoDriver>(std::move(drive));
}

}  // namespace lex
