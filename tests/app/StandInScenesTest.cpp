// The main menu's and the victory screen's stand-ins: what they say of the
// saved run, and the two choices taken with the keyboard and the pointer,
// headless, so a player who quits or loses a run always gets back to a run.
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "app/RunStarter.h"
#include "app/StandInScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "round/GameManager.h"
#include "round/InputField.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace lex;

namespace {

// A Hard run four halls in, with 77 gold: still going on, or lost.
GameData SampleRun(bool over) {
    GameData run;
    run.IsEmptyGameFile = false;
    run.Username = "Ada";
    run.ExternalDifficulty = 3;
    run.HallsCompleted = 4;
    run.GoldCount = 77;
    run.GameTime = 125.0f;
    run.PlayIntro = false;
    // A lost run has no lives left and is flagged for the victory screen; the cases about an
    // escape start from this one and change it.
    run.Lives = over ? 0 : 2;
    run.LoadToVictoryScreen = over;
    // Indexed by difficulty less one: Hard is 3, so its best of 300 sits at index 2.
    run.BestGolds = {0, 0, 300};
    return run;
}

// Runs the whole game headless on a record in a temporary directory. Open must come first, since
// engine() and the finders built on it use the app it makes. The directory outlives each app, so a
// record can be read back after the choices have been played.
class StandInScenesTest : public ::testing::Test {
public:  // the cases' choosers drive the fixture
    // Opens the scene on this saved run (none: no record at all).
    void Open(const std::string& scene, const std::optional<GameData>& saved) {
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        LaunchOptions launch;
        launch.headless = true;
        launch.scene = scene;
        launch.seed = 9;
        launch.saveDir = (_temp.Path() / "save").string();
        // Handler reads the current paths and configuration, so the record is written once the app
        // exists.
        _app = std::make_unique<GameApp>(launch);
        // The scene is built at the end of the first frame, from the record as it is then.
        if (saved) {
            ASSERT_TRUE(Handler().Save(*saved));
        }
        engine().StepFrames(2);
        ASSERT_EQ(Scenes::ActiveName(), scene);
    }
    // Also called by hand at the end of each case in a loop; resetting an app already gone does
    // nothing, so the framework's own call afterwards does no harm.
    void TearDown() override { _app.reset(); }

