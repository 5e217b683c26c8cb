// The runes in the run's scene, used as a player uses them (number keys and
// the pointer) during a real round: what each shows on the board, the
// lantern, the hearts, the scale and the next round, and that a round's end
// lights a stopped lantern again.
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "dungeon/ContinueButton.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "engine/core/Log.h"
#include "powers/BoardLetter.h"
#include "powers/CurseManager.h"
#include "powers/HeartBehavior.h"
#include "powers/LanternBehavior.h"
#include "powers/RuneManager.h"
#include "powers/ScaleBehavior.h"
#include "presentation/FlameSprite.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lex {
namespace {

using Name = Rune::RuneName;

// Each test calls Open, then waits with StepToPlay, and only then uses a rune. The order matters
// because the lookups below dereference what they find, so the run's scene must already hold those
// objects.
class RuneEffectsSceneTest : public ::testing::Test {
protected:
    // The data home and the save folder both lie in the test's own temporary folder, set before
    // the app is built, so a run starts with no record left by another test. The fixed seed makes
    // the random choices repeatable.
    void Open(int difficulty) {
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        Log::SetConsoleLevel(LogLevel::Error);
        LaunchOptions launch;
        launch.headless = true;
        launch.newRun = true;
        launch.difficulty = difficulty;
        launch.seed = 5;
        launch.saveDir = (_temp.Path() / "save").string();
        launch.dataDir = LEX_TEST_DATA_DIR;
        app = std::make_unique<GameApp>(launch);
    }
    // The app is destroyed while the temporary folder object it was given still exists.
    void TearDown() override { app.reset(); }

    Engine& engine() { return app->GetEngine(); }
    Scene& scene() { return engine().ActiveScene(); }
    GameManager& Director() { return *scene().FindObjectOfType<GameManager>(); }
    HiddenWordManager& Board() { return *scene().FindObjectOfType<HiddenWordManager>(); }
    RuneManager& Runes() { return *scene().FindObjectOfType<RuneManager>(); }

    // Seconds are counted as 60 frames each, so 90 seconds allow 5400 frames. The condition is
    // tested before each frame and once more after the last; if it already holds, no frame runs.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (long i = 0, frames = static_cast<long>(seconds * 60.0f); i < frames && !done(); ++i) engine().Frame();
        return done();
    }
    bool StepToPlay() {
        // The manager is looked up first because Director() would dereference null while the scene
        // has none.
        return StepUntil([this] { return scene().FindObjectOfType<GameManager>() && Director().RoundInPlay(); }, 90.0f);
    }
    // The rune as drops would leave it, then its number key.
    Rune& Use(Name name, int level) {
        // The level is written straight into the field, not gained by an upgrade, so the effect
        // strength has to be refreshed by hand before the key is pressed.
        Rune& rune = *Runes().Find(name);
        rune.RuneUnlocked = true;
        rune.RuneLevel = level;
        rune.UpdateRuneEffectStrength();
        Press(rune);
        return rune;
    }
    void Press(const Rune& rune) {
        // Index 0 gives key 1 and index 2 gives key 3. This relies on the digit keys being
        // consecutive in the enum.
        engine().Inject().Tap(static_cast<Key>(static_cast<int>(Key::Alpha1) + Runes().IndexOf(rune)));
        engine().StepFrames(3);
    }
    void Click(const Vec3& world) {
        const Vec3 at = Camera::Main()->WorldToScreenPoint(world);
        // The input is queued with a pause between move and press; the frames stepped below play
        // it out.
        engine().Inject().MoveMouse(Vec2(at.x, at.y)).Wait(4).MouseDown().MouseUp();
        engine().StepFrames(8);
    }
    int ShownLetters() {
        int shown = 0;
        for (HiddenWord* w : Board().GetAllHiddenWords()) {
            for (BoardLetter* l : w->BoardLetters()) shown += l->IsRevealed ? 1 : 0;
        }
        return shown;
    }
    // The lantern's own flame (the candles and torches burn on).
    FlameSprite& Flame() {
        return *scene().FindObjectOfType<LanternBehavior>(true)->gameObject().GetComponentsInChildren<FlameSprite>(true).front();
    }

    test::TempDir _temp;
    std::unique_ptr<GameApp> app;
};

TEST_F(RuneEffectsSceneTest, TheRevealRunesShowLettersOnTheBoard) {
    Open(1);
    ASSERT_TRUE(StepToPlay());
    const int before = ShownLetters();
    Use(Name::RevealFirst, 1);
    HiddenWord* pick = nullptr;
    // There is no break, so the last word whose first letter is still hidden is taken. A word
    // already showing it could not raise the count by one.
    for (HiddenWord* w : Board().GetAllHiddenWords()) {
        if (!w->BoardLetters()[0]->IsRevealed) pick = w;
    }
    ASSERT_NE(pick, nullptr);
    Click(pick->transform().Position());
    EXPECT_TRUE(pick->BoardLetters()[0]->IsRevealed);
    EXPECT_EQ(ShownLetters(), before + 1);

    engine().StepSeconds(1.0f);
    Rune& reveal = Use(Name::RevealRandom, 2);  // 9 letters
    engine().StepSeconds(2.0f);
    // One letter came from the click and nine from this rune: 1 + 9 = 10. The count is exact, so
    // the nine must all have been hidden letters.
    EXPECT_EQ(ShownLetters(), before + 10);
    EXPECT_EQ(reveal.RuneLevel, 1);
}

