#include "app/StandInScenes.h"

#include "app/GameScenes.h"
#include "app/RunStarter.h"
#include "app/StandInPanel.h"
#include "app/templates/Cameras.h"
#include "app/templates/InterfacePalette.h"
#include "app/templates/Lights.h"
#include "app/templates/Room.h"
#include "app/templates/SceneKit.h"
#include "dungeon/TurnEventName.h"
#include "round/RunRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace lex::StandInScenes {

namespace {

using SceneKit::Piece;
using SceneKit::Share;

// The panel's palette: parchment, ink, brass and dark wood.
using namespace InterfacePalette;

constexpr float PANEL_WIDTH = 940.0f;   // fits the narrow side of the canvas (1080 units on a tall screen)
constexpr float PANEL_HEIGHT = 760.0f;
constexpr float BUTTON_WIDTH = 400.0f;
constexpr float BUTTON_HEIGHT = 96.0f;

// Either mark is enough: the credits flag or an Escape among the victory events.
bool Escaped(const GameData& run) {
    const auto& events = run.VictoryEventIndexes;
    return run.PlayCredits || std::find(events.begin(), events.end(), EventValue(TurnEventName::Escape)) != events.end();
}

// Adds the case of no record at all, which cannot be continued, to RunStarter's own test.
bool CanContinue(const std::optional<GameData>& saved) { return saved && RunStarter::CanContinue(*saved); }

// ---- The room ------------------------------------------------------------------

// A stone wall and floor, two torches and a warm light in front, seen level.
void BuildRoom(Scene& scene) {
    Piece(scene, "BackWall", Share(MeshFactory::Box(Vec3(24.0f, 12.0f, 0.5f), 2.0f)), Room::StoneWall(512, Vec2(4.0f, 2.0f)),
          Vec3(0, 6.0f, -4.0f));
    Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(24.0f), 12)), Room::Flagstones(512, Vec2(5.0f)), Vec3(0, 0, 6.0f));

    // One pass for each side, putting the torches at x = -8 and x = 8, just in front of the back
    // wall.
    for (float side : {-1.0f, 1.0f}) {
        Lights::WallTorch(scene, Vec3(side * 8.0f, 4.4f, -3.4f), Lights::TORCH_LIGHT, 14.0f, 4.0f, 0.3f);
    }
    Lights::FillLight(scene, Vec3(0.0f, 3.0f, 4.0f), Color(1.0f, 0.8f, 0.55f, 1), 14.0f, 1.6f);

    GameObject& eye = scene.CreateObject("Main Camera");
    Cameras::DungeonCamera(eye, 60.0f);
    eye.transform().SetPosition(Vec3(0, 3.4f, 8.0f));
    // The camera stands at z = 8 and looks towards the wall at z = -4, its aim 0.2 above its own
    // height, so the view is all but level.
    eye.transform().LookAt(Vec3(0, 3.6f, -4.0f));
    Cameras::SceneLook(scene, {Color(0.22f, 0.18f, 0.15f, 1), 0.03f, 0.6f});
}

// ---- The panel -------------------------------------------------------------------

// An element hung from the top middle of its parent, y canvas units down.
GameObject& Element(Scene& scene, const std::string& name, Transform& parent, float y, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    // Anchor and pivot are both the top middle, so y is the gap from the parent's top edge to the
    // element's and x = 0 centres it.
    rect.SetAnchor(Vec2(0.5f, 0.0f));
    rect.pivot = Vec2(0.5f, 0.0f);
    rect.anchoredPosition = Vec2(0.0f, y);
    rect.SetSize(size);
    return o;
}

UiText& Text(GameObject& o, const std::string& text, float size, const Color& color) {
    auto& t = o.AddComponent<UiText>(text);
    t.fontSize = size;
    t.color = color;
    t.align = TextAlign::Center;
    t.verticalAlign = TextVerticalAlign::Middle;
    t.autoSize = true;
    // Text takes no part in pointer hits, so a label does not stand between the mouse and the
    // button under it.
    t.raycastTarget = false;
    return t;
}

