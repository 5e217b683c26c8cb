#include "app/MainGameScene.h"

#include "app/GaugeAssembly.h"
#include "app/GaugeHud.h"
#include "app/GuessEntryPanel.h"
#include "app/SceneKit.h"
#include "app/WordBoardAssembly.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/TableMover.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPictures.h"
#include "engine/ui/UiText.h"
#include "frontend/TutorialUIManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/SaveScumProtection.h"
#include "powers/CurseHighStakes.h"
#include "powers/CurseManager.h"
#include "powers/LanternBehavior.h"
#include "powers/LootManager.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneExtendTime.h"
#include "powers/RuneManager.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/RuneReduceThresh.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"
#include "powers/ScaleBehavior.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "presentation/InterfacePictures.h"
#include "presentation/MobileUI.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundAssembly.h"
#include "presentation/SoundLibrary.h"
#include "presentation/TorchFlicker.h"
#include "round/GameManager.h"
#include "round/InputField.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lex {

namespace {

using SceneKit::Piece;
using SceneKit::Share;
using SceneKit::Textured;

constexpr float DESK_TOP = 1.75f;
constexpr float DESK_THICKNESS = 0.3f;
constexpr float BOARD_LIFT = 0.45f;   // from the desk top to the board's lowest words
constexpr float WALL_HEIGHT = 20.0f;  // the opening raises the board high above the desk
constexpr float DEAD_ZONE_DEPTH = 30.0f;  // how far the camera drops with the last found word
constexpr float ARROW_DOWN = 0.6f;    // model units: a lowered arrow waits under the desk top

// The guess row's holder is anchored on the canvas's bottom edge; the run
// director sets its height (canvas units) to 215..330 in the play view and
// 60 in the close-up. At 60 the panel sits where its layout puts it on a bare
// screen, so the row is lowered by this much inside the holder.
constexpr float ROW_REST_HEIGHT = 60.0f;
constexpr float ROW_START_HEIGHT = 215.0f;

const Color WARM_LIGHT{1.0f, 0.62f, 0.3f, 1.0f};
const Color PANEL_COLOR{0.11f, 0.075f, 0.055f, 0.86f};
const Color COIN_DIM{0.32f, 0.3f, 0.28f, 0.55f};

// ---- Where everything stands -----------------------------------------------
//
// The board is the room's measure: the desk, the walls and the camera are laid
// out around its view. The camera is fitted to the window's shape, and the
// pieces on the desk are put where that camera shows them: the lantern and the
// scale stand just above the guess row at the sides, the tray and the rack lie
// in the strip of desk below the row, and the arrows rise in the part of the
// desk that the row covers while a round is played.

struct Poses {
    Vec3 originPos, originRot, eventPos, eventRot, zoomPos, zoomRot;
};

struct Layout {
    Vec2 half;       // the board's view, world units (WordBoardAssembly::ViewHalfExtents)
    Vec3 field;      // the play field's resting place
    float aspect = 1.0f, tanHalf = 1.0f;
    Poses poses;
    Vec3 deskCentre, deskSize;
    Vec3 lantern, scale;
    float gaugeSize = 1.0f, lanternYaw = 0.0f, scaleYaw = 0.0f;
    Vec3 tray, rack;
    float propScale = 1.0f;   // of the tray and the rack
    float arrowZ = 0.0f, arrowScale = 1.0f;
    float backWallZ = 0.0f, roomHalfWidth = 0.0f;
    Vec3 eventSpot, deadZone;
};

// The field of view the camera controller will give this screen.
float ExpectedFov(float aspect) {
    const float kept = Prefs::GetFloat(CameraController::FOV_PREF, 0.0f);
    if (kept > 0.0f) return kept;
    const float t = CameraController::AspectBlend(aspect);
    return CameraController::MAX_FOV - (CameraController::MAX_FOV - CameraController::MIN_FOV) * t;
}

// Distance from the board's plane at which the whole board fits between two
// heights of the screen (-1 bottom .. 1 top) and across its width.
float FitDistance(const Layout& at, float bottom, float top) {
    const float tall = 2.0f * at.half.y / ((top - bottom) * at.tanHalf);
    const float wide = at.half.x / (0.95f * at.tanHalf * at.aspect);
    return std::max(tall, wide);
}

// A camera that sees the board's middle at screen height `height`, pitched down by `pitch` degrees.
Vec3 EyeFor(const Layout& at, float distance, float height, float pitch) {
    const float elevation = std::atan(height * at.tanHalf) - pitch * Math::DEG2RAD;
    return at.field + Vec3(0.0f, -distance * std::tan(elevation), distance);
}

// Euler angles (degrees) that turn the forward axis from one point towards another.
Vec3 Facing(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const float yaw = std::atan2(-d.x, -d.z) / Math::DEG2RAD;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) / Math::DEG2RAD;
    return Vec3(pitch, yaw, 0.0f);
}

// Where the play view's ray through screen point (x, y), -1..1 each way, meets the desk top.
Vec3 DeskPoint(const Layout& at, float x, float y) {
    const Vec3 look(x * at.tanHalf * at.aspect, y * at.tanHalf, -1.0f);
    const Vec3 ray = Math::Euler(at.poses.originRot) * glm::normalize(look);
    const float reach = (DESK_TOP - at.poses.originPos.y) / std::min(ray.y, -0.05f);
    return at.poses.originPos + ray * reach;
}

