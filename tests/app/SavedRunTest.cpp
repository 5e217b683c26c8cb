// A saved run opened in the run's scene, headless: what the player sees
// matches the file, a round whose big word cannot be found reloads the
// scene, which opens the same saved run again, and a word list that cannot be
// used is shown instead.
#include "app/GameApp.h"
#include "app/templates/GaugePictures.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/TableMover.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Config.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "powers/CurseHighStakes.h"
#include "powers/CurseManager.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "presentation/CurseMeterMarks.h"
#include "presentation/MusicController.h"
#include "round/GameManager.h"
#include "round/RoundRules.h"
#include "tests/core/LogLines.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

using namespace lex;

namespace {

class SavedRunTest : public ::testing::Test {
protected:
    // The run's scene on this data folder, with the record in the player's folder.
    // The game is started the way a player continues: the record lies in the
    // player's folder before the game starts.
    void Open(const GameData& record, const std::filesystem::path& dataDir = LEX_TEST_DATA_DIR) {
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        const std::filesystem::path save = _temp.Path() / "save";
        {
            EngineOptions options;  // only for the file's name and form in the game's settings
            options.headless = true;
            options.saveDir = save;
            options.dataDir = dataDir;
            Engine writer(options);
            const Config& config = Config::Current();
            ASSERT_TRUE(FileDataHandler(save, config.GetString(DataPersistenceManager::FILE_NAME_SETTING),
                                        config.GetBool(DataPersistenceManager::SCRAMBLED_SETTING))
                            .Save(record));
        }
        LaunchOptions launch;
        launch.headless = true;
        launch.scene = "MainGame";
        launch.seed = 13;
        launch.saveDir = save.string();
        launch.dataDir = dataDir.string();
        test::LogLines log;
        _app = std::make_unique<GameApp>(launch);
        ASSERT_EQ(log.Count("Continuing the saved run"), 1);
    }
    Engine& engine() { return _app->GetEngine(); }
    GameManager* Director() { return engine().ActiveScene().FindObjectOfType<GameManager>(); }
    // Steps frame by frame until done() holds or the game time runs out.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (long frame = 0; frame < static_cast<long>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            engine().Frame();
        }
        return done();
    }
    const ImagePtr& HeartPicture(int i) {
        GameObject* heart = engine().ActiveScene().Find("Heart" + std::to_string(i));
        static const ImagePtr none;
        return heart && heart->GetComponent<UiImage>() ? heart->GetComponent<UiImage>()->picture : none;
    }

    // A run some way in: two hearts left, gold, a Medium run at level 7.
    static GameData RunUnderWay() {
        GameData run;
        run.IsEmptyGameFile = false;
        run.PlayIntro = false;
        run.Lives = 2;
        run.GoldCount = 1234;
        run.ExternalDifficulty = 2;
        run.InternalDifficulty = 7;
        run.HallsCompleted = 9;
        run.DungeonMoveIndex = 11;
        run.MaxBuildIndex = 5;  // halls enough for the desk's cell
        return run;
    }

    test::TempDir _temp;
    std::unique_ptr<GameApp> _app;
};

}  // namespace

TEST_F(SavedRunTest, AContinuedRunShowsTheHeartsGoldLevelAndDifficultyOfItsFile) {
    const GameData saved = RunUnderWay();
    Open(saved);
    ASSERT_TRUE(StepUntil([&] { return Director() && Director()->RoundInPlay(); }, 30.0f));
    GameManager& run = *Director();

    // Two full hearts and one lost, and the gold counter.
    EXPECT_EQ(HeartPicture(0), GaugePictures::HeartFilled());
    EXPECT_EQ(HeartPicture(1), GaugePictures::HeartFilled());
    EXPECT_EQ(HeartPicture(2), GaugePictures::HeartEmpty());
    EXPECT_EQ(run.GetLives(), 2);
    GameObject* gold = engine().ActiveScene().Find("GoldCount");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->GetComponent<UiText>()->text, "1,234");

    // The level and difficulty the round is played at.
    EXPECT_EQ(run.ExternalDifficulty, 2);
    EXPECT_EQ(run.InternalDifficulty, 7);
    EXPECT_EQ(run.GetHallsComplete(), 9);
    EXPECT_FALSE(run.GetHardCoreStatus());
    EXPECT_FLOAT_EQ(run.Difficulty().BaseDestabilization(), RoundRules::BaseDestabilization(7));
    const auto sizes = RoundRules::WordSizeWindow(2, 7);
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), static_cast<int>(run.BigWord().size())), sizes.end())
        << run.BigWord() << " is no word size of Medium at level 7";
    auto* dungeon = engine().ActiveScene().FindObjectOfType<DungeonBuilder>();
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(dungeon->Plan().HallLengthPossibilities(), (std::array<int, 5>{2, 2, 3, 3, 4}));  // Medium's
    EXPECT_EQ(dungeon->InternalDifficulty(), 7);
    auto* music = engine().ActiveScene().FindObjectOfType<MusicController>();
    ASSERT_NE(music, nullptr);
    const auto& pieces = MusicController::MusicCandidates(7);
    EXPECT_NE(std::find(pieces.begin(), pieces.end(), music->ChosenPiece()), pieces.end());
    EXPECT_EQ(engine().ActiveScene().FindObjectOfType<TableMover>()->MoveIndex(), 11);
}

