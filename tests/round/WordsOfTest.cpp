// The --words-of option of the executable.
#include "app/CommandLine.h"
#include "app/WordsOfCommand.h"
#include "tests/round/RoundFixture.h"

#include <sstream>

namespace lex::test {
namespace {

TEST(WordsOfTest, OptionTakesAFourToSevenLetterWord) {
    EXPECT_EQ(ParseCommandLine({"--words-of", "stone"}).options.wordsOf, "stone");
    EXPECT_EQ(ParseCommandLine({"--words-of=PLASTER"}).options.wordsOf, "PLASTER");
    for (const char* bad : {"cat", "stapless", "st0ne", "ston e", "", "\xc3\xa9tude"}) {
        const ParseResult r = ParseCommandLine({"--words-of", bad});
        EXPECT_NE(r.error.find("--words-of needs a word of 4 to 7 letters a-z"), std::string::npos) << bad;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(ParseCommandLine({"--words-of"}).error.find("needs a value"), std::string::npos);
}

TEST(WordsOfTest, PrintsTheBoardLongestFirst) {
    TempDir temp;
    LaunchOptions launch;
    launch.dataDir = LEX_TEST_DATA_DIR;
    launch.saveDir = (temp.Path() / "save").string();
    launch.wordsOf = "stone";
    std::ostringstream out;
    ASSERT_EQ(PrintWordsOf(launch, out), 0);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines.front().size(), 5u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "STONE"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TONE"), lines.end());
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); }));
}

TEST(WordsOfTest, MissingListsAreAnError) {
    TempDir temp;
    LaunchOptions launch;
    launch.dataDir = (temp.Path() / "empty").string();
    launch.saveDir = (temp.Path() / "save").string();
    launch.wordsOf = "stone";
    std::filesystem::create_directories(launch.dataDir);
    std::ostringstream out;
    EXPECT_EQ(PrintWordsOf(launch, out), 1);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace lex::test