    Engine& engine() { return _app->GetEngine(); }
    FileDataHandler Handler() const {
        return FileDataHandler(Paths::PersistentDir(), Config::Current().GetString(DataPersistenceManager::FILE_NAME_SETTING),
                               Config::Current().GetBool(DataPersistenceManager::SCRAMBLED_SETTING));
    }
    GameObject* Find(const std::string& name) { return engine().ActiveScene().Find(name); }
    Button* ButtonNamed(const std::string& name) {
        GameObject* o = Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    std::string Status() {
        GameObject* o = Find(StandInScenes::STATUS_TEXT);
        return o ? o->GetComponent<UiText>()->text : "";
    }
    // The run's scene opened, and its director loaded the saved run's gold.
    int GoldOfTheOpenedRun() {
        // Gives the choice time to switch scenes and the director time to load. A result of -1
        // means that another scene is active or that there is no director, which keeps a failure
        // apart from a new run's 0 gold.
        engine().StepFrames(5);
        if (Scenes::ActiveName() != SCENE_MAIN_GAME) return -1;
        const GameManager* director = engine().ActiveScene().FindObjectOfType<GameManager>();
        return director ? director->GoldCount() : -1;
    }

    test::TempDir _temp;
    std::unique_ptr<GameApp> _app;
};

}  // namespace

TEST(StandInScenesTextTest, SaysWhatBecameOfTheSavedRun) {
    GameData escaped = SampleRun(true);
    // Still flagged as over, but with a life left and victory events recorded, so the expected
    // line turns from a death to an escape.
    escaped.Lives = 1;
    escaped.VictoryEventIndexes = {0, 1, 6};
    GameData gems = escaped;  // through a sapphire door: the emerald and the sapphire
    // Only this list differs from the escaped run, so it alone accounts for the extra sentence
    // about the gems.
    gems.VictoryLootIndexes = {5, -2, 20, 21, -2};
    GameData hardcore = SampleRun(false);
    hardcore.HardCore = true;
    struct Case {
        std::optional<GameData> saved;
        std::string menu, victory, newRun;
    };
    // The texts stand in the order menu, victory, new run's label. No record and a default
    // GameData must read alike, and both offer Easy; otherwise the label follows the saved
    // difficulty and HardCore.
    const Case cases[] = {
        {std::nullopt, "No run is saved.", "No run is saved.", "New run (Easy)"},
        {GameData{}, "No run is saved.", "No run is saved.", "New run (Easy)"},
        {SampleRun(false), "Your Hard run waits:\n4 halls, 77 gold, 2:05.", "Your run goes on.\nGold 77, time 2:05.",
         "New run (Hard)"},
        {SampleRun(true), "Your Hard run is over:\n4 halls, 77 gold, 2:05.",
         "The run is over: the dungeon took your last life.\nGold 77, time 2:05.", "New run (Hard)"},
        {escaped, "Your Hard run is over:\n4 halls, 77 gold, 2:05.",
         "The run is over: you escaped the dungeon.\nGold 77, time 2:05.", "New run (Hard)"},
        {gems, "Your Hard run is over:\n4 halls, 77 gold, 2:05.",
         "The run is over: you escaped the dungeon.\nGold 77, time 2:05.\nYou carried out the emerald and the sapphire.",
         "New run (Hard)"},
        {hardcore, "Your Hard, HardCore run waits:\n4 halls, 77 gold, 2:05.", "Your run goes on.\nGold 77, time 2:05.",
         "New run (Hard, HardCore)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandInScenes::SavedRunLine(c.saved), c.menu);
        EXPECT_EQ(StandInScenes::RunEndLine(c.saved), c.victory);
        EXPECT_EQ(StandInScenes::NewRunLabel(c.saved), c.newRun);
    }
    EXPECT_EQ(StandInScenes::PlayTime(0.0f), "0:00");
    // The seconds must be rounded before they are split: 59.6 becomes 60 and carries into the
    // minute, where splitting first would show 0:60.
    EXPECT_EQ(StandInScenes::PlayTime(59.6f), "1:00");
    EXPECT_EQ(StandInScenes::PlayTime(3729.0f), "1:02:09");
}

// Each screen, each saved run, each way of choosing: where the player ends up.
TEST_F(StandInScenesTest, EachChoiceLeadsBackToARun) {
    enum class Way { Keys, Pointer };
    struct Case {
        const char* scene;
        bool runOver;
        Way way;
        std::function<void(StandInScenesTest&)> choose;
        int gold;  // of the run that opens: 77 the saved one, 0 a new one
        const char* what;
    };
    // Each character is one key press: > is Right, < is Left, a tab is Tab, and anything else,
    // such as the newline, is Return. Frames are stepped after each tap so that one press is
    // handled before the next.
    const auto keys = [](std::string typed) {
        return [typed](StandInScenesTest& t) {
            for (char c : typed) {
                const Key key = c == '>' ? Key::Right : c == '<' ? Key::Left : c == '\t' ? Key::Tab : Key::Return;
                t.engine().Inject().Tap(key);
                t.engine().StepFrames(2);
            }
        };
    };
    // Aims at the button's centre on the screen. The returned function keeps the name's pointer,
    // not a copy of its text, so the text must outlive it.
    const auto click = [](const char* name) {
        return [name](StandInScenesTest& t) {
            Button* button = t.ButtonNamed(name);
            ASSERT_NE(button, nullptr);
            t.engine().Inject().Click(button->gameObject().GetComponent<RectTransform>()->ScreenCenter());
            t.engine().StepFrames(3);
        };
    };
    // The gold tells which run opened. With two choices, Tab twice comes back to the first, so
    // that case expects 77; on a finished run each way expects 0, since Continue run cannot be
    // taken.
    const Case cases[] = {
        {SCENE_HOME_MENU, false, Way::Keys, keys("\n"), 77, "Return takes the first choice, Continue run"},
        {SCENE_HOME_MENU, false, Way::Keys, keys(">\n"), 0, "Right then Return: New run"},
        {SCENE_HOME_MENU, false, Way::Keys, keys("\t\t\n"), 77, "Tab goes round"},
        {SCENE_HOME_MENU, false, Way::Pointer, click(StandInScenes::CONTINUE_BUTTON), 77, "a click on Continue run"},
        {SCENE_HOME_MENU, false, Way::Pointer, click(StandInScenes::NEW_RUN_BUTTON), 0, "a click on New run"},
        {SCENE_VICTORY, true, Way::Keys, keys("\n"), 0, "a lost run: the highlight starts on New run"},
        {SCENE_VICTORY, true, Way::Keys, keys("<\n"), 0, "a lost run: Continue run is skipped"},
        {SCENE_VICTORY, true, Way::Pointer, click(StandInScenes::NEW_RUN_BUTTON), 0, "a lost run: a click on New run"},
        {SCENE_VICTORY, false, Way::Pointer, click(StandInScenes::CONTINUE_BUTTON), 77,
         "the run so far: a click on Continue run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.what);
        Open(c.scene, SampleRun(c.runOver));
        c.choose(*this);
        EXPECT_EQ(GoldOfTheOpenedRun(), c.gold);
        // Read after GoldOfTheOpenedRun has stepped the frames in which the run opens, so this is
        // the record as the choice left it.
        const std::optional<GameData> saved = Handler().Load();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->ExternalDifficulty, 3);  // a new run keeps the difficulty
        EXPECT_EQ(saved->Username, "Ada");
        EXPECT_EQ(saved->BestGolds[2], 300);
        EXPECT_EQ(saved->LoadToVictoryScreen, false);
        TearDown();
    }
}

TEST_F(StandInScenesTest, AFinishedRunCannotBeContinued) {
    Open(SCENE_VICTORY, SampleRun(true));
    EXPECT_NE(Status().find("the dungeon took your last life"), std::string::npos) << Status();
    Button* cont = ButtonNamed(StandInScenes::CONTINUE_BUTTON);
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->IsInteractable());
    // IsInteractable alone would not show that a click is ignored, so the button is clicked
    // anyway, and both the scene and the record must stay as they were.
    engine().Inject().Click(cont->gameObject().GetComponent<RectTransform>()->ScreenCenter());
    engine().StepFrames(5);
    EXPECT_EQ(Scenes::ActiveName(), SCENE_VICTORY);
    EXPECT_TRUE(Handler().Load()->LoadToVictoryScreen);
}

// The victory screen keeps an escaped run's gold and time as its
// difficulty's bests where they beat them; a lost run sets none.
TEST(StandInScenesTextTest, AnEscapeSetsTheBestsItBeats) {
    struct Case {
        bool escaped;
        int gold;
        float time, bestTime;
        int wantGold;
        float wantTime;
        bool changed;
    };
    const Case cases[] = {
        {true, 400, 125.0f, 0.0f, 400, 125.0f, true},     // the first escape on Hard
        {true, 200, 125.0f, 100.0f, 300, 100.0f, false},  // neither beaten
        {true, 200, 90.0f, 100.0f, 300, 90.0f, true},     // faster only
        {false, 400, 90.0f, 100.0f, 300, 100.0f, false},  // lost: no bests
    };
    for (const Case& c : cases) {
        GameData run = SampleRun(true);
        // Lives stays 0 in each of these cases, so this flag is what separates an escape from a
        // loss.
        run.PlayCredits = c.escaped;
        run.GoldCount = c.gold;
        run.GameTime = c.time;
        // A best time of 0 means none yet, so 125 replaces it although it is larger. Otherwise the
        // lower time wins: 90 beats 100 and 125 does not. Gold and time are judged apart, so 200
        // gold in 90 seconds keeps the 300 and still sets the time.
        run.BestTimes = {0.0f, 0.0f, c.bestTime};
        EXPECT_EQ(StandInScenes::RecordEscapeBests(run), c.changed) << c.gold << " " << c.time;
        EXPECT_EQ(run.BestGolds, (std::vector<int>{0, 0, c.wantGold})) << c.gold;
        EXPECT_EQ(run.BestTimes, (std::vector<float>{0.0f, 0.0f, c.wantTime})) << c.time;
    }
}

TEST_F(StandInScenesTest, TheVictoryScreenOfAnEscapeKeepsItsBests) {
    GameData escaped = SampleRun(true);
    // Outweighs the 0 lives that SampleRun(true) gives: the status must speak of an escape, and
    // the 450 gold must replace the 300.
    escaped.PlayCredits = true;
    escaped.GoldCount = 450;
    Open(SCENE_VICTORY, escaped);
    EXPECT_NE(Status().find("you escaped the dungeon"), std::string::npos) << Status();
    // Read from the file, with no key pressed or button clicked, so opening the screen must be
    // enough to save the bests.
    const std::optional<GameData> saved = Handler().Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->BestGolds, (std::vector<int>{0, 0, 450}));
    EXPECT_FLOAT_EQ(saved->BestTimes[2], 125.0f);
    EXPECT_TRUE(saved->PlayCredits);
}