// Quit in the middle of two curses with the meter half full: the continued
// run strikes them on from where they were, shows the same marks and the
// screen effect of the rounds still owed, and lifts them in their time.
TEST_F(SavedRunTest, AContinuedRunStrikesOnWithTheCursesOfItsFile) {
    GameData saved = RunUnderWay();
    saved.CurseSimple = {0, 0, 2, 0, 0, 1};  // high stakes twice more, timeless once more
    saved.CurseMeterLevel = 4;
    Open(saved);
    ASSERT_TRUE(StepUntil([&] { return Director() && Director()->RoundInPlay(); }, 30.0f));
    Scene& scene = engine().ActiveScene();
    CurseManager* curses = scene.FindObjectOfType<CurseManager>();
    ASSERT_NE(curses, nullptr);
    EXPECT_EQ(curses->GetCurseMeter(), 4);
    EXPECT_EQ(scene.FindObjectOfType<CurseMeterMarks>()->MarkIndex(), 4);
    EXPECT_TRUE(scene.FindObjectOfType<CurseHighStakes>()->ReadyToKill);
    EXPECT_TRUE(Director()->_fasterCountDown);
    EXPECT_NEAR(Director()->Countdown(), 0.8f * Director()->StartingCountdown(), 0.5f);
    const auto shown = [&scene](const char* icon) {
        const GameObject* o = scene.Find(icon, true);
        return o && o->ActiveInHierarchy();
    };
    EXPECT_TRUE(shown("CurseIcon2"));
    EXPECT_TRUE(shown("CurseIcon5"));
    EXPECT_FALSE(shown("CurseIcon0"));
    // The intensity of the rounds the file owed (3); the strikes leave it until the round ends.
    EXPECT_NEAR(curses->Intensity(), std::sqrt(0.24f), 1e-5f);
    GameData now;
    curses->SaveData(now);
    EXPECT_EQ(now.CurseSimple, (std::vector<int>{0, 0, 1, 0, 0, 0}));
}

// The buffs come back in their kinds' order, on the desk and lit in the
// panel, and act at the continued run's first round; the sixth is not owned,
// so no wealth coin.
TEST_F(SavedRunTest, AContinuedRunBringsBackItsPermanentBuffsAndTheyActAtItsFirstRound) {
    GameData saved = RunUnderWay();
    saved.PermaBuffArray = {false, true, false, true, true, false, false, false};  // first, scale, lantern
    Open(saved);
    ASSERT_TRUE(StepUntil([&] { return Director() && Director()->RoundInPlay(); }, 30.0f));
    Scene& scene = engine().ActiveScene();
    LootManager* loot = scene.FindObjectOfType<LootManager>();
    ASSERT_NE(loot, nullptr);
    ASSERT_EQ(loot->BuffStack.size(), 3u);
    const PermaBuffType order[] = {PermaBuffType::SuperFirst, PermaBuffType::SuperScale, PermaBuffType::SuperLantern};
    for (std::size_t i = 0; i < 3; ++i) {
        PermaBuffBehavior& buff = *loot->BuffStack[i];
        EXPECT_EQ(buff.BuffType, order[i]) << i;
        EXPECT_EQ(buff.RoundsActivated(), 1) << i;
        EXPECT_TRUE(loot->IconLit(LootManager::BuffIcon(order[i]))) << i;
        // On the desk, where the buffs stand.
        const Transform* parent = buff.transform().Parent();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->gameObject().Name(), "PermaBuffSpawn") << i;
    }
    EXPECT_EQ(loot->BuffStack[0]->Shows(), 1);  // the first letters shown
    EXPECT_EQ(loot->BuffStack[1]->Shows(), 1);  // the goal lowered
    EXPECT_EQ(loot->BuffStack[2]->Shows(), 0);  // armed without a show
    EXPECT_TRUE(Director()->IsSuperLanternArmed());
    EXPECT_FALSE(loot->GotAllPermabuffs);
    EXPECT_FALSE(loot->SkillCoinShown(2));
    GameData again;
    loot->SaveData(again);
    EXPECT_EQ(again.PermaBuffArray, saved.PermaBuffArray);
}