// The play pose (the board above the guess row) and the close-up (closer,
// with the row lowered).
void FitPoses(Layout& at, bool tall) {
    // Screen heights left to the board: above the row, below the top corners' gauges.
    const float bottom = tall ? -0.3f : -0.28f;
    const float top = tall ? 0.78f : 0.86f;
    constexpr float PITCH = 10.0f;
    const float distance = FitDistance(at, bottom, top);
    at.poses.originPos = EyeFor(at, distance, (bottom + top) * 0.5f, PITCH);
    at.poses.originRot = Vec3(-PITCH, 0.0f, 0.0f);

    constexpr float ZOOM_BOTTOM = -0.55f, ZOOM_TOP = 0.9f;
    const float zoomDistance = std::min(FitDistance(at, ZOOM_BOTTOM, ZOOM_TOP), distance * 0.9f);
    at.poses.zoomPos = EyeFor(at, zoomDistance, (ZOOM_BOTTOM + ZOOM_TOP) * 0.5f, 0.0f);
    at.poses.zoomRot = Vec3(0.0f);
}

// The event pose: the stand slides to the right and turns to the event's spot.
void FitEventPose(Layout& at) {
    at.poses.eventPos = at.poses.originPos + Vec3(3.0f, 0.0f, -0.5f);
    at.poses.eventRot = Facing(at.poses.eventPos, at.eventSpot + Vec3(0.0f, 0.9f, 0.0f));
}

// The lantern and the scale just above the row at the sides, the tray and
// the rack in the strip of desk below it, the arrows in the part it covers.
void PlaceOnDesk(Layout& at, bool tall) {
    // The guess row's band on the screen in the play view (-1 bottom .. 1 top).
    const float rowBottom = tall ? -0.68f : -0.65f;
    const float rowTop = tall ? -0.37f : -0.33f;
    const float side = tall ? 0.64f : 0.74f;
    at.lantern = DeskPoint(at, -side, rowTop + 0.03f);
    at.scale = DeskPoint(at, side, rowTop + 0.03f);
    const Vec3 eye = at.poses.originPos;
    at.gaugeSize = std::clamp(glm::length(at.lantern - eye) * 0.2f, 1.4f, 2.4f);
    at.lanternYaw = std::atan2(eye.x - at.lantern.x, eye.z - at.lantern.z) / Math::DEG2RAD;
    at.scaleYaw = std::atan2(eye.x - at.scale.x, eye.z - at.scale.z) / Math::DEG2RAD;
    const float below = (rowBottom - 1.0f) * 0.5f;
    at.tray = DeskPoint(at, -0.42f, below);
    at.rack = DeskPoint(at, 0.42f, below);
    const Vec3 arrows = DeskPoint(at, 0.0f, (rowBottom + rowTop) * 0.5f);
    at.arrowZ = arrows.z;
    // Sized by how much of the desk the camera sees where they lie.
    auto seen = [&](const Vec3& p) { return 2.0f * glm::length(p - eye) * at.tanHalf * at.aspect; };
    at.propScale = std::clamp(0.15f * seen(at.tray) / 1.7f, 0.5f, 1.6f);
    at.arrowScale = std::clamp(0.09f * seen(arrows) / 0.56f, 0.8f, 2.6f);
}

// The desk runs from behind the board to under the camera, wide enough for
// the gauges; the event stands clear of its right end, a little ahead.
void SizeRoom(Layout& at) {
    const float back = at.field.z - 1.2f;
    const float front = DeskPoint(at, 0.0f, -1.0f).z + 0.8f;
    const float halfWidth = std::max(at.half.x, std::fabs(at.lantern.x)) + 1.4f;
    at.deskSize = Vec3(2.0f * halfWidth, DESK_THICKNESS, front - back);
    at.deskCentre = Vec3(0.0f, DESK_TOP - DESK_THICKNESS * 0.5f, (front + back) * 0.5f);
    at.eventSpot = Vec3(halfWidth + 3.2f, 0.0f, at.poses.originPos.z - 3.5f);
    at.roomHalfWidth = halfWidth + 8.0f;
    FitEventPose(at);
    // The end of a lost run: the camera stand drops here carrying the word found
    // on the last board, which keeps its place in front of the camera. Far
    // below the floor nothing is built and no torch reaches: the room falls
    // away and the word alone is left in the dark while the picture fades.
    at.deadZone = at.poses.originPos - Vec3(0.0f, DEAD_ZONE_DEPTH, 0.0f);
}

Layout PlanLayout(float aspect) {
    Layout at;
    at.half = WordBoardAssembly::ViewHalfExtents();
    at.aspect = aspect;
    at.tanHalf = std::tan(ExpectedFov(aspect) * 0.5f * Math::DEG2RAD);
    at.field = Vec3(0.0f, DESK_TOP + BOARD_LIFT + at.half.y, -3.4f);
    at.backWallZ = at.field.z - 1.6f;
    const bool tall = aspect < 1.0f;
    FitPoses(at, tall);
    PlaceOnDesk(at, tall);
    SizeRoom(at);
    return at;
}

// ---- The room ------------------------------------------------------------

Material PerVertex(Material material) {
    material.SetLighting(LightingDetail::PerVertex);
    return material;
}

void BuildRoom(Scene& scene, const Layout& at) {
    // The floor and walls fill much of the screen: lit per vertex on fine grids.
    // One repeat of their pictures covers about 250 pixels at either window
    // size, so 256 texels a side are all the screen can show.
    const float span = 2.0f * at.roomHalfWidth + 2.0f;
    const Material floor = PerVertex(
        Textured(ProceduralTextures::Flagstones(256, 9), Color(0.8f, 0.75f, 0.7f, 1), Vec2(span / 4.0f), 0.15f));
    Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(span), 20)), floor, Vec3(0, 0, at.backWallZ + span * 0.5f))
        .AddComponent<PlaneCollider>();
    const MeshPtr wall = Share(MeshFactory::Box(Vec3(span, WALL_HEIGHT, 0.5f), 2.5f));
    const Material stone = PerVertex(Textured(ProceduralTextures::StoneWall(256, 3), Color(0.9f, 0.85f, 0.8f, 1),
                                              Vec2(span / 4.5f, WALL_HEIGHT / 4.5f), 0.1f));
    Piece(scene, "BackWall", wall, stone, Vec3(0, WALL_HEIGHT * 0.5f, at.backWallZ));
    for (float side : {-1.0f, 1.0f}) {
        Piece(scene, side < 0 ? "LeftWall" : "RightWall", wall, stone,
              Vec3(side * at.roomHalfWidth, WALL_HEIGHT * 0.5f, at.backWallZ + span * 0.5f))
            .transform()
            .SetLocalEulerAngles(Vec3(0, -side * 90.0f, 0));
    }
}

