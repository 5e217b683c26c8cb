// A saved run whose numbers are of the right type but beyond anything a run
// reaches is brought back into range as it is loaded, one log line per
// member, and the counters that grow while playing never wrap.
#include "tests/core/TestEngine.h"
#include "testkit/SaveTestSupport.h"

#include "engine/platform/Paths.h"
#include "persistence/FileDataHandler.h"
#include "persistence/RunRanges.h"

#include <functional>
#include <limits>

using namespace lex;
using lex::test::EngineTest;
using lex::test::LogCapture;

namespace {

// Checks the limits on a saved run's numbers from both sides. The first test spoils one member of
// an ordinary run, saves and loads it, and compares the whole record and the log with what
// clamping should give. The second passes records with legitimate values straight to
// RunRanges::Check and expects no change. The third calls RunRanges::Add, which keeps a sum inside
// a given range even where plain int addition would overflow.
constexpr int INT_TOP = std::numeric_limits<int>::max();
constexpr int INT_BOTTOM = std::numeric_limits<int>::min();

class RunRangesTest : public EngineTest {
protected:
    // A run being played, every value inside its range.
    static GameData Running() {
        // Each value set here has to stay in range, since the clamping test expects exactly one
        // log line per case and a second bad member would add another.
        GameData d;
        d.IsEmptyGameFile = false;
        d.Lives = 2;
        d.ExternalDifficulty = 2;
        d.InternalDifficulty = 6;
        d.HallsCompleted = 29;
        d.GoldCount = 480;
        d.GameTime = 1500.0f;
        return d;
    }
};

TEST_F(RunRangesTest, EveryMemberOutsideWhatARunReachesIsBroughtBackAndNamed) {
    struct Case {
        const char* member;
        // Puts one member out of range in a fresh Running() record before it is saved.
        std::function<void(GameData&)> spoil;
        std::function<void(GameData&)> expect;  // what the spoilt record reads back as, applied to Running()
    };
    // Values below a range come back as its minimum and values above it as its maximum, so Lives
    // of -7 gives 1 and INT_TOP gives 3. Arrays are clamped element by element: CurseSimple {99,
    // -1, 2} becomes {3, 0, 2}. Two bad elements in one array still make a single log line. The
    // huge GameTime values are finite floats, so they test the range and not the handling of
    // infinity.
    const Case cases[] = {
        {"GoldCount", [](GameData& d) { d.GoldCount = INT_TOP; }, [](GameData& d) { d.GoldCount = 1'000'000'000; }},
        {"GoldCount", [](GameData& d) { d.GoldCount = -40; }, [](GameData& d) { d.GoldCount = 0; }},
        {"HallsCompleted", [](GameData& d) { d.HallsCompleted = INT_BOTTOM; }, [](GameData& d) { d.HallsCompleted = 0; }},
        {"HallsCompleted", [](GameData& d) { d.HallsCompleted = INT_TOP; },
         [](GameData& d) { d.HallsCompleted = SavedRun::RUN_COUNT_MAX; }},
        {"ExternalDifficulty", [](GameData& d) { d.ExternalDifficulty = INT_TOP; }, [](GameData& d) { d.ExternalDifficulty = 3; }},
        {"ExternalDifficulty", [](GameData& d) { d.ExternalDifficulty = -2; }, [](GameData& d) { d.ExternalDifficulty = 1; }},
        {"InternalDifficulty", [](GameData& d) { d.InternalDifficulty = 0; }, [](GameData& d) { d.InternalDifficulty = 1; }},
        {"Lives", [](GameData& d) { d.Lives = 0; }, [](GameData& d) { d.Lives = 1; }},
        {"Lives", [](GameData& d) { d.Lives = -7; }, [](GameData& d) { d.Lives = 1; }},
        {"Lives", [](GameData& d) { d.Lives = INT_TOP; }, [](GameData& d) { d.Lives = 3; }},
        {"PreviousWordSize", [](GameData& d) { d.PreviousWordSize = INT_TOP; }, [](GameData& d) { d.PreviousWordSize = 7; }},
        {"PreviousWordSize", [](GameData& d) { d.PreviousWordSize = 0; }, [](GameData& d) { d.PreviousWordSize = 4; }},
        {"GameTime", [](GameData& d) { d.GameTime = -3.0e38f; }, [](GameData& d) { d.GameTime = 0.0f; }},
        {"GameTime", [](GameData& d) { d.GameTime = 3.0e38f; }, [](GameData& d) { d.GameTime = 1.0e8f; }},
        {"SSLoadCounter", [](GameData& d) { d.SSLoadCounter = INT_TOP; },
         [](GameData& d) { d.SSLoadCounter = SavedRun::RUN_COUNT_MAX; }},
        {"LuckyCounter", [](GameData& d) { d.LuckyCounter = -1; }, [](GameData& d) { d.LuckyCounter = 0; }},
        {"CoinCount", [](GameData& d) { d.CoinCount = INT_BOTTOM; }, [](GameData& d) { d.CoinCount = 0; }},
        {"CurseMeterLevel", [](GameData& d) { d.CurseMeterLevel = 9000; }, [](GameData& d) { d.CurseMeterLevel = 7; }},
        {"CurseSimple", [](GameData& d) { d.CurseSimple = {99, -1, 2}; }, [](GameData& d) { d.CurseSimple = {3, 0, 2}; }},
        {"EndGameRewards", [](GameData& d) { d.EndGameRewards[4] = INT_TOP; }, [](GameData& d) { d.EndGameRewards[4] = 3; }},
        {"BestGolds", [](GameData& d) { d.BestGolds = {-1, INT_TOP, 5}; },
         [](GameData& d) { d.BestGolds = {0, 1'000'000'000, 5}; }},
        {"BestTimes", [](GameData& d) { d.BestTimes = {-5.0f, 2.0f, 0.0f}; }, [](GameData& d) { d.BestTimes = {0.0f, 2.0f, 0.0f}; }},
        {"VictoryLevelStatuses", [](GameData& d) { d.VictoryLevelStatuses = {1, 7}; },
         [](GameData& d) { d.VictoryLevelStatuses = {1, 2}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        GameData spoilt = Running();
        c.spoil(spoilt);
        // Starting again from Running() makes the comparison below cover the untouched members
        // too, so a clamp that disturbed a neighbour would fail.
        GameData expected = Running();
        c.expect(expected);
        FileDataHandler handler(Paths::PersistentDir(), "run.save", false);
        ASSERT_TRUE(handler.Save(spoilt));
        // Capturing starts after the save, so only lines logged by the load are counted.
        LogCapture log;
        const std::optional<GameData> back = handler.Load();
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == expected);
        ASSERT_EQ(log.lines.size(), 1u);
        // The space after the member makes the match end at the full name, so a longer name with
        // the same beginning does not count.
        EXPECT_NE(log.lines[0].find(std::string("The saved run's ") + c.member + " "), std::string::npos) << log.lines[0];
    }
}

TEST_F(RunRangesTest, ValuesARunReachesAreLeftAlone) {
    GameData lost = Running();
    lost.LoadToVictoryScreen = true;  // a lost run shows its 0 lives on the victory screen
    lost.Lives = 0;
    // The 0 lives in the lost run are kept because LoadToVictoryScreen is set; the same 0 becomes
    // 1 in the clamping cases, which leave that flag at its default.
    for (const GameData& record : {Running(), lost, GameData{}, test::SampleRecord()}) {
        // Check may alter the record it is given, so it works on a copy and the original remains
        // for the comparison.
        GameData checked = record;
        LogCapture log;
        EXPECT_EQ(RunRanges::Check(checked), 0);
        EXPECT_TRUE(checked == record);
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(RunRangesTest, GrowingCountersStopAtTheirTopInsteadOfWrapping) {
    struct Case {
        int value, amount;
        ValueRange<int> range;
        int sum;
    };
    // Signed overflow is undefined in C++, so INT_TOP + 1 cannot be added first and clamped
    // afterwards in int. The gold case 999'999'990 + 25 would fit in an int but passes the range's
    // top, giving 1'000'000'000, while 480 + 25 is simply 505.
    const Case cases[] = {
        {INT_TOP, 1, {0, INT_TOP}, INT_TOP},
        {INT_TOP, INT_TOP, SavedRun::GOLD_RANGE, SavedRun::GOLD_RANGE.max},
        {INT_BOTTOM, -1, {INT_BOTTOM, 0}, INT_BOTTOM},
        {999'999'990, 25, SavedRun::GOLD_RANGE, 1'000'000'000},
        {480, 25, SavedRun::GOLD_RANGE, 505},
        {SavedRun::RUN_COUNT_MAX, 1, SavedRun::HALLS_RANGE, SavedRun::RUN_COUNT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(RunRanges::Add(c.value, c.amount, c.range), c.sum) << c.value << " + " << c.amount;
    EXPECT_EQ(RunRanges::Add(1.0e8f, 0.5f, SavedRun::GAME_TIME_RANGE), 1.0e8f);
    // A negative amount is held at the lower end: 10 - 20 would be -10 and comes back as 0. Exact
    // float comparison works because the expected results are the range's own bounds.
    EXPECT_EQ(RunRanges::Add(10.0f, -20.0f, SavedRun::GAME_TIME_RANGE), 0.0f);
}

}  // namespace