UiImage& Rounded(GameObject& o, const Color& color, float radius) {
    auto& image = o.AddComponent<UiImage>();
    image.SetRounded(radius);
    image.color = color;
    // Off by default for panels, rules and frames; a face that must be clicked turns it on again.
    image.raycastTarget = false;
    return image;
}

struct ScreenWords {
    std::string title;     // what the screen will be
    std::string promise;   // what it will do
    std::string status;    // what became of the saved run
};

// A wooden button with a cream label and the brass frame of the keyboard's highlight.
StandInPanel::Choice ChoiceButton(Scene& scene, Transform& panel, const std::string& name, const std::string& label,
                                  float x, float y, bool takeable, std::function<void()> take) {
    // The frame is 16 units larger each way and starts 8 higher, so an even rim of 8 shows round
    // the button: 416 by 112 round 400 by 96.
    GameObject& frame = Element(scene, name + "Highlight", panel, y - 8.0f, Vec2(BUTTON_WIDTH + 16.0f, BUTTON_HEIGHT + 16.0f));
    frame.GetComponent<RectTransform>()->anchoredPosition.x = x;
    UiImage& glow = Rounded(frame, BRASS, 22.0f);
    // Hidden until the panel's StandInPanel starts and highlights the first choice that can be
    // taken.
    glow.SetEnabled(false);
    GameObject& o = Element(scene, name, panel, y, Vec2(BUTTON_WIDTH, BUTTON_HEIGHT));
    o.GetComponent<RectTransform>()->anchoredPosition.x = x;
    UiImage& face = Rounded(o, WOOD, 16.0f);
    // Rounded() turned pointer hits off; without this the mouse could not reach the button.
    face.raycastTarget = true;
    auto& button = o.AddComponent<Button>();
    // StandInPanel reads this same flag, so a choice greyed out here is skipped by the keyboard as
    // well.
    button.interactable = takeable;
    button.AddOnClick(std::move(take));
    GameObject& text = Element(scene, "Label", o.transform(), 0.0f, Vec2(BUTTON_WIDTH - 24.0f, BUTTON_HEIGHT));
    Text(text, label, 40.0f, takeable ? CREAM : Color(0.75f, 0.68f, 0.58f, 0.7f)).wordWrap = false;
    return StandInPanel::Choice{button, glow};
}

// The record is left untouched. The button is interactable only if the saved run could go on when
// the panel was built.
void ContinueRun() {
    Log::Info("Continuing the saved run");
    Scenes::Load(SCENE_MAIN_GAME);
}

// Repeats the saved run's difficulty and HardCore, even if that run is over; with no run recorded
// it is Easy without HardCore. The clamp holds a stored difficulty to 1 to 3, so 0 becomes 1 and 7
// becomes 3.
void NewRun(const std::optional<GameData>& saved) {
    const RunStarter::Choice choice{saved && !saved->IsEmptyGameFile ? std::clamp(saved->ExternalDifficulty, 1, 3)
                                                                      : RunStarter::EASY,
                                    saved && !saved->IsEmptyGameFile && saved->HardCore};
    // The new record must be written before the scene is loaded, since the run's scene goes on
    // from what is saved.
    RunStarter::StartNewRun(choice);
    Scenes::Load(SCENE_MAIN_GAME);
}