// The slate the words hang in front of: it stays put while the play field
// itself rises, drops and zooms.
void BuildSlate(Scene& scene, const Layout& at) {
    Material iron;
    iron.SetColor("_Color", Color(0.16f, 0.13f, 0.11f, 1));
    iron.SetFloat("_Metallic", 0.6f);
    iron.SetFloat("_Smoothness", 0.4f);
    const Vec3 back = at.field - Vec3(0, 0, 0.2f);
    Piece(scene, "SlateFrame", Share(MeshFactory::RoundedBox(Vec3(at.half.x * 2.1f, at.half.y * 2.16f, 0.14f), 0.1f)),
          iron, back - Vec3(0, 0, 0.05f));
    // A third of the screen: lit per vertex on a fine grid, like the room.
    Piece(scene, "Slate", Share(MeshFactory::RoundedBox(Vec3(at.half.x * 2.05f, at.half.y * 2.1f, 0.14f), 0.08f, 2, 0.8f)),
          PerVertex(Textured(ProceduralTextures::Wood(256, 11), Color(0.36f, 0.27f, 0.2f, 1), Vec2(4, 2), 0.25f)), back);
    // Two chains hold it up from the dark above.
    const MeshPtr chain = Share(MeshFactory::Cylinder(0.05f, WALL_HEIGHT, 6));
    for (float side : {-1.0f, 1.0f}) {
        Piece(scene, "SlateChain", chain, iron, back + Vec3(side * at.half.x * 0.9f, at.half.y + WALL_HEIGHT * 0.5f, -0.05f));
    }
}

// Two torches on the back wall, either side of the slate.
void BuildTorches(Scene& scene, const Layout& at) {
    for (float side : {-1.0f, 1.0f}) {
        SceneKit::WallTorch(scene, Vec3(side * (at.half.x + 1.8f), at.field.y + 0.6f, at.backWallZ + 0.5f), WARM_LIGHT,
                            18.0f, 4.0f, 0.34f);
    }
}

// A candle beside the lantern, the reading light the board is seen by, and the moon.
void BuildCandle(Scene& scene, Transform& table, const Layout& at) {
    Material wax;
    wax.SetColor("_Color", Color(0.93f, 0.88f, 0.74f, 1));
    wax.SetFloat("_Smoothness", 0.3f);
    const float height = 0.3f * at.gaugeSize;
    GameObject& candle = Piece(scene, "Candle", Share(MeshFactory::Cylinder(0.06f * at.gaugeSize, height, 12)), wax,
                               at.lantern + Vec3(at.gaugeSize * 0.55f, height * 0.5f, -at.gaugeSize * 0.45f), &table);
    GameObject& wick = scene.CreateObject("CandleFlame", &candle.transform());
    wick.transform().SetLocalPosition(Vec3(0, height * 0.5f, 0));
    SceneKit::FlickeringLight(wick, Color(1.0f, 0.75f, 0.45f, 1), 5.0f, 1.6f);
    SceneKit::Flame(wick, ProceduralTextures::FlameKind::Candle, Vec3(0.0f, 0.015f * at.gaugeSize, 0.0f),
                    0.24f * at.gaugeSize, 0.6f * at.gaugeSize,
                    Color(1.0f, 0.7f, 0.35f, 0.35f));

    GameObject& fill = scene.CreateObject("CandleLight");
    fill.transform().SetPosition(at.field + Vec3(0.8f, 1.4f, 9.0f));
    SceneKit::FlickeringLight(fill, Color(1.0f, 0.84f, 0.64f, 1), 32.0f, 3.4f).flicker = 0.08f;

    SceneKit::Moonlight(scene, Vec3(-50, 25, 0), Color(0.45f, 0.5f, 0.7f, 1), 0.35f);
}

// A plinth with a chest: what the camera turns to when the desk reaches an event.
void BuildEventSpot(Scene& scene, const Layout& at) {
    const Material stone = Textured(ProceduralTextures::StoneWall(256, 7), Color(0.75f, 0.7f, 0.66f, 1), Vec2(1), 0.1f);
    Piece(scene, "EventPlinth", Share(MeshFactory::Box(Vec3(2.4f, 1.3f, 2.0f))), stone, at.eventSpot + Vec3(0, 0.65f, 0));
    GameObject& chest = Piece(scene, "EventChest", Share(MeshFactory::RoundedBox(Vec3(1.5f, 0.9f, 1.0f), 0.06f)),
                              Textured(ProceduralTextures::Wood(128, 21), Color(0.8f, 0.6f, 0.45f, 1), Vec2(1), 0.3f),
                              at.eventSpot + Vec3(0, 1.3f + 0.45f * 1.5f, 0));
    chest.transform().SetLocalEulerAngles(Vec3(0, 35, 0));
    chest.transform().SetLocalScale(Vec3(1.5f));
    Material brass;
    brass.SetColor("_Color", Color(0.75f, 0.55f, 0.25f, 1));
    brass.SetFloat("_Metallic", 0.7f);
    for (float x : {-0.45f, 0.45f}) {
        Piece(scene, "ChestBand", Share(MeshFactory::Box(Vec3(0.1f, 0.94f, 1.04f))), brass, Vec3(x, 0, 0),
              &chest.transform());
    }
    GameObject& lamp = scene.CreateObject("EventLight");
    lamp.transform().SetPosition(at.eventSpot + Vec3(-2.0f, 3.5f, 2.0f));
    auto& light = lamp.AddComponent<Light>();
    light.color = WARM_LIGHT;
    light.range = 9.0f;
    light.intensity = 2.4f;
}

