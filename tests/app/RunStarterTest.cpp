// Runs started from the command line write the saved-run record as the main
// menu's new game does, and a continue keeps only a run that can go on.
#include "app/RunStarter.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

using namespace lex;

namespace {

class RunStarterTest : public test::EngineTest {
protected:
    static void Write(const GameData& data) {
        const Config& config = Config::Current();
        FileDataHandler handler(Paths::PersistentDir(), config.GetString(DataPersistenceManager::FILE_NAME_SETTING),
                                config.GetBool(DataPersistenceManager::SCRAMBLED_SETTING));
        ASSERT_TRUE(handler.Save(data));
    }
    static GameData Saved() {
        const auto saved = RunStarter::ReadSavedRun();
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(GameData{});
    }
    // A run well under way, by a player with a name, bests and gems.
    static GameData RunUnderWay() {
        GameData d;
        d.IsEmptyGameFile = false;
        d.Username = "Ada";
        d.ExternalDifficulty = 3;
        d.InternalDifficulty = 6;
        d.Lives = 2;
        d.HallsCompleted = 17;
        d.GoldCount = 240;
        d.BestGolds = {50, 60, 70};
        d.BestTimes = {100.0f, 200.0f, 300.0f};
        d.EndGameRewards.assign(GameData::REWARD_COUNT, 0);
        d.EndGameRewards[0] = 2;  // earned
        d.EndGameRewards[1] = 1;  // seen, not earned
        return d;
    }
};

}  // namespace

TEST_F(RunStarterTest, ANewRunClearsTheRecordAndWritesTheChoice) {
    struct Case {
        RunStarter::Choice choice;
        int lucky;
        int lives;
    };
    const Case cases[] = {
        {{RunStarter::EASY, false}, 1, 3},
        {{RunStarter::MEDIUM, false}, 0, 3},
        {{RunStarter::HARD, true}, 0, 1},
        {{RunStarter::EASY, true}, 1, 1},
    };
    for (const Case& c : cases) {
        Write(RunUnderWay());
        RunStarter::StartNewRun(c.choice);
        const GameData d = Saved();
        SCOPED_TRACE(c.choice.difficulty * 10 + c.choice.hardcore);
        EXPECT_EQ(d.ExternalDifficulty, c.choice.difficulty);
        EXPECT_EQ(d.HardCore, c.choice.hardcore);
        EXPECT_EQ(d.LuckyCounter, c.lucky);
        EXPECT_EQ(d.Lives, c.lives);
        // The old run is gone; the file holds the new one ...
        EXPECT_FALSE(d.IsEmptyGameFile);
        EXPECT_EQ(d.HallsCompleted, 0);
        EXPECT_EQ(d.GoldCount, 0);
        EXPECT_EQ(d.InternalDifficulty, 1);
        // ... what outlasts runs is kept, and only earned gems stay.
        EXPECT_EQ(d.Username, "Ada");
        EXPECT_EQ(d.BestGolds, (std::vector<int>{50, 60, 70}));
        EXPECT_EQ(d.BestTimes, (std::vector<float>{100.0f, 200.0f, 300.0f}));
        EXPECT_EQ(d.EndGameRewards[0], 2);
        EXPECT_EQ(d.EndGameRewards[1], 0);
    }
}

TEST_F(RunStarterTest, AContinueKeepsOnlyARunThatCanGoOn) {
    GameData finished = RunUnderWay();
    finished.LoadToVictoryScreen = true;
    GameData neverPlayed = RunUnderWay();
    neverPlayed.IsEmptyGameFile = true;
    struct Case {
        const char* name;
        std::optional<GameData> saved;
        bool goesOn;
    };
    const Case cases[] = {
        {"running", RunUnderWay(), true},
        {"finished", finished, false},
        {"empty", neverPlayed, false},
        {"no file", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Paths::PersistentDir() / Config::Current().GetString(
                                                                 DataPersistenceManager::FILE_NAME_SETTING));
        if (c.saved) Write(*c.saved);
        EXPECT_EQ(RunStarter::ContinueOrStartNew(), c.goesOn);
        const GameData d = Saved();
        if (c.goesOn) {
            EXPECT_EQ(d, *c.saved);
            continue;
        }
        EXPECT_EQ(d.ExternalDifficulty, RunStarter::EASY);
        EXPECT_EQ(d.LuckyCounter, 1);
        EXPECT_FALSE(d.HardCore);
        EXPECT_EQ(d.HallsCompleted, 0);
        EXPECT_FALSE(d.LoadToVictoryScreen);
        EXPECT_EQ(d.Username, c.saved ? "Ada" : "");
    }
}

// A developer's start with curses: the meter's marks and each curse's rounds
// owed are in the new run's record.
TEST_F(RunStarterTest, ANewRunWithCursesWritesTheMeterAndTheirRounds) {
    Write(RunUnderWay());
    RunStarter::StartNewRun({RunStarter::HARD, false}, {5, 0, 3, 0, 0, 0, 2});
    const GameData d = Saved();
    EXPECT_EQ(d.CurseMeterLevel, 5);
    EXPECT_EQ(d.CurseSimple, (std::vector<int>{0, 3, 0, 0, 0, 2}));
    RunStarter::StartNewRun({RunStarter::HARD, false});
    EXPECT_EQ(Saved().CurseMeterLevel, 0);
    EXPECT_TRUE(Saved().CurseSimple.empty());
}

// A new run is in the file whole as soon as it is made: a quit or a crash
// before its first own save still continues it, with its choices.
TEST_F(RunStarterTest, ANewRunEndedBeforeItsFirstSaveIsContinuedWithItsChoices) {
    const RunStarter::Choice choices[] = {
        {RunStarter::HARD, true}, {RunStarter::HARD, false}, {RunStarter::MEDIUM, true}, {RunStarter::EASY, false}};
    for (const RunStarter::Choice& choice : choices) {
        SCOPED_TRACE(choice.difficulty * 10 + choice.hardcore);
        Write(RunUnderWay());
        RunStarter::StartNewRun(choice);
        EXPECT_TRUE(RunStarter::ContinueOrStartNew());
        const GameData d = Saved();
        EXPECT_EQ(d.ExternalDifficulty, choice.difficulty);
        EXPECT_EQ(d.HardCore, choice.hardcore);
        EXPECT_EQ(d.Lives, choice.hardcore ? 1 : 3);
        EXPECT_EQ(d.HallsCompleted, 0);
    }
}
