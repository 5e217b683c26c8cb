/*
 * Builds the scene in order of need: room, lights, camera, guess row, director, then the arrow and
 * the pointer, which use what was made before them. The row and the director need each other, so
 * the row's judging callback reaches the director through a shared holder, filled once the
 * director exists. A guess then goes from the panel to Judge, which returns the verdict and
 * rewrites the corner text, while a click on the arrow goes to NextRound, which deals the next big
 * word.
 */
#include "app/GuessDemoScene.h"

#include "app/GuessDemoArrow.h"
#include "app/GuessDemoDirector.h"
#include "app/GuessEntryPanel.h"
#include "app/SceneKit.h"
#include "dungeon/CursorBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frontend/KeyboardInterface.h"
#include "presentation/HapticMaster.h"
#include "presentation/InterfacePictures.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundLibrary.h"
#include "presentation/UISoundManager.h"
#include "round/GameManager.h"
#include "round/InputField.h"

#include <memory>

namespace lex {

namespace {

using SceneKit::Share;
using SceneKit::Textured;
using SceneKit::Piece;

void BuildRoomAndDesk(Scene& scene) {
    Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(30, 30))),
         Textured(ProceduralTextures::Flagstones(512, 9), Color(0.8f, 0.75f, 0.7f, 1), Vec2(6, 6), 0.15f), Vec3(0));
    Piece(scene, "BackWall", Share(MeshFactory::Box(Vec3(30, 12, 0.5f))),
         Textured(ProceduralTextures::StoneWall(512, 3), Color(0.9f, 0.85f, 0.8f, 1), Vec2(6, 2.4f), 0.1f), Vec3(0, 6, -6));
    // The centre is at 1.6 and half the thickness is 0.15, so the desk top lies at 1.75; the
    // arrow's height and the camera's target depend on that.
    GameObject& desk = Piece(scene, "Desk", Share(MeshFactory::RoundedBox(Vec3(7.0f, 0.3f, 3.2f), 0.08f)),
                            Textured(ProceduralTextures::Wood(256, 5), Color(1.0f), Vec2(2, 1), 0.35f), Vec3(0, 1.6f, 0));
    desk.AddComponent<BoxCollider>(Vec3(7.0f, 0.3f, 3.2f));  // untagged: the pointer stops on it and does nothing
}

void BuildLights(Scene& scene) {
    GameObject& torch = scene.CreateObject("Torch");
    torch.transform().SetPosition(Vec3(-4.2f, 4.2f, -5.4f));
    SceneKit::FlickeringLight(torch, Color(1.0f, 0.62f, 0.3f, 1), 16.0f, 4.5f);
    GameObject& fill = scene.CreateObject("CandleLight");
    // Stands in front of the desk, whose near edge is at z 1.6. The back wall's face, at z -5.75,
    // is 8.75 behind it and so still within the range of 11.
    fill.transform().SetPosition(Vec3(0.8f, 4.2f, 3.0f));
    auto& candle = fill.AddComponent<Light>();
    candle.color = Color(1.0f, 0.8f, 0.55f, 1);
    candle.range = 11.0f;
    candle.intensity = 2.6f;

    GameObject& look = scene.CreateObject("Look");
    auto& settings = look.AddComponent<RenderSettings>();
    settings.ambient = Color(0.2f, 0.17f, 0.15f, 1);
    settings.fog.enabled = true;
    settings.fog.color = Color(0.05f, 0.035f, 0.03f, 1);
    settings.fog.density = 0.045f;
    settings.post.postExposure = 0.7f;
    settings.post.vignetteIntensity = 0.38f;
    settings.post.grainIntensity = 0.1f;
}