// ---- The desk and what stands on it ----------------------------------------

GameObject& BuildDesk(Scene& scene, const Layout& at) {
    GameObject& table = scene.CreateObject("Table");
    table.AddComponent<TableMover>();
    const ImagePtr wood = ProceduralTextures::Wood(256, 5);
    Material top = Textured(wood, Color(1.0f), Vec2(at.deskSize.x / 4.0f, at.deskSize.z / 4.0f), 0.35f);
    GameObject& desk = Piece(scene, "Desk", Share(MeshFactory::RoundedBox(at.deskSize, 0.08f, 2, 1.0f)), PerVertex(top),
                             at.deskCentre, &table.transform());
    desk.AddComponent<BoxCollider>(at.deskSize);  // untagged: the pointer stops on it and does nothing
    const float legHeight = DESK_TOP - DESK_THICKNESS;
    const MeshPtr leg = Share(MeshFactory::Box(Vec3(0.4f, legHeight, 0.4f)));
    const Material legWood = Textured(wood, Color(0.7f, 0.6f, 0.55f, 1), Vec2(1, 2), 0.2f);
    const Vec2 corner(at.deskSize.x * 0.5f - 0.4f, at.deskSize.z * 0.5f - 0.4f);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            Piece(scene, "Leg", leg, legWood, Vec3(x * corner.x, -(DESK_THICKNESS + legHeight) * 0.5f, z * corner.y),
                  &desk.transform());
        }
    }
    return table;
}

struct Tray {
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> stones;
    Ref<RuneReduceDifficulty> reduceDifficulty;
    Ref<RuneReduceThresh> reduceThresh;
    Ref<RuneExtendTime> extendTime;
};

// The tray of runes and loot: a low wooden tray with the rune stones in a row,
// each stone holding its rune.
Tray BuildTray(Scene& scene, Transform& table, const Layout& at) {
    Tray tray;
    GameObject& root = scene.CreateObject("RuneLootTray", &table);
    root.transform().SetLocalPosition(at.tray);
    root.transform().SetLocalEulerAngles(Vec3(0, -8, 0));
    root.transform().SetLocalScale(Vec3(at.propScale));
    tray.root = root;
    Piece(scene, "TrayBase", Share(MeshFactory::RoundedBox(Vec3(1.7f, 0.08f, 0.5f), 0.03f)),
          Textured(ProceduralTextures::Wood(128, 33), Color(0.55f, 0.4f, 0.3f, 1), Vec2(1), 0.3f), Vec3(0, 0.04f, 0),
          &root.transform());
    Material slate;
    slate.SetColor("_Color", Color(0.36f, 0.38f, 0.42f, 1));
    slate.SetFloat("_Smoothness", 0.55f);
    const MeshPtr stone = Share(MeshFactory::Cylinder(0.09f, 0.05f, 14));
    const char* glyphs = "RFBCDTE";
    for (int i = 0; i < 7; ++i) {
        GameObject& s = Piece(scene, "RuneStone", stone, slate, Vec3(-0.63f + 0.21f * static_cast<float>(i), 0.105f, 0),
                              &root.transform());
        GameObject& mark = scene.CreateObject("Glyph", &s.transform());
        mark.transform().SetLocalPosition(Vec3(0, 0.03f, 0));
        mark.transform().SetLocalEulerAngles(Vec3(-90, 0, 0));
        auto& text = mark.AddComponent<WorldText>();
        text.SetText(std::string(1, glyphs[i]));
        text.SetSize(Vec2(0.5f));
        text.SetColor(Color(0.55f, 0.85f, 1.6f, 1));
        mark.transform().SetLocalScale(Vec3(0.26f));
        tray.stones.emplace_back(s);
    }
    auto stoneAt = [&](int i) -> GameObject& { return *tray.stones[static_cast<std::size_t>(i)].Get(); };
    stoneAt(0).AddComponent<RuneReveal>();
    stoneAt(1).AddComponent<RuneRevealFirst>();
    stoneAt(2).AddComponent<RuneBonanza>();
    stoneAt(3).AddComponent<RuneCurseBreaker>();
    tray.reduceDifficulty = stoneAt(4).AddComponent<RuneReduceDifficulty>();
    tray.reduceThresh = stoneAt(5).AddComponent<RuneReduceThresh>();
    tray.extendTime = stoneAt(6).AddComponent<RuneExtendTime>();
    return tray;
}

struct Rack {
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> tiles;
};