void BuildPanel(Scene& scene, const ScreenWords& screen, const std::optional<GameData>& saved) {
    GameObject& root = scene.CreateObject("Interface");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    GameObject& safe = scene.CreateObject("SafeArea", &root.transform());
    safe.AddComponent<RectTransform>().Stretch();
    safe.AddComponent<SafeArea>();

    // The rim is 20 units larger than the panel each way, and the panel hangs 10 below its top,
    // which leaves a brass border of 10 on every side.
    GameObject& rim = scene.CreateObject("PanelRim", &safe.transform());
    auto& rimRect = rim.AddComponent<RectTransform>();
    rimRect.SetAnchor(Vec2(0.5f));
    rimRect.pivot = Vec2(0.5f);
    rimRect.SetSize(Vec2(PANEL_WIDTH + 20.0f, PANEL_HEIGHT + 20.0f));
    Rounded(rim, BRASS, 30.0f);
    GameObject& panel = Element(scene, "Panel", rim.transform(), 10.0f, Vec2(PANEL_WIDTH, PANEL_HEIGHT));
    Rounded(panel, PARCHMENT, 24.0f);
    Transform& p = panel.transform();

    UiText& name = Text(Element(scene, "GameName", p, 30.0f, Vec2(860.0f, 120.0f)), "Lexidelve", 104.0f, INK);
    name.characterSpacing = 0.04f;
    Text(Element(scene, "ScreenName", p, 150.0f, Vec2(860.0f, 64.0f)), screen.title, 50.0f, RED_INK);
    Rounded(Element(scene, "Rule", p, 226.0f, Vec2(520.0f, 4.0f)), BRASS, 2.0f);
    UiText& promise = Text(Element(scene, "Promise", p, 246.0f, Vec2(840.0f, 120.0f)), screen.promise, 34.0f, INK);
    // The promise and the status keep their set font sizes, unlike the texts that Text() leaves to
    // size themselves.
    promise.autoSize = false;
    UiText& status = Text(Element(scene, STATUS_TEXT, p, 380.0f, Vec2(840.0f, 120.0f)), screen.status, 38.0f, RED_INK);
    status.autoSize = false;

    const float buttonsY = 530.0f;
    // Half a button plus 20, so the middles lie 220 either side of the centre. That leaves 40
    // between the buttons, 24 between their frames, and keeps the outer edges at 420, within the
    // panel's half width of 470.
    const float apart = BUTTON_WIDTH * 0.5f + 20.0f;
    std::vector<StandInPanel::Choice> choices;
    choices.push_back(ChoiceButton(scene, p, CONTINUE_BUTTON, "Continue run", -apart, buttonsY, CanContinue(saved), ContinueRun));
    // The record is captured by value because the click comes long after this function and its
    // caller have returned; a reference would dangle.
    choices.push_back(ChoiceButton(scene, p, NEW_RUN_BUTTON, NewRunLabel(saved), apart, buttonsY, true,
                                   [saved] { NewRun(saved); }));
    Text(Element(scene, "KeysHint", p, 660.0f, Vec2(840.0f, 50.0f)),
         "Arrow keys or Tab to choose, Return to take it, or click", 28.0f, Color(INK.r, INK.g, INK.b, 0.7f));
    panel.AddComponent<StandInPanel>(std::move(choices));
}

using StatusLine = std::string (*)(const std::optional<GameData>&);

// status is a plain function pointer, so each screen can word the same record in its own way.
void BuildStandIn(Scene& scene, const std::string& title, const std::string& promise, StatusLine status) {
    const std::optional<GameData> saved = RunStarter::ReadSavedRun();
    BuildRoom(scene);
    BuildPanel(scene, {title, promise, status(saved)}, saved);
}

}  // namespace

// The clamp keeps the index within the three names whatever number the file holds. The result is
// used inside sentences and labels, as in "Hard, HardCore".
std::string DifficultyName(const GameData& run) {
    static const char* names[] = {"Easy", "Medium", "Hard"};
    const std::string name = names[std::clamp(run.ExternalDifficulty, 1, 3) - 1];
    return run.HardCore ? name + ", HardCore" : name;
}

// Rounds to whole seconds before splitting, so a part never reads 60: 3599.6 becomes 3600 and
// shows as 1:00:00, not 59:60. 75.4 shows as 1:15 and 3725 as 1:02:05; a negative time counts as
// 0:00.
std::string PlayTime(float seconds) {
    const long total = std::lround(std::max(seconds, 0.0f));
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    }
    return text;
}

std::string SavedRunLine(const std::optional<GameData>& saved) {
    // The pointer test comes first, as the later lines read through saved; a record marked empty
    // counts as no run.
    if (!saved || saved->IsEmptyGameFile) return "No run is saved.";
    const std::string which = DifficultyName(*saved) + " run";
    const std::string figures = std::to_string(saved->HallsCompleted) + " halls, " + std::to_string(saved->GoldCount) +
                                " gold, " + PlayTime(saved->GameTime);
    if (!RunStarter::CanContinue(*saved)) return "Your " + which + " is over:\n" + figures + ".";
    return "Your " + which + " waits:\n" + figures + ".";
}

