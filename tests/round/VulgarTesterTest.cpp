// The vetting tool over the shipped lists: no shipped word is on the vulgar list.
#include "round/VulgarTester.h"
#include "tests/round/RoundFixture.h"

#include <fstream>

namespace lex::test {
namespace {

// Lists are named by their path in the engine's data folder, and each run is stepped by hand until
// the comparison is done.
class VulgarTesterTest : public EngineTest {
protected:
    VulgarTester& Run(const std::string& checkList, const std::string& vulgarList = "/Words/vulgar.txt") {
        auto& tester = scene().CreateObject("Vetting").AddComponent<VulgarTester>(VulgarTester::Setup{vulgarList, checkList});
        // Gives up after 300 frames and returns the tester anyway, so a caller that needs the
        // result checks Compared() or the lists itself.
        for (int i = 0; i < 300 && !tester.Compared(); ++i) engine().StepFrames(1);
        return tester;
    }
};

TEST_F(VulgarTesterTest, NoShippedWordIsVulgar) {
    for (const char* list : {"/Words/3L_EZ.txt", "/Words/4L_EZ.txt", "/Words/5L_EZ.txt", "/Words/6L_EZ.txt", "/Words/7L.txt"}) {
        LogLines log;
        VulgarTester& tester = Run(list);
        ASSERT_TRUE(tester.Compared()) << list;
        // The size floors keep an empty Found() from passing just because a list was never read.
        EXPECT_GT(tester.VulgarWords().size(), 100u) << list;
        EXPECT_GT(tester.CheckList().size(), 100u) << list;
        // front() is only reached when the expectation fails, that is, when Found() holds at least
        // one word.
        EXPECT_TRUE(tester.Found().empty()) << list << ": " << tester.Found().front();
        EXPECT_EQ(log.Count("we found: "), 0);
    }
}

TEST_F(VulgarTesterTest, FindsAndLogsAListedWord) {
    // The vulgar list checked against itself finds every entry.
    LogLines log;
    VulgarTester& tester = Run("/Words/vulgar.txt");
    ASSERT_FALSE(tester.VulgarWords().empty());
    // Compares whole vectors, so order and repeated entries have to match too.
    EXPECT_EQ(tester.Found(), tester.VulgarWords());
    const std::string first = tester.VulgarWords().front();
    EXPECT_EQ(log.Count("we found: " + first + " in the word list!"), 1);
}

TEST_F(VulgarTesterTest, AMissingFileIsLogged) {
    LogLines log;
    VulgarTester& tester = Run("/Words/nothing-here.txt");
    EXPECT_TRUE(tester.CheckList().empty());
    EXPECT_EQ(log.Count("Error Reading file: "), 1);
}

TEST(VulgarTesterSplit, DropsEmptyEntries) {
    // Only the line feed splits: the blank entry between two of them is dropped, while the
    // carriage return stays on "bc\r".
    EXPECT_EQ(VulgarTester::SplitEntries("a\n\nbc\r\nd"), (std::vector<std::string>{"a", "bc\r", "d"}));
    EXPECT_TRUE(VulgarTester::SplitEntries("").empty());
}

}  // namespace
}  // namespace lex::test