// The tile holder: a small rack with a few letter tiles leaning in it. At an
// event it sinks into the desk.
Rack BuildRack(Scene& scene, Transform& table, const Layout& at) {
    Rack rack;
    GameObject& root = scene.CreateObject("TileRack", &table);
    root.transform().SetLocalPosition(at.rack);
    root.transform().SetLocalEulerAngles(Vec3(0, 8, 0));
    root.transform().SetLocalScale(Vec3(at.propScale));
    rack.root = root;
    const Material wood = Textured(ProceduralTextures::Wood(128, 41), Color(0.6f, 0.45f, 0.32f, 1), Vec2(1), 0.3f);
    Piece(scene, "RackBase", Share(MeshFactory::Box(Vec3(1.6f, 0.08f, 0.34f))), wood, Vec3(0, 0.04f, 0), &root.transform());
    Piece(scene, "RackBack", Share(MeshFactory::Box(Vec3(1.6f, 0.18f, 0.05f))), wood, Vec3(0, 0.13f, -0.14f),
          &root.transform());
    Material ivory;
    ivory.SetColor("_Color", Color(0.92f, 0.86f, 0.72f, 1));
    ivory.SetFloat("_Smoothness", 0.5f);
    const MeshPtr tile = Share(MeshFactory::RoundedBox(Vec3(0.24f, 0.26f, 0.05f), 0.02f));
    const std::string letters = "DELVE";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        GameObject& t = Piece(scene, "RackTile", tile, ivory, Vec3(-0.56f + 0.28f * static_cast<float>(i), 0.21f, -0.07f),
                              &root.transform());
        t.transform().SetLocalEulerAngles(Vec3(-14, 0, 0));
        GameObject& face = scene.CreateObject("Letter", &t.transform());
        face.transform().SetLocalPosition(Vec3(0, 0, 0.03f));
        auto& text = face.AddComponent<WorldText>();
        text.SetText(std::string(1, letters[i]));
        text.SetSize(Vec2(0.5f));
        text.SetColor(Color(0.18f, 0.11f, 0.07f, 1));
        face.transform().SetLocalScale(Vec3(0.36f));
        rack.tiles.emplace_back(t);
    }
    return rack;
}

Mesh ArrowMesh() {
    const Mesh shaft = MeshFactory::Box(Vec3(0.2f, 0.12f, 0.5f));
    const Mesh head = MeshFactory::Box(Vec3(0.18f, 0.12f, 0.38f));
    // Pointing away from the player, into the dungeon.
    const Mat4 shaftAt = glm::translate(Mat4(1.0f), Vec3(0, 0, 0.16f));
    const Mat4 left = glm::translate(Mat4(1.0f), Vec3(-0.1f, 0, -0.14f)) * glm::mat4_cast(Math::Euler(0, -40, 0));
    const Mat4 right = glm::translate(Mat4(1.0f), Vec3(0.1f, 0, -0.14f)) * glm::mat4_cast(Math::Euler(0, 40, 0));
    return MeshFactory::Combine({{&shaft, shaftAt}, {&head, left}, {&head, right}});
}

// A round-end arrow on the desk: its model carries the collider the pointer
// hits, and waits under the desk top while the arrow is down.
ContinueButton& BuildArrow(Scene& scene, Transform& table, const std::string& name, const Layout& at, bool easy,
                           const Ref<RuneReduceDifficulty>& rune) {
    GameObject& arrow = scene.CreateObject(name, &table);
    // Side by side: the continue arrow on the right, the easy one on the left.
    const float side = (easy ? -0.35f : 0.35f) * at.arrowScale;
    arrow.transform().SetLocalPosition(Vec3(side, DESK_TOP + 0.07f * at.arrowScale, at.arrowZ));
    arrow.transform().SetLocalScale(Vec3(at.arrowScale));
    Material metal = Textured(nullptr, easy ? Color(0.45f, 0.75f, 0.6f, 1) : Color(0.85f, 0.6f, 0.25f, 1), Vec2(1), 0.6f);
    metal.SetFloat("_Metallic", 0.5f);
    GameObject& model = Piece(scene, name + "Model", Share(ArrowMesh()), metal, Vec3(0), &arrow.transform());
    model.SetTag(TAG_INTERACT);
    model.AddComponent<BoxCollider>(Vec3(0.5f, 0.3f, 0.8f));
    ContinueButton::Setup setup;
    setup.model = model;
    setup.arrowDownDistance = ARROW_DOWN;
    setup.isEasyArrow = easy;
    setup.renderer = model.GetComponent<MeshRenderer>();
    setup.reduceDifficultyRune = rune;
    return arrow.AddComponent<ContinueButton>(setup);
}

// ---- Cameras ---------------------------------------------------------------

void Grade(RenderSettings& look) { SceneKit::DungeonLook(look, Color(0.25f, 0.21f, 0.18f, 1), 0.022f, 0.55f); }

struct Cameras {
    Ref<Camera> game, premonition;
    Ref<RenderSettings> premonitionLook;
    Ref<GameObject> stand;
};

// The premonition's camera and look come first: the first active look in the
// scene is the one drawn, so its look counts only while its camera is on.
Cameras BuildCameras(Scene& scene, Transform& table, const Layout& at) {
    Cameras cameras;
    GameObject& seer = scene.CreateObject("PremonitionCamera");
    // It sees the lantern and the scale hanging where the opening raised them, before they fall.
    constexpr float RAISED = 8.0f;  // the cinematic's c_vertical
    constexpr float SEER_FOV = 60.0f;
    const Vec3 target = (at.lantern + at.scale) * 0.5f + Vec3(0.0f, RAISED + 0.8f * at.gaugeSize, 0.0f);
    const float reach = std::fabs(at.lantern.x) / (std::tan(SEER_FOV * 0.5f * Math::DEG2RAD) * at.aspect) * 2.0f;
    seer.transform().SetPosition(target + Vec3(0.0f, -0.5f, std::max(reach, 5.0f)));
    seer.transform().LookAt(target);
    auto& premonition = seer.AddComponent<Camera>();
    premonition.fieldOfView = SEER_FOV;
    premonition.farClip = 120.0f;
    auto& vision = seer.AddComponent<RenderSettings>();
    Grade(vision);
    SceneKit::PremonitionLook(vision);
    // A cold glow that only shines while the vision lasts (its object is on only then).
    auto& glow = seer.AddComponent<Light>();
    glow.color = Color(0.7f, 0.8f, 1.0f, 1);
    glow.range = 2.5f * std::max(reach, 5.0f);
    glow.intensity = 2.2f;
    cameras.premonition = premonition;
    cameras.premonitionLook = vision;
    seer.SetActive(false);

    GameObject& stand = scene.CreateObject("CameraStand", &table);
    stand.transform().SetLocalPosition(at.poses.originPos);
    stand.transform().SetLocalEulerAngles(at.poses.originRot);
    cameras.stand = stand;
    GameObject& eye = scene.CreateObject("Main Camera", &stand.transform());
    auto& game = eye.AddComponent<Camera>();
    game.fieldOfView = CinematicController::FOV_END;
    game.farClip = 120.0f;
    game.backgroundColor = Color(0.02f, 0.015f, 0.012f, 1);
    cameras.game = game;
    Grade(scene.CreateObject("Look").AddComponent<RenderSettings>());
    return cameras;
}