Camera& BuildCamera(Scene& scene) {
    GameObject& eye = scene.CreateObject("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 45.0f;
    eye.transform().SetPosition(Vec3(0, 5.2f, 7.5f));
    // Aims 0.15 above the desk top. The eye is 3.3 higher and 7.5 back, which pitches the view
    // down by about 24 degrees.
    eye.transform().LookAt(Vec3(0, 1.9f, 0));
    return camera;
}

// The arrow that deals the next word: tagged so the pointer uses it.
void BuildArrow(Scene& scene, GuessDemoDirector& director) {
    const Mesh shaft = MeshFactory::Box(Vec3(0.6f, 0.12f, 0.2f));
    const Mesh head = MeshFactory::Box(Vec3(0.42f, 0.12f, 0.18f));
    const Mat4 shaftAt = glm::translate(Mat4(1.0f), Vec3(-0.2f, 0, 0));
    // The rotation applies before the translation, so each head piece turns about its own centre
    // and is then moved into place; the other order would swing it around the arrow's origin.
    const Mat4 upper = glm::translate(Mat4(1.0f), Vec3(0.17f, 0, -0.12f)) * glm::mat4_cast(Math::Euler(0, 40, 0));
    const Mat4 lower = glm::translate(Mat4(1.0f), Vec3(0.17f, 0, 0.12f)) * glm::mat4_cast(Math::Euler(0, -40, 0));
    Material brass = Textured(nullptr, Color(0.85f, 0.6f, 0.25f, 1), Vec2(1), 0.6f);
    brass.SetFloat("_Metallic", 0.5f);
    // The arrow is 0.12 thick, so at height 1.86 its underside is at 1.80, just clear of the desk
    // top.
    GameObject& arrow = Piece(scene, "NextWordArrow",
                             Share(MeshFactory::Combine({{&shaft, shaftAt}, {&head, upper}, {&head, lower}})), brass,
                             Vec3(1.0f, 1.86f, 1.0f));
    arrow.SetTag(TAG_INTERACT);
    arrow.AddComponent<BoxCollider>(Vec3(0.9f, 0.3f, 0.6f));
    // The glow is left at the Setup's default. The renderer is looked up on the piece itself, and
    // the hover handlers do nothing if it is absent.
    arrow.AddComponent<GuessDemoArrow>(GuessDemoArrow::Setup{&director, arrow.GetComponent<MeshRenderer>()});
}

// Adds the RectTransform here, so callers can fetch it and use it without a null check.
GameObject& UiElement(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>();
    return o;
}

UiText& HeardText(Scene& scene, Transform& canvas) {
    GameObject& heard = UiElement(scene, "Heard", canvas);
    auto* rect = heard.GetComponent<RectTransform>();
    // Anchor and pivot name the same corner, so anchoredPosition is simply the gap of 40 units
    // from each of the two edges.
    rect->SetAnchor(Vec2(1.0f, 0.0f));
    rect->pivot = Vec2(1.0f, 0.0f);
    rect->anchoredPosition = Vec2(-40.0f, 40.0f);
    // The director shows at most seven lines, a count and six guesses; at size 44 they need 308
    // units before line spacing, within the height of 420.
    rect->sizeDelta = Vec2(520.0f, 420.0f);
    UiText& text = heard.AddComponent<UiText>();
    text.fontSize = 44.0f;
    text.align = TextAlign::Right;
    text.color = Color(0.92f, 0.86f, 0.74f, 1);
    return text;
}

}  // namespace

void BuildGuessDemoScene(Scene& scene) {
    scene.BeginBuild();
    BuildRoomAndDesk(scene);
    BuildLights(scene);
    Camera& camera = BuildCamera(scene);
    GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>(GameManager::Passive());

    GameObject& ui = scene.CreateObject("Interface");
    ui.AddComponent<RectTransform>().Stretch();
    ui.AddComponent<Canvas>();
    // The board is not in this scene: the director judges guesses in its place.
    auto director = std::make_shared<Ref<GuessDemoDirector>>();
    GuessEntryPanelSetup entry;
    entry.gameManager = &gameManager;
    // The lambda holds its own share of the holder, so it sees the director assigned later and
    // stays valid after this function returns. Until that assignment the reference is empty and a
    // guess is judged wrong.
    entry.boardStandIn = [director](const std::string& guess) { return *director && (*director)->Judge(guess); };
    const GuessEntryPanel panel = BuildGuessEntryPanel(scene, ui.transform(), entry);

    GuessDemoDirector::Setup demo;
    demo.inputField = panel.inputField;
    demo.heardText = &HeardText(scene, ui.transform());
    demo.bigWords = {"CANDLE", "LANTERN", "GOLD", "DUNGEON", "STONES"};
    GuessDemoDirector& running = scene.CreateObject("Director").AddComponent<GuessDemoDirector>(demo);
    *director = &running;

    // Comes after the director because the arrow's setup keeps a reference to it.
    BuildArrow(scene, running);
    BuildPointerAndKeys(scene, camera, panel);
    scene.EndBuild();
}

}  // namespace lex