// The stopped countdown burns the lantern blue and still; a round that ends
// meanwhile lights it again (the stop's own end never comes then).
TEST_F(RuneEffectsSceneTest, StoppedTimeFreezesTheLanternBlueUntilTheRoundEnds) {
    Open(1);
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = Director();
    Use(Name::ExtendTime, 1);  // 21 seconds
    ASSERT_TRUE(gm.TimeStopped);
    EXPECT_TRUE(Flame().IsPaused());
    const float left = gm.Countdown();
    engine().StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(gm.Countdown(), left);
    // About 16 of the 21 seconds are still left here, so the stop cannot have run out by itself
    // when the flame is checked a second later.
    gm.EndRound();
    engine().StepSeconds(1.0f);
    EXPECT_FALSE(gm.TimeStopped);
    EXPECT_FALSE(Flame().IsPaused());
    EXPECT_FALSE(Runes().Find(Name::ExtendTime)->AuraOn());
}

TEST_F(RuneEffectsSceneTest, TheExtraLifeRuneFillsAHeartAgain) {
    Open(1);
    ASSERT_TRUE(StepToPlay());
    const HeartBehavior& hearts = *scene().FindObjectOfType<HeartBehavior>(true);
    Director().LoseLife();
    // Read with no frame stepped since the loss, so the hearts must follow the life count at once.
    ASSERT_EQ(hearts.FullHearts(), 2);
    Use(Name::ExtraLife, 1);
    EXPECT_EQ(Director().GetLives(), 3);
    EXPECT_EQ(hearts.FullHearts(), 3);
}

TEST_F(RuneEffectsSceneTest, TheReduceGoalRuneMovesTheScalesGoalMarkDown) {
    Open(1);
    ASSERT_TRUE(StepToPlay());
    const ScaleBehavior& scale = *scene().FindObjectOfType<ScaleBehavior>(true);
    const float goal = Director().GetCurrentGoalThreshold();
    const float mark = scale.GoalTarget();
    Use(Name::ReduceGoal, 4);  // 10 points
    // The goal falls by 10 but not below 20: 45 would become 35, and 25 would become 20.
    EXPECT_FLOAT_EQ(Director().GetCurrentGoalThreshold(), std::max(goal - 10.0f, 20.0f));
    EXPECT_NE(scale.GoalTarget(), mark);
}

TEST_F(RuneEffectsSceneTest, TheCurseBreakerClearsTheMeterAndTheCursedWords) {
    Open(1);
    ASSERT_TRUE(StepToPlay());
    std::vector<HiddenWord*> words = Board().GetAllHiddenWords();
    // Two cursed words need two of the three iterations left after the meter's mark, so one is
    // spare.
    ASSERT_GE(words.size(), 2u);
    words[0]->MakeCursedWord(true);
    words[1]->MakeCursedWord(true);
    CurseManager& curses = *scene().FindObjectOfType<CurseManager>(true);
    curses.FillCurseMeter();
    Use(Name::CurseBreak, 1);  // 4 iterations: one mark, three for the words
    engine().StepSeconds(1.0f);
    EXPECT_EQ(curses.GetCurseMeter(), 0);
    EXPECT_EQ(Board().GetNumberCurseWords(), 0);
}

// With a charge the easy arrow rises beside the continue arrow; taking it,
// the next round's big word is a letter shorter.
TEST_F(RuneEffectsSceneTest, TheEasyArrowRisesAndTheNextBigWordIsALetterShorter) {
    Open(3);
    ASSERT_TRUE(StepToPlay());
    GameManager& gm = Director();
    Rune& easy = *Runes().Find(Name::ReduceDiff);
    easy.RuneUnlocked = true;
    // The rune gets its charge but its key is not pressed: taking the arrow is what spends it, as
    // the level of 0 at the end shows.
    easy.UpgradeRuneRandomly(true);
    gm.DebugKillLantern();
    ContinueButton* arrow = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (ContinueButton* a : scene().FindObjectsOfType<ContinueButton>()) {
            if (a->IsEasyArrow() && a->IsRaised()) arrow = a;
        }
        return arrow != nullptr;
    }, 60.0f));
    // Read before the click, since taking the easy arrow changes the coming word. With 7 letters
    // coming, the round must open with 6.
    const std::size_t coming = gm.NextBigWord().size();
    ASSERT_GE(coming, 5u);
    engine().StepSeconds(1.0f);
    Click(arrow->ClickPoint());
    // This waits for the next round only because the last one is over; with a round still in play
    // it would return at once.
    ASSERT_TRUE(StepToPlay());
    EXPECT_EQ(gm.BigWord().size(), coming - 1);
    EXPECT_EQ(easy.RuneLevel, 0);
}

}  // namespace
}  // namespace lex
