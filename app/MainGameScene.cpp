#include "app/MainGameScene.h"

#include "app/GameApp.h"
#include "app/MainGameLayout.h"
#include "app/ShellPreview.h"
#include "app/templates/Cameras.h"
#include "app/templates/Curses.h"
#include "app/templates/Desk.h"
#include "app/templates/Gauges.h"
#include "app/templates/GuessEntryPanel.h"
#include "app/templates/Interface.h"
#include "app/templates/Lights.h"
#include "app/templates/HallCells.h"
#include "app/templates/HallLooks.h"
#include "app/templates/Room.h"
#include "app/templates/ScreenShell.h"
#include "app/templates/RuneEffects.h"
#include "app/templates/Runes.h"
#include "app/templates/WordBoard.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/FixedSeedManager.h"
#include "dungeon/TableMover.h"
#include "presentation/ColorConsistency.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Config.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "frontend/TutorialUIManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/SaveScumProtection.h"
#include "powers/CurseHighStakes.h"
#include "powers/CurseManager.h"
#include "powers/LanternBehavior.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/ScaleBehavior.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "presentation/SoundAssembly.h"
#include "presentation/SoundLibrary.h"
#include "round/GameManager.h"

namespace lex {

namespace {

using Layout = MainGameLayout;

// The room's warm, foggy look; the premonition's vision is graded on top of it.
const Cameras::Grade GRADE{Color(0.25f, 0.21f, 0.18f, 1), 0.022f, 0.55f};
// How thick the plan's fog is made in this scene.
constexpr float FOG_DENSITY_SCALE = 3.5f;

struct Pieces {
    Ref<GameObject> homeCell;
    Ref<GameObject> desk, frame;  // the rig's pivot and the frame the layout stands in
    Ref<TableMover> mover;        // on the pivot
    Ref<GameObject> table, deadZone;
    Ref<ParticleEffect> depthEffect;  // the builder's: thicker with the difficulty
    Ref<RenderSettings> look;         // the scene's look, whose fog the builder sets
    Runes::Tray tray;
    Desk::Rack rack;
    Ref<ContinueButton> continueArrow, easyArrow;
    Cameras::Vision premonition;
    Cameras::Stand cameras;
    Interface::Screen ui;
    WordBoard::PlayField field;
    Interface::Row row;
    Interface::LootPanel loot;
    Ref<DataPersistenceManager> dataManager;
    Ref<TutorialUIManager> tutorial;
    Ref<AnnoyingUIBlockController> annoying;
    Curses::Meter curseMeter;
    Curses::Panel cursePanel;
    CurseManager::Setup curses;
    Ref<CurseHighStakes> highStakes;
    Gauges::LanternParts lantern;
    Gauges::ScaleParts scale;
};

// Hangs a piece built in the desk's layout (where the layout put it) under
// the rig's frame, so that it travels with the desk.
void Carry(GameObject& piece, const Pieces& p) { piece.transform().SetParent(&p.frame->transform(), false); }

// The home cell, the desk's rig and what stands on it, the cameras.
void BuildWorld(Scene& scene, const Layout& at, Pieces& p) {
    // The hall starts in the home cell, where the desk stands at the start of a run.
    p.homeCell = scene.Instantiate(HallCells::StartCell(), Vec3(0.0f), Quat(1, 0, 0, 0));
    const Desk::Rig rig = Desk::DeskRig(scene, p.homeCell->GetComponent<DungeonCellPiece>());
    p.desk = rig.pivot;
    p.mover = rig.mover;
    p.frame = rig.frame;
    Transform& frame = rig.frame->transform();
    Room::Slate(scene, frame, at.field, at.half, Layout::WALL_HEIGHT);
    GameObject& table = Desk::Table(scene, frame, at.deskCentre, at.deskSize, Layout::DESK_TOP - Layout::DESK_THICKNESS);
    p.table = table;
    // A candle beside the lantern, the reading light the board is seen by, and the moon.
    Lights::Candle(scene, table.transform(), at.lantern + Vec3(at.gaugeSize * 0.55f, 0.0f, -at.gaugeSize * 0.45f),
                   at.gaugeSize);
    Lights::FillLight(scene, at.field + Vec3(0.8f, 1.4f, 9.0f), Color(1.0f, 0.84f, 0.64f, 1), 32.0f, 3.4f, &frame);
    Lights::Moonlight(scene, Vec3(-50, 25, 0), Color(0.45f, 0.5f, 0.7f, 1), 0.35f);
    p.tray = Runes::RuneTray(scene, table.transform(), at.tray, 0.0f, at.runeScale, at.runeColumns);
    p.rack = Desk::TileRack(scene, table.transform(), at.rack, 8.0f, at.propScale);
    p.curseMeter = Curses::DeskMeter(scene, table.transform(), at.curseMeter, 0.0f, at.curseMeterScale);
    p.continueArrow = Desk::RoundEndArrow(scene, table.transform(), "ContinueArrow", at.Arrow(false), at.arrowScale, false,
                                          p.tray.reduceDifficulty);
    p.easyArrow = Desk::RoundEndArrow(scene, table.transform(), "EasyArrow", at.Arrow(true), at.arrowScale, true,
                                      p.tray.reduceDifficulty);
    // The premonition's camera and look come first: the first active look in
    // the scene is the one drawn, so its look counts only while its camera is on.
    p.premonition = Cameras::Premonition(scene, at.seerPosition, at.seerTarget, Layout::SEER_FOV, at.seerGlowRange, GRADE);
    Carry(p.premonition.camera->gameObject(), p);
    p.cameras = Cameras::CameraStand(scene, table.transform(), at.poses.originPos, at.poses.originRot,
                                     CinematicController::FOV_END, 120.0f);
    p.look = Cameras::SceneLook(scene, GRADE);
    p.depthEffect = HallLooks::DepthMotes(scene, frame, at.field + Vec3(0.0f, 0.5f, 2.5f));
    GameObject& deadZone = scene.CreateObject("DeadZone", &frame);
    deadZone.transform().SetLocalPosition(at.deadZone);
    p.deadZone = deadZone;
}

// The halls from the home cell on, and how their look follows the difficulty.
DungeonBuilder::Setup DungeonSetup(const Pieces& p) {
    DungeonBuilder::Setup dungeon;
    dungeon.rightTurnTemplate = HallCells::RightTurn();
    dungeon.leftTurnTemplate = HallCells::LeftTurn();
    dungeon.hallVariationTemplates = HallCells::PlainCellTable();
    dungeon.startPosition = p.homeCell;
    dungeon.cellDistance = HallCells::CELL_LENGTH;
    dungeon.tableMover = p.mover;
    dungeon.depthVFX = p.depthEffect;
    dungeon.look = p.look;
    // The plan's fog colours are pale: scaled so that the first level keeps
    // the scene's own dark fog. Its densities are for a thinner fog than
    // ours; scaled so that the deepest level still leaves the board clear.
    const Color& start = ColorConsistency::FogStart;
    const Color& fog = Cameras::DUNGEON_FOG;
    dungeon.fogTint = Color(fog.r / start.r, fog.g / start.g, fog.b / start.b, 1.0f);
    dungeon.fogDensityScale = FOG_DENSITY_SCALE;
    return dungeon;
}

// The screens, the board and the run's other parts. What the run director
// finds by type in its Awake is among them, made before the director.
void BuildRunParts(Scene& scene, const Layout& at, Pieces& p) {
    p.ui = Interface::RunScreen(scene);
    p.field = WordBoard::BuildPlayField(scene, at.field, Quat(1, 0, 0, 0));
    Carry(*p.field.field, p);
    WordBoard::BuildWordRound(scene, p.field, p.ui.hint, p.ui.alert);
    p.row = Interface::GuessRow(scene, p.ui.controls->transform());
    // Hidden with the gauges in the opening; the buffs stand beside the rack, gains float up there.
    p.loot = Interface::Loot(scene, p.ui.hud.topUI->transform(), {&p.table->transform(), at.buffs, at.buffScale});
    SoundAssembly::AddGameSoundManager(scene, SoundLibrary::Shared());
    SoundAssembly::AddMusicController(scene, SoundAssembly::MusicForThisDevice());
    GameObject& dungeon = scene.CreateObject("Dungeon");
    dungeon.AddComponent<DungeonBuilder>(DungeonSetup(p));
    dungeon.AddComponent<FixedSeedManager>();
    p.dataManager = scene.CreateObject("DataPersistenceManager").AddComponent<DataPersistenceManager>();
    // Saves a few seconds after every load, so quitting to dodge a bad turn still counts.
    p.dataManager->gameObject().AddComponent<SaveScumProtection>(p.dataManager);
    GameObject& shell = scene.CreateObject("Shell");
    p.tutorial = shell.AddComponent<TutorialUIManager>();
    // Over the rest of the controls, inside the screen's safe area.
    p.annoying = ScreenShell::NoticeBanner(scene, p.ui.controls->transform());
    p.cursePanel = Curses::CursePanel(scene, p.ui.controls->transform());
    p.curses = Curses::CurseSet(scene, p.curseMeter, p.cursePanel, p.look);
    p.highStakes = Curses::HighStakes(p.curses);
    p.lantern = Gauges::BuildLantern(scene, at.lantern, at.lanternYaw, at.gaugeSize, p.ui.hud.fuelGauge);
    Carry(*p.lantern.root, p);
    p.scale = Gauges::BuildScale(scene, at.scale, at.scaleYaw, at.gaugeSize, p.ui.hud);
    Carry(*p.scale.root, p);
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
    cinematic.premonitionCamera = p.premonition.camera;
    cinematic.gameCamera = p.cameras.camera;
    cinematic.ppVolume = p.premonition.look;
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
    WordPlates::RegisterPlateShader();
    Gauges::RegisterShaders();
    const float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 16.0f / 9.0f;
    const Layout at = Layout::Plan(aspect);
    Pieces pieces;
    BuildWorld(scene, at, pieces);
    BuildRunParts(scene, at, pieces);
    RuneEffects::Fit(scene, {pieces.lantern.lantern, pieces.scale.scale->GoalMark(), pieces.rack.root});

    GameManager::Setup run = DirectorSetup(at, pieces);
    GameObject& director = scene.CreateObject("GameManager");
    director.AddComponent<GameManager>(run);
    director.AddComponent<CurseManager>(pieces.curses);
    RuneManager::Setup runes;
    runes.allRunes = pieces.tray.runes;
    runes.blessingEventFx = pieces.tray.selectionGlow;
    runes.annoyingUI = pieces.annoying;
    auto& runeManager = director.AddComponent<RuneManager>(std::move(runes));
    Runes::Tooltip(scene, pieces.ui.controls->transform(), runeManager);
    Camera& camera = *pieces.cameras.camera;
    auto& cameraController = camera.gameObject().AddComponent<CameraController>(
        CameraController::Setup{false, &camera, pieces.ui.overlay});
    director.AddComponent<CinematicController>(CinematicSetup(pieces, cameraController));

    const Ref<ConsoleUI> console = ScreenShell::Console(scene, Config::Current().GetBool(CONSOLE_SETTING, false));
    std::vector<Ref<Interactable>> runeKeys;  // number key n uses rune n
    for (const Ref<Rune>& rune : pieces.tray.runes) runeKeys.emplace_back(rune.Get());
    BuildPointerAndKeys(scene, camera, pieces.row.panel, pieces.loot.extraLoot, console, std::move(runeKeys));
    const std::string preview = Config::Current().GetString(PREVIEW_SETTING, "");
    if (!preview.empty()) {
        scene.CreateObject("ShellPreview")
            .AddComponent<ShellPreview>(ShellPreview::Setup{preview, pieces.annoying, pieces.loot.extraLoot, pieces.loot.extraLootButton});
    }
    scene.EndBuild();
    run.cameraController = cameraController;  // as the director finds it
    return run;
}

void BuildMainGameScene(Scene& scene) { AssembleMainGame(scene); }

}  // namespace lex