// ---- The interface ---------------------------------------------------------

GameObject& Element(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>();
    return o;
}

// Placed by a corner: anchor and pivot the same point of parent and element.
RectTransform& Corner(GameObject& o, Vec2 corner, Vec2 at, Vec2 size) {
    auto* rect = o.GetComponent<RectTransform>();
    rect->SetAnchor(corner);
    rect->pivot = corner;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return *rect;
}

// A skill coin: a gold rim round a face of the coin's colour.
ImagePtr CoinPicture(const Color& face) {
    constexpr int N = 64;
    auto image = std::make_shared<Image>(N, N);
    const Color rim(1.0f, 0.78f, 0.32f, 1.0f);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const float u = (x + 0.5f) / N * 2.0f - 1.0f, v = (y + 0.5f) / N * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const Color c = r < 0.68f ? face * (1.05f - 0.35f * v) : rim * (1.0f - 0.25f * v);
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * N + x) * 4)];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
            p[3] = static_cast<std::uint8_t>(std::clamp((0.98f - r) * N * 0.5f, 0.0f, 1.0f) * 255.0f);
        }
    }
    return image;
}

struct Interface {
    Ref<Canvas> canvas;
    Ref<GameObject> controls;
    Ref<CanvasGroup> controlsGroup;
    Ref<UiText> hint;
    Ref<UiImage> alert, saveIcon, overlay;
    GaugeHud::Hud hud;
};

UiText& HintLine(Scene& scene, Transform& parent) {
    GameObject& line = Element(scene, "HintLine", parent);
    auto* rect = line.GetComponent<RectTransform>();
    rect->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    rect->pivot = Vec2(0.5f, 0.0f);
    rect->anchoredPosition = Vec2(0.0f, 40.0f);
    rect->sizeDelta = Vec2(-760.0f, 80.0f);
    auto& text = line.AddComponent<UiText>();
    text.fontSize = 52.0f;
    text.align = TextAlign::Center;
    text.wordWrap = false;
    text.autoSize = true;
    text.raycastTarget = false;
    text.color = Color(1.0f, 0.93f, 0.75f, 0.0f);
    return text;
}

Interface BuildInterface(Scene& scene) {
    Interface ui;
    GameObject& root = scene.CreateObject("Interface");
    root.AddComponent<RectTransform>();
    ui.canvas = root.AddComponent<Canvas>();

    GameObject& alert = Element(scene, "DestabilizerAlert", root.transform());
    alert.GetComponent<RectTransform>()->Stretch();
    auto& glow = alert.AddComponent<UiImage>();
    glow.picture = ProceduralTextures::EdgeGlow();
    glow.color = Color(0.0f);
    glow.raycastTarget = false;
    ui.alert = glow;

    // Every control the player uses, in one group the run's end fades out.
    GameObject& controls = Element(scene, "Controls", root.transform());
    controls.GetComponent<RectTransform>()->Stretch();
    controls.AddComponent<SafeArea>();
    ui.controls = controls;
    ui.controlsGroup = controls.AddComponent<CanvasGroup>();
    ui.hud = GaugeHud::Build(scene, controls.transform());
    ui.hint = HintLine(scene, controls.transform());

    // Saving shows in the bottom-left corner, clear of the row on a wide screen.
    GameObject& save = Element(scene, "SaveIcon", root.transform());
    Corner(save, Vec2(0.0f, 1.0f), Vec2(28.0f, -28.0f), Vec2(72.0f));
    auto& icon = save.AddComponent<UiImage>();
    icon.picture = InterfacePictures::Ring();
    icon.color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    icon.raycastTarget = false;
    ui.saveIcon = icon;

    GameObject& layer = scene.CreateObject("FadeCanvas");
    layer.AddComponent<RectTransform>();
    layer.AddComponent<Canvas>().sortOrder = 50;
    GameObject& cover = Element(scene, "BlackOverlay", layer.transform());
    cover.GetComponent<RectTransform>()->Stretch();
    auto& black = cover.AddComponent<UiImage>();
    black.color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    black.raycastTarget = false;
    ui.overlay = black;
    return ui;
}

struct LootPanel {
    Ref<MobileUI> panel;
    Ref<LootManager> manager;
};

