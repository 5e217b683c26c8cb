// The --words-of option of the executable, and lexidelve-words, the word
// library's own command-line search, which must answer line for line the same.
#include "app/CommandLine.h"
#include "app/WordsOfCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "round/BoardWords.h"
#include "round/GenerateWordBank.h"
#include "round/WordRules.h"
#include "tests/round/RoundFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace lex::test {
namespace {

// Case is kept as typed, and both ways of giving the value work. The refused words cover three and
// eight letters, a digit, a space, nothing at all, and letters outside a-z.
TEST(WordsOfTest, OptionTakesAFourToSevenLetterWord) {
    EXPECT_EQ(ParseCommandLine({"--words-of", "stone"}).options.wordsOf, "stone");
    EXPECT_EQ(ParseCommandLine({"--words-of=PLASTER"}).options.wordsOf, "PLASTER");
    for (const char* bad : {"cat", "stapless", "st0ne", "ston e", "", "\xc3\xa9tude"}) {
        const ParseResult r = ParseCommandLine({"--words-of", bad});
        EXPECT_NE(r.error.find("--words-of needs a word of 4 to 7 letters a-z"), std::string::npos) << bad;
        // The message has to stay on one line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    // An option with no value after it gets a different message from one with a bad value.
    EXPECT_NE(ParseCommandLine({"--words-of"}).error.find("needs a value"), std::string::npos);
}

// Goes through PrintWordsOf with a string stream in place of the console, using the test data
// folder.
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
    // A board for a five-letter word starts with words of that length.
    EXPECT_EQ(lines.front().size(), 5u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "STONE"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TONE"), lines.end());
    // Comparing with > on the size asks only that lengths never grow; words of equal length may
    // stand in any order.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); }));
}

TEST(WordsOfTest, MissingListsAreAnError) {
    TempDir temp;
    LaunchOptions launch;
    launch.dataDir = (temp.Path() / "empty").string();
    launch.saveDir = (temp.Path() / "save").string();
    launch.wordsOf = "stone";
    // The folder itself exists, so what makes the command fail is the lists that are not in it.
    std::filesystem::create_directories(launch.dataDir);
    std::ostringstream out;
    EXPECT_EQ(PrintWordsOf(launch, out), 1);
    EXPECT_EQ(out.str(), "");
}

// getline drops the line feed, and a closing one adds no empty last entry, so "A\nB\n" gives two
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The board the word bank itself would hand over, one word a line.
std::string GameWordsOf(const std::string& dataDir, const std::string& saveDir, const std::string& word) {
    EngineOptions options;
    options.dataDir = dataDir;
    options.saveDir = saveDir;
    // Every call builds an engine of its own, so no lists carry over from one data folder to the
    // next.
    Engine engine(options);
    auto& bank = engine.ActiveScene().CreateObject("WordBank").AddComponent<GenerateWordBank>();
    bank.InitializeMasterWordList();
    std::string out;
    // Ends every word with a line feed, the last one too, so the text can be compared directly
    // with what the command prints.
    for (const std::string& w : bank.WordsOf(word)) out += w + "\n";
    return out;
}

// The same question asked through the option's own code. A failed run is reported here, and the
// text is returned for the caller to compare.
std::string OptionWordsOf(const std::string& dataDir, const std::string& saveDir, const std::string& word) {
    LaunchOptions launch;
    launch.dataDir = dataDir;
    launch.saveDir = saveDir;
    launch.wordsOf = word;
    std::ostringstream out;
    EXPECT_EQ(PrintWordsOf(launch, out), 0) << word;
    return out.str();
}

// Lists with what a hand-edited file may hold: case, CRLF, blanks, doubles, other characters.
void WriteOddLists(const std::filesystem::path& data) {
    std::filesystem::create_directories(data / "Words");
    const std::pair<const char*, const char*> files[] = {
        {"3L_EZ.txt", "let\r\nLee\n\ntee\nr3t\nten\nten\nnet"},
        {"4L_EZ.txt", "tree\rleet\nrent\n\r\nnote\ntone\ntone\nte n\n"},
        {"5L_EZ.txt", "stone\nnotes\nLETTR\nonset\n"},
        {"6L_EZ.txt", "letter\nteeter\nstones\n"},
        {"7L.txt", "letters\nsetter\n"},
    };
    // Binary mode keeps the mixed line endings exactly as written above.
    for (const auto& [name, text] : files) std::ofstream(data / "Words" / name, std::ios::binary) << text;
}

// Three routes to one answer: the library search, the word bank and the option. The bank's text is
// the yardstick, split into lines for the search and compared whole for the option.
TEST(BoardWordsTest, SameAnswerAsTheWordBankOnShippedAndOddLists) {
    TempDir temp;
    const std::string save = (temp.Path() / "save").string();
    const std::string odd = (temp.Path() / "odd").string();
    WriteOddLists(odd);
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {LEX_TEST_DATA_DIR, {"stone", "STAINED", "letters", "queue", "zzzz", "plaster", "Abcdefg"}},
        {odd, {"letters", "tree", "settler", "tone", "xyzw"}},
    };
    for (const auto& [dataDir, words] : cases) {
        for (const std::string& word : words) {
            std::vector<std::string> found;
            std::string error;
            // A word with no board is still a success: nothing in the odd lists can be spelled
            // from "xyzw", and Find has to return true with an empty result.
            ASSERT_TRUE(BoardWords::Find(dataDir, word, found, &error)) << error;
            const std::string bank = GameWordsOf(dataDir, save, word);
            EXPECT_EQ(found, Lines(bank)) << word << " in " << dataDir;
            EXPECT_EQ(OptionWordsOf(dataDir, save, word), bank) << word << " in " << dataDir;
        }
    }
}

// The folder is empty, and for a word of five letters the error names the five-letter list.
TEST(BoardWordsTest, AMissingListNamesTheFile) {
    TempDir temp;
    std::vector<std::string> found;
    std::string error;
    EXPECT_FALSE(BoardWords::Find(temp.Path().string(), "stone", found, &error));
    EXPECT_NE(error.find("Words/5L_EZ.txt: "), std::string::npos) << error;
}

#ifdef LEX_WORDS_PROGRAM
struct ProgramRun {
    // Stays -1 when the program could not be started or did not end by a normal exit, so it
    // matches none of the expected codes.
    int code = -1;
    std::string out;
};

// Runs lexidelve-words with these arguments (stderr kept apart).
ProgramRun RunWordsProgram(const std::string& arguments) {
    ProgramRun run;
    // The shell splits the arguments, so a path or word containing a space arrives as two. Error
    // output is thrown away, leaving only standard output to compare.
    const std::string command = std::string(LEX_WORDS_PROGRAM) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Appends just the bytes that were read, as the last block is usually shorter than the buffer.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, got);
    // pclose waits for the program and returns an encoded status, which the macros below turn into
    // the plain exit code.
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BoardWordsTest, TheProgramPrintsWhatTheGamePrints) {
    TempDir temp;
    const std::string save = (temp.Path() / "save").string();
    for (const std::string word : {"stone", "STAINED", "plaster"}) {
        const ProgramRun run = RunWordsProgram(word);  // finds the build's data folder itself
        EXPECT_EQ(run.code, 0) << word;
        EXPECT_EQ(run.out, GameWordsOf(LEX_TEST_DATA_DIR, save, word)) << word;
    }
    // The second half passes the folder with --data, so the program has to read the odd lists
    // instead of its default ones.
    const std::string odd = (temp.Path() / "odd").string();
    WriteOddLists(odd);
    const ProgramRun run = RunWordsProgram("--data " + odd + " letters");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, GameWordsOf(odd, save, "letters"));
}

// Exit code 2 stands for arguments it will not take, 1 for lists it cannot read, and 0 for
// success, which includes --help.
TEST(BoardWordsTest, TheProgramRefusesWhatTheOptionRefuses) {
    TempDir temp;
    struct Case {
        std::string arguments;
        int code;
    };
    // The empty string reaches the program as no argument at all, and "stone tone" as two words.
    // The case with code 1 has a good word but a folder without lists.
    const Case cases[] = {
        {"cat", 2}, {"stapless", 2}, {"st0ne", 2}, {"", 2}, {"stone tone", 2}, {"--frobnicate stone", 2},
        {"--data", 2}, {"--data " + temp.Path().string() + " stone", 1}, {"--help", 0},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunWordsProgram(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments;
        // A refusal must leave standard output empty, so a script never takes an error for a word.
        // What --help prints is left open.
        if (c.code != 0) {
            EXPECT_EQ(run.out, "") << c.arguments;
        }
    }
}
#endif

}  // namespace
}  // namespace lex::test
