// The run director in the run's scene, stepped headless: a round is dealt,
// a round where every word is found ends at once, a round that runs out of
// time costs a heart (a guess left typed costs nothing more), and the last
// heart leads to the board of DEAD and on to the victory screen.
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "app/StandInScenes.h"
#include "dungeon/ContinueButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GameData.h"
#include "powers/CurseManager.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"
#include "round/KeyTile.h"
#include "round/RoundRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace lex {
namespace {

class RunDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexidelve-run-XXXXXX").string();
        _dir = ::mkdtemp(pattern.data());
        Log::SetConsoleLevel(LogLevel::Error);
        LaunchOptions launch;
        launch.headless = true;
        launch.scene = SCENE_MAIN_GAME;
        launch.seed = 5;
        launch.saveDir = _dir.string();
        app = std::make_unique<GameApp>(launch);
    }
    void TearDown() override {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    Engine& engine() { return app->GetEngine(); }
    GameManager* Director() { return engine().ActiveScene().FindObjectOfType<GameManager>(); }
    HiddenWordManager* Board() { return engine().ActiveScene().FindObjectOfType<HiddenWordManager>(); }
    InputField* Row() { return engine().ActiveScene().FindObjectOfType<InputField>(); }

    // Steps frames until done() or the budget of simulated seconds runs out.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const long frames = static_cast<long>(seconds * 60.0f);
        for (long i = 0; i < frames; ++i) {
            if (done()) return true;
            engine().Frame();
        }
        return done();
    }
    bool StepToPlay() {
        return StepUntil([this] { return Director() && Director()->RoundInPlay(); }, 60.0f);
    }

    // Types the word, lets the time run out, and once the round end has revealed
    // the word presses Return; then plays on until the arrow rises or the run ends.
    void ReturnAfterTheRoundEndRevealed(HiddenWord& word) {
        GameManager& gm = *Director();
        const Ref<HiddenWord> typed(&word);
        engine().Inject().Type(word.GetMyWord());
        ASSERT_TRUE(StepUntil([&] { return Row()->Submission() == typed->GetMyWord(); }, 2.0f));
        gm.DebugKillLantern();
        ASSERT_TRUE(StepUntil([&] { return typed && typed->IsRevealed && Board()->WordsBeingRevealed == 0; }, 30.0f));
        engine().Inject().Tap(Key::Return);
        ContinueButton* arrow = nullptr;
        for (ContinueButton* b : engine().ActiveScene().FindObjectsOfType<ContinueButton>()) {
            if (!b->IsEasyArrow()) arrow = b;
        }
        ASSERT_NE(arrow, nullptr);
        StepUntil([&] { return gm.PlayerIsDead || arrow->IsRaised(); }, 30.0f);
    }

    std::unique_ptr<GameApp> app;

private:
    std::filesystem::path _dir;
};

TEST_F(RunDirectorTest, ARoundIsDealtAfterTheOpening) {
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    const std::string word = gm.BigWord();
    EXPECT_EQ(word.size(), 4u);  // Easy, level 1
    EXPECT_GT(Board()->GetNumberValidWords(), 0);
    EXPECT_FALSE(Row()->IgnoreInput);
    EXPECT_EQ(Row()->CharacterTiles().size(), word.size());
    const RoundRules::RoundTime time = RoundRules::RoundCountdown(4, Board()->GetNumberValidWords(), 1, 1, 0, false);
    EXPECT_FLOAT_EQ(gm.StartingCountdown(), time.starting);
    EXPECT_FLOAT_EQ(gm.GetCurrentGoalThreshold(), RoundRules::DefaultGoalTable()[1]);
    EXPECT_EQ(gm.Difficulty().LootThreshold(), 2150);
    const float before = gm.Countdown();
    engine().StepSeconds(1.0f);
    EXPECT_NEAR(gm.Countdown(), before - 1.0f, 0.05f);
    EXPECT_FALSE(gm.DeterminingNextBigWord());  // the next round's word is ready long before
    EXPECT_FALSE(gm.NextBigWord().empty());
}