TEST_F(StandInScenesTest, WithNoSavedRunTheMenuStartsANewEasyRun) {
    Open(SCENE_HOME_MENU, std::nullopt);
    EXPECT_EQ(Status(), "No run is saved.");
    EXPECT_FALSE(ButtonNamed(StandInScenes::CONTINUE_BUTTON)->IsInteractable());
    // Return goes to New run because Continue run cannot be taken; the frames that act on the tap
    // are stepped inside GoldOfTheOpenedRun.
    engine().Inject().Tap(Key::Return);
    EXPECT_EQ(GoldOfTheOpenedRun(), 0);
    EXPECT_EQ(Handler().Load()->ExternalDifficulty, 1);
}

// Quitting a run with the two presses lands on the menu's panel, and its
// Continue run opens the run again.
TEST_F(StandInScenesTest, QuittingARunLeadsToTheMenuAndBack) {
    Open(SCENE_MAIN_GAME, SampleRun(false));
    engine().StepFrames(30);
    InputField* row = engine().ActiveScene().FindObjectOfType<InputField>();
    ASSERT_NE(row, nullptr);
    // Leaving takes two calls. The frames below switch the scene, so this pointer must not be used
    // after them.
    row->TryQuit();
    row->TryQuit();
    engine().StepFrames(2);
    ASSERT_EQ(Scenes::ActiveName(), SCENE_HOME_MENU);
    Button* cont = ButtonNamed(StandInScenes::CONTINUE_BUTTON);
    ASSERT_NE(cont, nullptr);
    EXPECT_TRUE(cont->IsInteractable());
    EXPECT_NE(Status().find("waits"), std::string::npos) << Status();
    engine().Inject().Tap(Key::Return);
    // The saved run's 77 gold shows that quitting kept its record and that Return took Continue
    // run.
    EXPECT_EQ(GoldOfTheOpenedRun(), 77);
}