// Word lists from which no big word has enough words in it: the search never
// ends, so the round start gives up and opens the scene again.
TEST_F(SavedRunTest, ARoundWhoseBigWordIsNeverFoundReloadsTheSceneOnTheSameRun) {
    const std::filesystem::path data = _temp.Path() / "data";
    std::filesystem::copy(LEX_TEST_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const std::pair<const char*, const char*> lists[] = {
        {"3L_EZ.txt", "cat\n"}, {"4L_EZ.txt", "bird\n"}, {"5L_EZ.txt", "fjord\n"},
        {"6L_EZ.txt", "zephyr\n"}, {"7L.txt", "mulched\n"},
    };
    for (const auto& [name, words] : lists) std::ofstream(data / "Words" / name, std::ios::trunc) << words;
    test::LogLines log;
    const GameData saved = RunUnderWay();
    Open(saved, data);
    ASSERT_TRUE(StepUntil([&] { return Director() != nullptr; }, 1.0f));
    const Ref<GameManager> first(Director());

    ASSERT_TRUE(StepUntil([&] { return !first && Director(); }, 10.0f)) << "the scene was not opened again";
    EXPECT_EQ(log.Count("It took too long, restarting..."), 1);
    EXPECT_GT(log.Count("Still waiting to find a word..."), GameManager::WORD_WAIT_FRAMES);
    EXPECT_EQ(engine().ActiveScene().Name(), "MainGame");
    EXPECT_EQ(log.Count("More than one Data Manager"), 0);
    // The new scene plays the saved run again.
    engine().StepFrames(3);
    GameManager* again = Director();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetLives(), saved.Lives);
    EXPECT_EQ(again->GetHallsComplete(), saved.HallsCompleted);
    EXPECT_EQ(again->InternalDifficulty, saved.InternalDifficulty);
    EXPECT_EQ(again->GoldCount(), saved.GoldCount);
    EXPECT_FALSE(again->RoundInPlay());
}

// A list that cannot be used at all: no word will ever come, so instead of
// reloading the scene again and again the round start says which file is at
// fault, on the screen and once in the log.
TEST_F(SavedRunTest, AnUnusableWordListIsShownOnTheScreenInsteadOfReloading) {
    const std::pair<const char*, const char*> spoilt[] = {{"missing", nullptr}, {"empty", ""}, {"bad lines only", "c4t\nx\n"}};
    for (const auto& [name, text] : spoilt) {
        SCOPED_TRACE(name);
        const std::filesystem::path data = _temp.Path() / "data";
        std::filesystem::remove_all(data);
        std::filesystem::copy(LEX_TEST_DATA_DIR, data, std::filesystem::copy_options::recursive);
        std::filesystem::remove(data / "Words" / "4L_EZ.txt");
        if (text) std::ofstream(data / "Words" / "4L_EZ.txt") << text;
        test::LogLines log;
        Open(RunUnderWay(), data);
        ASSERT_TRUE(StepUntil([&] { return engine().ActiveScene().Find("WordListNotice") != nullptr; }, 10.0f));
        const Ref<GameManager> director(Director());
        engine().StepFrames(200);
        EXPECT_TRUE(director) << "the scene was opened again";
        EXPECT_EQ(log.Count("It took too long, restarting..."), 0);
        EXPECT_EQ(log.Count("Still waiting to find a word..."), 0);
        EXPECT_EQ(log.Count("No round can start: " + data.string() + "/Words/4L_EZ.txt: "), 1);
        GameObject* message = engine().ActiveScene().Find("Message");
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->GetComponent<UiText>()->text.find("Words/4L_EZ.txt"), std::string::npos);
        _app.reset();
    }
}