TEST_F(RunDirectorTest, FindingEveryWordEndsTheRoundOnTheNextFrame) {
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    for (HiddenWord* w : Board()->GetAllHiddenWords()) Board()->SubmitWord(w->GetMyWord());
    ASSERT_TRUE(StepUntil([&] { return gm.PlayerRevealedAll(); }, 30.0f));
    EXPECT_EQ(gm.GetHallsComplete(), 0);
    EXPECT_EQ(gm.LevelStatusThisIndex(), 2);  // every word found
    const float left = gm.Countdown();
    engine().Frame();
    EXPECT_EQ(gm.GetHallsComplete(), 1);
    EXPECT_TRUE(gm.RoundOver);
    EXPECT_GT(left, 0.0f);
    EXPECT_TRUE(gm.PlayerSafe);
    // The arrow rises once the gold is banked; pressing it deals the next round.
    // (The event cells ahead have arrows of their own.)
    ContinueButton* arrow = nullptr;
    for (ContinueButton* b : engine().ActiveScene().FindObjectsOfType<ContinueButton>()) {
        if (!b->IsEasyArrow() && !b->IsEventButton()) arrow = b;
    }
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(StepUntil([&] { return arrow->IsRaised() && !arrow->DisableInteract; }, 30.0f));
    EXPECT_EQ(gm.GetLives(), 3);
    EXPECT_GT(gm.GoldCount(), 0);
    arrow->Interact();
    EXPECT_EQ(gm.Record().run.VictoryCellDirections.size(), 1u);  // the cell left is recorded
    ASSERT_TRUE(StepToPlay());
    EXPECT_EQ(gm.GetHallsComplete(), 1);
}

TEST_F(RunDirectorTest, ARoundOutOfTimeCostsAHeartAndStillBanksTheGold) {
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    gm.IncreaseGoal(100);  // out of reach: 90 %
    std::vector<HiddenWord*> words = Board()->GetAllHiddenWords();
    ASSERT_GE(words.size(), 2u);
    Board()->SubmitWord(words.back()->GetMyWord());  // the shortest, placed last
    ASSERT_TRUE(StepUntil([&] { return gm.GoldCount() > 0; }, 5.0f));
    EXPECT_FALSE(gm.PlayerSafe);
    gm.DebugKillLantern();
    ASSERT_TRUE(StepUntil([&] { return gm.RoundOver; }, 5.0f));
    ASSERT_TRUE(StepUntil([&] { return gm.GetLives() == 2; }, 60.0f));
    LootManager* loot = engine().ActiveScene().FindObjectOfType<LootManager>();
    ASSERT_NE(loot, nullptr);
    ASSERT_TRUE(StepUntil([&] { return loot->ShownGold() == gm.GoldCount(); }, 20.0f));
    EXPECT_EQ(gm.LootThisIndex(), (std::vector<int>{18}));
    EXPECT_FALSE(gm.PlayerIsDead);
}

TEST_F(RunDirectorTest, ADeathWordTypedButNotSentCostsOneLifeWhenTheTimeRunsOut) {
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    Board()->AssignDeathWord();
    ASSERT_TRUE(Board()->DeathWord);
    ReturnAfterTheRoundEndRevealed(*Board()->DeathWord);
    EXPECT_EQ(gm.GetLives(), 1);  // the death word's life and the missed goal's, no more
    EXPECT_FALSE(gm.PlayerIsDead);
}

TEST_F(RunDirectorTest, ACursedWordTypedButNotSentFillsTheCurseMeterOnce) {
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    HiddenWord* word = Board()->GetAllHiddenWords().front();
    word->MakeCursedWord(true);
    ReturnAfterTheRoundEndRevealed(*word);
    CurseManager* curses = engine().ActiveScene().FindObjectOfType<CurseManager>();
    ASSERT_NE(curses, nullptr);
    EXPECT_EQ(curses->Fills(), 1);
    EXPECT_EQ(gm.GetLives(), 2);
}