// The run's gold and the three skill coins, under the score ring; a coin stays dim until earned.
LootPanel BuildLootPanel(Scene& scene, Transform& controls) {
    GameObject& shadow = Element(scene, "LootShadow", controls);
    Corner(shadow, Vec2(1.0f, 0.0f), Vec2(-26.0f, 236.0f), Vec2(240.0f, 124.0f));
    auto& shade = shadow.AddComponent<UiImage>();
    shade.SetRounded(20.0f);
    shade.color = Color(0.0f, 0.0f, 0.0f, 0.45f);
    shade.raycastTarget = false;
    GameObject& base = Element(scene, "LootPanel", controls);
    Corner(base, Vec2(1.0f, 0.0f), Vec2(-32.0f, 228.0f), Vec2(240.0f, 124.0f));
    auto& back = base.AddComponent<UiImage>();
    back.SetRounded(20.0f);
    back.color = PANEL_COLOR;
    back.raycastTarget = false;

    GameObject& coin = Element(scene, "GoldIcon", base.transform());
    Corner(coin, Vec2(0.0f), Vec2(18.0f, 12.0f), Vec2(46.0f));
    auto& coinImage = coin.AddComponent<UiImage>();
    coinImage.picture = CoinPicture(Color(1.0f, 0.7f, 0.22f, 1));
    coinImage.raycastTarget = false;
    GameObject& gold = Element(scene, "GoldCount", base.transform());
    Corner(gold, Vec2(1.0f, 0.0f), Vec2(-18.0f, 8.0f), Vec2(160.0f, 54.0f));
    auto& goldText = gold.AddComponent<UiText>("0");
    goldText.fontSize = 44.0f;
    goldText.align = TextAlign::Right;
    goldText.verticalAlign = TextVerticalAlign::Middle;
    goldText.wordWrap = false;
    goldText.raycastTarget = false;
    goldText.color = Color(1.0f, 0.86f, 0.5f, 1);

    LootManager::Setup setup;
    setup.goldText = goldText;
    const Color faces[LootManager::SKILL_COINS] = {Color(0.35f, 0.6f, 1.0f, 1), Color(0.95f, 0.3f, 0.3f, 1),
                                                   Color(0.4f, 0.85f, 0.45f, 1)};
    for (int i = 0; i < LootManager::SKILL_COINS; ++i) {
        GameObject& skill = Element(scene, "SkillCoin" + std::to_string(i), base.transform());
        Corner(skill, Vec2(0.0f), Vec2(26.0f + 66.0f * static_cast<float>(i), 70.0f), Vec2(44.0f));
        auto& image = skill.AddComponent<UiImage>();
        image.picture = CoinPicture(faces[i]);
        image.color = COIN_DIM;
        image.raycastTarget = false;
        setup.skillCoinImages[static_cast<std::size_t>(i)] = image;
    }
    LootPanel loot;
    loot.panel = base.AddComponent<MobileUI>(MobileUI::Setup{PANEL_COLOR, &back, &shade});
    loot.manager = scene.CreateObject("LootManager").AddComponent<LootManager>(std::move(setup));
    return loot;
}

struct Row {
    GuessEntryPanel panel;
    Ref<GameObject> holder;
    Ref<GameObject> quit;
};

// The guess row in its holder. The holder fills the canvas and is moved up
// from the bottom edge by the run director; the quit control stays in the
// top-left corner under the gauges.
Row BuildRow(Scene& scene, Transform& controls) {
    Row row;
    GameObject& holder = Element(scene, "GuessRowHolder", controls);
    auto* rect = holder.GetComponent<RectTransform>();
    rect->Stretch();
    rect->pivot = Vec2(0.5f, 1.0f);
    rect->anchoredPosition = Vec2(0.0f, -ROW_START_HEIGHT);
    row.holder = holder;
    GuessEntryPanelSetup entry;  // the board and the director are found by type
    entry.fitSafeArea = false;   // the controls' group fits the safe area
    row.panel = BuildGuessEntryPanel(scene, holder.transform(), entry);
    row.panel.root->GetComponent<RectTransform>()->anchoredPosition = Vec2(0.0f, ROW_REST_HEIGHT);
    GameObject& quit = row.panel.quitButton->gameObject();
    auto* quitRect = quit.GetComponent<RectTransform>();
    quitRect->SetParent(controls.gameObject().GetComponent<RectTransform>(), false);
    quitRect->anchoredPosition = Vec2(40.0f, 226.0f);
    row.quit = quit;
    return row;
}

// ---- Putting it together -------------------------------------------------------

struct Pieces {
    Ref<GameObject> table, deadZone;
    Tray tray;
    Rack rack;
    Ref<ContinueButton> continueArrow, easyArrow;
    Cameras cameras;
    Interface ui;
    WordBoardAssembly::PlayField field;
    Row row;
    LootPanel loot;
    Ref<DataPersistenceManager> dataManager;
    Ref<TutorialUIManager> tutorial;
    Ref<AnnoyingUIBlockController> annoying;
    Ref<CurseHighStakes> highStakes;
    GaugeAssembly::LanternParts lantern;
    GaugeAssembly::ScaleParts scale;
};

// The room, the desk and what stands on it, the cameras.
void BuildWorld(Scene& scene, const Layout& at, Pieces& p) {
    BuildRoom(scene, at);
    BuildSlate(scene, at);
    BuildTorches(scene, at);
    BuildEventSpot(scene, at);
    GameObject& table = BuildDesk(scene, at);
    p.table = table;
    BuildCandle(scene, table.transform(), at);
    p.tray = BuildTray(scene, table.transform(), at);
    p.rack = BuildRack(scene, table.transform(), at);
    p.continueArrow = BuildArrow(scene, table.transform(), "ContinueArrow", at, false, p.tray.reduceDifficulty);
    p.easyArrow = BuildArrow(scene, table.transform(), "EasyArrow", at, true, p.tray.reduceDifficulty);
    p.cameras = BuildCameras(scene, table.transform(), at);
    GameObject& deadZone = scene.CreateObject("DeadZone");
    deadZone.transform().SetPosition(at.deadZone);
    p.deadZone = deadZone;
}