// The reward gems the escape granted, as the loot record holds them.
std::string GemsLine(const GameData& run) {
    const auto& codes = run.VictoryLootIndexes;
    std::string gems;
    for (const auto& [code, name] : {std::pair{LootCode::Emerald, "emerald"}, std::pair{LootCode::Sapphire, "sapphire"},
                                     std::pair{LootCode::Amber, "amber"}}) {
        // The order comes from the list above and not from the record, and a code recorded twice
        // is named once. Codes for emerald and amber give "You carried out the emerald and the
        // amber."
        if (std::find(codes.begin(), codes.end(), static_cast<int>(code)) == codes.end()) continue;
        gems += gems.empty() ? std::string("\nYou carried out the ") + name : std::string(" and the ") + name;
    }
    // With no gems the line is empty, without even its leading line break, so the caller can
    // append it as it is.
    return gems.empty() ? gems : gems + ".";
}

std::string RunEndLine(const std::optional<GameData>& saved) {
    if (!saved || saved->IsEmptyGameFile) return "No run is saved.";
    const std::string figures =
        "Gold " + std::to_string(saved->GoldCount) + ", time " + PlayTime(saved->GameTime) + ".";
    // A run that can still go on is answered first, so the two endings below are told only of a
    // run that is over.
    if (RunStarter::CanContinue(*saved)) return "Your run goes on.\n" + figures;
    if (!Escaped(*saved)) return "The run is over: the dungeon took your last life.\n" + figures;
    return "The run is over: you escaped the dungeon.\n" + figures + GemsLine(*saved);
}

// Changes only the record in memory and returns whether it did, so the caller knows if a write is
// needed. Both lists must have an entry for each of the three difficulties, or nothing is touched.
bool RecordEscapeBests(GameData& run) {
    if (!run.PlayCredits || run.BestGolds.size() < 3 || run.BestTimes.size() < 3) return false;
    const auto d = static_cast<std::size_t>(std::clamp(run.ExternalDifficulty, 1, 3) - 1);
    bool changed = false;
    // Only a larger sum counts, so running this again on the same record finds nothing to change:
    // a best of 120 becomes 150 once, and 150 does not beat 150.
    if (run.GoldCount > run.BestGolds[d]) {
        run.BestGolds[d] = run.GoldCount;
        changed = true;
    }
    // A best time of zero or less means none has been set, so the first escape fills it; after
    // that only a shorter time replaces it. Gold and time are judged apart and may come from
    // different runs.
    if (run.BestTimes[d] <= 0.0f || run.GameTime < run.BestTimes[d]) {
        run.BestTimes[d] = run.GameTime;
        changed = true;
    }
    return changed;
}

// Names the same choice that NewRun() will make from this record, so the two must change together.
std::string NewRunLabel(const std::optional<GameData>& saved) {
    if (!saved || saved->IsEmptyGameFile) return "New run (Easy)";
    return "New run (" + DifficultyName(*saved) + ")";
}

void BuildHomeMenuStandIn(Scene& scene) {
    BuildStandIn(scene, "The main menu",
                 "Here you will choose the difficulty and HardCore, set the options and look over your saved run.",
                 SavedRunLine);
}

void BuildVictoryStandIn(Scene& scene) {
    // The victory screen keeps an escaped run's bests; each time it opens is
    // the same, so a second opening changes nothing.
    if (std::optional<GameData> saved = RunStarter::ReadSavedRun(); saved && RecordEscapeBests(*saved)) {
        // If the write fails, the message is left out and the screen is still built.
        if (RunStarter::WriteSavedRun(*saved)) Log::Info("The escape's gold and time are the difficulty's best");
    }
    // Reads the record again from disk, so the panel, and the copy its New run button holds, show
    // what was really stored.
    BuildStandIn(scene, "The victory screen",
                 "Here the map of your run will be laid out, cell by cell, with the loot each one gave.", RunEndLine);
}

}  // namespace lex::StandInScenes