TEST_F(RunDirectorTest, TheLastHeartLeadsToTheBoardOfDeadAndTheVictoryScreen) {
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    gm.LoseLife();
    gm.LoseLife();
    ASSERT_EQ(gm.GetLives(), 1);
    gm.DebugKillLantern();
    ASSERT_TRUE(StepUntil([&] { return gm.PlayerIsDead; }, 60.0f));
    EXPECT_FALSE(gm.IsGameTimerRunning());
    // The run was written as finished before the last board is built.
    FileDataHandler handler(Paths::PersistentDir(), Config::Current().GetString("save.fileName"),
                            Config::Current().GetBool("save.scrambled"));
    std::optional<GameData> saved = handler.Load();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->LoadToVictoryScreen);
    EXPECT_EQ(saved->Lives, 0);

    ASSERT_TRUE(StepUntil([&] { return gm.OnDeadBoard(); }, 30.0f));
    EXPECT_EQ(gm.BigWord(), "DEAD");
    for (HiddenWord* w : Board()->GetAllHiddenWords()) EXPECT_EQ(w->GetMyWord().size(), 4u);
    const std::string word = Board()->GetAllHiddenWords().front()->GetMyWord();
    engine().Inject().Type(word + "\n");
    ASSERT_TRUE(StepUntil([&] { return Scenes::ActiveName() == SCENE_VICTORY; }, 30.0f));
    // The victory screen's stand-in says how the run ended, and offers a new one.
    engine().Frame();
    GameObject* status = engine().ActiveScene().Find(StandInScenes::STATUS_TEXT);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->GetComponent<UiText>()->text.find("the dungeon took your last life"), std::string::npos);
    GameObject* newRun = engine().ActiveScene().Find(StandInScenes::NEW_RUN_BUTTON);
    ASSERT_NE(newRun, nullptr);
    EXPECT_TRUE(newRun->GetComponent<Button>()->IsInteractable());
}

// The super lantern, armed by the round's start, fires once when the fuel
// falls below 26 %: the countdown grows by half its start, the buff shows,
// and it is disarmed for the rest of the round.
TEST_F(RunDirectorTest, TheSuperLanternRefillsTheLanternOnceARound) {
    engine().Frame();
    LootManager* loot = engine().ActiveScene().FindObjectOfType<LootManager>();
    ASSERT_NE(loot, nullptr);
    loot->DropPermaBuff(PermaBuffType::SuperLantern);
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = *Director();
    PermaBuffBehavior& buff = *loot->BuffStack.front();
    ASSERT_TRUE(gm.IsSuperLanternArmed());
    const float start = gm.StartingCountdown();
    ASSERT_GT(start, 2.0f / 0.26f);  // two seconds left lie below the mark
    // Still above the mark: nothing.
    StepUntil([&] { return false; }, 0.5f);
    EXPECT_EQ(buff.Effects(), 0);
    gm.DebugKillLantern();  // two seconds left
    engine().Frame();
    EXPECT_EQ(buff.Effects(), 1);
    EXPECT_NEAR(gm.Countdown(), 2.0f + 0.5f * start, 0.1f);
    EXPECT_FALSE(gm.IsSuperLanternArmed());
    gm.DebugKillLantern();
    engine().Frame();
    EXPECT_EQ(buff.Effects(), 1) << "once a round";
    EXPECT_LT(gm.Countdown(), 2.0f);
}

TEST_F(RunDirectorTest, ALongWaitOnAnotherPieceSaysWhatItWaitsOn) {
    std::vector<std::string> lines;
    const auto subscription = Log::Subscribe([&](LogLevel, const std::string& line) { lines.push_back(line); });
    engine().Frame();
    LootManager* loot = engine().ActiveScene().FindObjectOfType<LootManager>();
    ASSERT_NE(loot, nullptr);
    loot->DropPermaBuff(PermaBuffType::SuperLantern);  // it only arms, and leaves its busy flag alone
    PermaBuffBehavior* buff = loot->BuffStack.front().Get();
    buff->IsBusy = true;  // a buff that never finishes
    engine().StepSeconds(45.0f);
    EXPECT_FALSE(Director()->RoundInPlay());
    const auto said = [&] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("LootManager.IsBusy") != std::string::npos; });
    };
    EXPECT_EQ(said(), 1);  // once, not every frame
    buff->IsBusy = false;
    EXPECT_TRUE(StepToPlay());
}

}  // namespace
}  // namespace lex