// The screens, the board and the run's other parts. What the run director
// finds by type in its Awake is among them, made before the director.
void BuildRunParts(Scene& scene, const Layout& at, Pieces& p) {
    p.ui = BuildInterface(scene);
    p.field = WordBoardAssembly::BuildPlayField(scene, at.field, Quat(1, 0, 0, 0));
    WordBoardAssembly::BuildWordRound(scene, p.field, p.ui.hint, p.ui.alert);
    p.row = BuildRow(scene, p.ui.controls->transform());
    p.loot = BuildLootPanel(scene, p.ui.hud.topUI->transform());  // hidden with the gauges in the opening
    SoundAssembly::AddGameSoundManager(scene, SoundLibrary::Shared());
    SoundAssembly::AddMusicController(scene, SoundAssembly::MusicForThisDevice());
    scene.CreateObject("Dungeon").AddComponent<DungeonBuilder>();
    p.dataManager = scene.CreateObject("DataPersistenceManager").AddComponent<DataPersistenceManager>();
    // Saves a few seconds after every load, so quitting to dodge a bad turn still counts.
    p.dataManager->gameObject().AddComponent<SaveScumProtection>(p.dataManager);
    GameObject& shell = scene.CreateObject("Shell");
    p.tutorial = shell.AddComponent<TutorialUIManager>();
    p.annoying = shell.AddComponent<AnnoyingUIBlockController>();
    p.highStakes = scene.CreateObject("Curses").AddComponent<CurseHighStakes>();
    p.lantern = GaugeAssembly::BuildLantern(scene, at.lantern, at.lanternYaw, at.gaugeSize, p.ui.hud.fuelGauge);
    p.scale = GaugeAssembly::BuildScale(scene, at.scale, at.scaleYaw, at.gaugeSize, p.ui.hud);
}

// The camera controller is left out: it names the director, so it comes
// after it, and the director finds it by type.
GameManager::Setup DirectorSetup(const Layout& at, const Pieces& p) {
    GameManager::Setup run;
    run.continueArrow = p.continueArrow;
    run.easyArrow = p.easyArrow;
    run.lantern = p.lantern.lantern;
    run.scale = p.scale.scale;
    run.hearts = p.ui.hud.hearts;
    run.reduceDifficultyRune = p.tray.reduceDifficulty;
    run.reduceThreshRune = p.tray.reduceThresh;
    run.extendTimeRune = p.tray.extendTime;
    run.motion.runeLootContainer = p.tray.root;
    run.motion.camOriginPos = at.poses.originPos;
    run.motion.camOriginRot = at.poses.originRot;
    run.motion.camEventPos = at.poses.eventPos;
    run.motion.camEventRot = at.poses.eventRot;
    run.motion.camZoomPos = at.poses.zoomPos;
    run.motion.camZoomRot = at.poses.zoomRot;
    run.motion.inputFieldObject = p.row.holder;
    run.motion.tileContainer = p.rack.root;
    run.motion.cameraStand = p.cameras.stand;
    run.playFieldObject = p.field.field;
    run.tutorialManager = p.tutorial;
    run.dataManager = p.dataManager;
    run.annoyingUI = p.annoying;
    run.highStakes = p.highStakes;
    run.lootManager = p.loot.manager;
    run.saveIcon = p.ui.saveIcon;
    run.deadZone = p.deadZone;
    run.uiCanvasGroup = p.ui.controlsGroup;
    return run;
}

CinematicController::Setup CinematicSetup(const Pieces& p, const Ref<CameraController>& cameraController) {
    CinematicController::Setup cinematic;
    cinematic.lanternObject = p.lantern.root;
    cinematic.scaleObject = p.scale.root;
    cinematic.playFieldObject = p.field.field;
    cinematic.runeObjects = p.tray.stones;
    cinematic.keyTileObjects = p.rack.tiles;
    cinematic.premonitionCamera = p.cameras.premonition;
    cinematic.gameCamera = p.cameras.game;
    cinematic.ppVolume = p.cameras.premonitionLook;
    cinematic.lanternDropVFX = p.lantern.dropVFX;
    cinematic.scaleDropVFX = p.scale.dropVFX;
    cinematic.lantern = p.lantern.lantern;
    cinematic.scale = p.scale.scale;
    cinematic.lootPanel = p.loot.panel;
    cinematic.quitButton = p.row.quit;
    cinematic.topLeftUI = p.ui.hud.topUI;
    cinematic.cameraController = cameraController;
    return cinematic;
}

}  // namespace

GameManager::Setup AssembleMainGame(Scene& scene) {
    scene.BeginBuild();
    WordBoardAssembly::RegisterPlateShader();
    GaugeAssembly::RegisterShaders();
    const float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 16.0f / 9.0f;
    const Layout at = PlanLayout(aspect);
    Pieces pieces;
    BuildWorld(scene, at, pieces);
    BuildRunParts(scene, at, pieces);

    GameManager::Setup run = DirectorSetup(at, pieces);
    GameObject& director = scene.CreateObject("GameManager");
    director.AddComponent<GameManager>(run);
    director.AddComponent<CurseManager>();
    director.AddComponent<RuneManager>();
    Camera& camera = *pieces.cameras.game;
    auto& cameraController = camera.gameObject().AddComponent<CameraController>(
        CameraController::Setup{false, &camera, pieces.ui.overlay});
    director.AddComponent<CinematicController>(CinematicSetup(pieces, cameraController));

    BuildPointerAndKeys(scene, camera, pieces.row.panel);
    scene.EndBuild();
    run.cameraController = cameraController;  // as the director finds it
    return run;
}

void BuildMainGameScene(Scene& scene) { AssembleMainGame(scene); }

}  // namespace lex
