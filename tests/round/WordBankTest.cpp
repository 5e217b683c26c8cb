// The word bank: reading the lists on both paths, picking big words, the
// bounds, DEAD and FAILED, and the hand-over to the board.
#include "round/BoardWords.h"
#include "round/GenerateWordBank.h"
#include "round/WordRules.h"
#include "tests/round/RoundFixture.h"

#include <fstream>
#include <map>

namespace lex::test {
namespace {

using Lists = std::map<std::string, std::string>;  // file name below Words/ -> contents

// Each test writes its own word files and gets a new engine over them, so the expected lists can
// be worked out by hand from the text in the test.
class WordBankTest : public EngineTest {
protected:
    // A fresh engine whose data folder holds exactly these word files.
    GenerateWordBank& BankWith(const Lists& files, bool usingAndroid = false) {
        const auto data = temp() / "data";
        // Clears files left by an earlier call in the same test; otherwise a list meant to be
        // missing could still be found.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "Words");
        // Binary mode writes the carriage returns and line feeds as given, which the line-ending
        // tests depend on. The temporary stream closes the file before the engine starts.
        for (const auto& [name, text] : files) std::ofstream(data / "Words" / name, std::ios::binary) << text;
        // The old engine goes before its successor is built. A bank from an earlier BankWith call
        // must not be used after this point.
        _engine.reset();
        EngineOptions options;
        options.seed = 7;
        options.saveDir = temp() / "save";
        options.dataDir = data;
        _engine = std::make_unique<Engine>(options);
        return scene().CreateObject("WordBank").AddComponent<GenerateWordBank>(GenerateWordBank::Setup{usingAndroid});
    }

    // Steps frames until the request path's reads have come back.
    void AwaitReads(GenerateWordBank& bank) {
        // Stops after 300 frames without reporting a failure; the expectations that follow have to
        // show that the lists came in.
        for (int i = 0; i < 300 && !bank.MasterListsReady(); ++i) engine().StepFrames(1);
    }

    // LETTERS is the only seven-letter entry, so a pick of size 7 has one possible result. TONE
    // stands twice to show that duplicates survive.
    static Lists Small() {
        return {{"3L_EZ.txt", "let\nlee\ntee\nret\nsun\nton\none\nten\nnot\n"},
                {"4L_EZ.txt", "tree\nleet\nrent\nnote\ntone\ntone\nsnot\n"},
                {"5L_EZ.txt", "stone\nnotes\nonset\napple\nletter\n"},
                {"6L_EZ.txt", "letter\nteeter\nstones\n"},
                {"7L.txt", "letters\n"}};
    }
};

// Letters are used up as they are matched: LETTER has two E's, enough for TREE but not for the
// three in TEETER. The empty word counts as not spellable.
TEST_F(WordBankTest, LetterSpellsTreeButNotTeeter) {
    struct Case {
        std::string word, big;
        bool spellable;
    };
    const Case cases[] = {
        {"TREE", "LETTER", true},   {"TEETER", "LETTER", false}, {"LETTER", "LETTER", true},
        {"LETTERS", "LETTER", false}, {"RET", "LETTER", true},  {"SUN", "LETTER", false},
        {"", "LETTER", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordRules::Spellable(c.word, c.big), c.spellable) << c.word;
        // An index holding just this one word must agree with the rule: one hit if it is
        // spellable, none if not.
        WordIndex index;
        index.Build({c.word});
        std::vector<std::string> found;
        index.FindAcceptable(c.big, found);
        EXPECT_EQ(found.size(), c.spellable ? 1u : 0u) << c.word;
    }
}

// The arguments are size, exclusive maximum and inclusive minimum of the word count. With a count
// of 9, a maximum of 10 and minimum of 9 accept the word, while a maximum of 9 or a minimum of 10
// refuses it.
TEST_F(WordBankTest, BoundsAreInclusiveBelowAndExclusiveAbove) {
    GenerateWordBank& bank = BankWith(Small());
    bank.InitializeMasterWordList();
    // Wide bounds let the first pick through, so the real count can be read and the limits set
    // right beside it.
    const std::string big = bank.SelectBigWord(7, 999, 0);
    ASSERT_EQ(big, "LETTERS");
    const int count = bank.AcceptableCount();
    EXPECT_EQ(bank.SelectBigWord(7, count + 1, count), "LETTERS");  // count == minSize: accepted
    EXPECT_EQ(bank.SelectBigWord(7, count, 0), "");                 // count == maxSize: rejected
    EXPECT_EQ(bank.SelectBigWord(7, 999, count + 1), "");
    // A refused attempt keeps its words until the next one.
    EXPECT_EQ(bank.AcceptableCount(), count);
}

// What counts is the list, not the length: ADD is on the board because the four-letter file holds
// it. The spellable entries of the three- and five-letter files stay out, and READ fails for want
// of an R.
TEST_F(WordBankTest, DeadBoardHoldsOnlyFourLetterWords) {
    GenerateWordBank& bank = BankWith({{"3L_EZ.txt", "add\nead\n"}, {"4L_EZ.txt", "dead\nread\nadd\nedda\n"},
                                       {"5L_EZ.txt", "dead\n"}, {"6L_EZ.txt", "deader\n"}, {"7L.txt", "deadest\n"}});
    bank.InitializeMasterWordList();
    // No arguments and an explicit size of 0 must lead to the same DEAD board.
    for (const std::string& dead : {bank.SelectBigWord(), bank.SelectBigWord(0, 999, 0)}) {
        EXPECT_EQ(dead, "DEAD");
        EXPECT_EQ(bank.HiddenWordList(), (std::vector<std::string>{"DEAD", "ADD", "EDDA"}));
        EXPECT_TRUE(bank.AcceptableList(3).empty());
    }
    EXPECT_EQ(bank.SelectBigWord(), "DEAD");  // whatever the count
}

// A size without a big-word list falls back to the word FAILED, which then gets a normal board
// from all the lists, longest first.
TEST_F(WordBankTest, SizesOutsideFourToSevenGiveFailed) {
    GenerateWordBank& bank = BankWith({{"3L_EZ.txt", "lid\nfed\n"}, {"4L_EZ.txt", "fail\nfade\n"},
                                       {"5L_EZ.txt", "ailed\nfield\n"}, {"6L_EZ.txt", "failed\n"}, {"7L.txt", "faildex\n"}});
    bank.InitializeMasterWordList();
    for (int size : {3, 8}) {
        // The raw pick keeps its mixed case; SelectBigWord turns it into upper case.
        EXPECT_EQ(bank.PickRandomWord(size), "Failed");
        EXPECT_EQ(bank.SelectBigWord(size, 999, 0), "FAILED");
        EXPECT_EQ(bank.HiddenWordList(), (std::vector<std::string>{"FAILED", "AILED", "FIELD", "FAIL", "FADE", "LID", "FED"}));
        // The one seven-letter entry needs an X, which FAILED does not have.
        EXPECT_TRUE(bank.AcceptableList(7).empty());
    }
}

// Lists are taken from the longest down and keep their file order within a length. TONE comes
// twice because its file holds it twice, and SUN drops out for its U.
TEST_F(WordBankTest, HandOverIsLongestFirstInListOrderWithDuplicates) {
    GenerateWordBank& bank = BankWith(Small());
    bank.InitializeMasterWordList();
    EXPECT_EQ(bank.WordsOf("STONE"), (std::vector<std::string>{"STONE", "NOTES", "ONSET", "NOTE", "TONE", "TONE", "SNOT",
                                                               "TON", "ONE", "TEN", "NOT"}));
    EXPECT_EQ(bank.WordsOf("apples"), (std::vector<std::string>{"APPLE"}));  // lower-case lines count as upper case
}

TEST_F(WordBankTest, BoardGetsTheAcceptedWordsInOrder) {
    // This call is needed for the files and the engine; the bank that fills the board is a second
    // one, created below after the board.
    GenerateWordBank& bank = BankWith(Small());
    GameObject& field = scene().CreateObject("Field");
    std::vector<Ref<GameObject>> slots;
    // Twenty slots leave room to spare: STONE, for one, gives eleven words.
    for (int i = 0; i < 20; ++i) slots.emplace_back(scene().CreateObject("Slot", &field.transform()));
    HiddenWordManager::Setup setup;
    setup.allWordSlots = slots;
    setup.playField = field;
    setup.hwTemplates = WordPlates::HiddenWordTemplates();
    auto& hwm = scene().CreateObject("Board").AddComponent<HiddenWordManager>(std::move(setup));
    auto& board = scene().CreateObject("Bank").AddComponent<GenerateWordBank>();
    board.InitializeMasterWordList();
    ASSERT_FALSE(board.SelectBigWord(5, 999, 0).empty());
    // Copied before the hand-over, so nothing done to the bank's list afterwards can change what
    // is expected.
    const std::vector<std::string> expected = board.HiddenWordList();
    board.GenerateHiddenWordListMaster();
    // Gives the board twenty frames to take the words before it is read back.
    engine().StepFrames(20);
    std::vector<std::string> onBoard;
    for (HiddenWord* w : hwm.GetAllHiddenWords()) onBoard.push_back(w->GetMyWord());
    EXPECT_EQ(onBoard, expected);
    (void)bank;
}

// Word lines are kept as they are (case and all); lines that cannot be words are left out.
TEST_F(WordBankTest, DirectPathKeepsWordLinesAsTheyAre) {
    // CR LF, a lone CR and a lone LF each end a line here. "cats" stays in the three-letter list
    // although it has four letters, while the blank line and the two-letter "ox" are dropped.
    GenerateWordBank& bank = BankWith({{"3L_EZ.txt", "cat\r\ndog\rcats\n\nox\n"}, {"4L_EZ.txt", "Tree"},
                                       {"5L_EZ.txt", ""}, {"6L_EZ.txt", "a1b2c3\n"}, {"7L.txt", "letters\n"}});
    bank.InitializeMasterWordList();
    EXPECT_EQ(bank.MasterList(3), (std::vector<std::string>{"cat", "dog", "cats"}));
    // The last line counts even without a line ending.
    EXPECT_EQ(bank.MasterList(4), (std::vector<std::string>{"Tree"}));
    EXPECT_TRUE(bank.MasterList(5).empty());
    EXPECT_TRUE(bank.MasterList(6).empty());
}

// Unlike the direct path, this one cuts each line to the length its list stands for, so "cats"
// becomes a second "cat" instead of staying whole.
TEST_F(WordBankTest, RequestPathCutsLinesToTheirLength) {
    GenerateWordBank& bank = BankWith({{"3L_EZ.txt", "CAT\r\ncats\n\nox\ndog"}, {"4L_EZ.txt", "tree\n"},
                                       {"5L_EZ.txt", "stone\n"}, {"6L_EZ.txt", "stones\n"}, {"7L.txt", "letters\n"}},
                                      true);
    bank.InitializeMasterWordList();
    EXPECT_TRUE(bank.MasterList(3).empty());  // nothing waits for the reads
    AwaitReads(bank);
    // CR cut off with the rest of the line; a short line cannot be cut to size and is left out.
    EXPECT_EQ(bank.MasterList(3), (std::vector<std::string>{"CAT", "cat", "dog"}));
    // Both entries read as CAT in upper case and both are kept; DOG cannot be spelled from ACTS.
    EXPECT_EQ(bank.WordsOf("ACTS"), (std::vector<std::string>{"CAT", "CAT"}));
}

// Only the three-letter file exists, so four errors are due on either path. The five-letter list
// is among the missing, which leaves a pick of size 5 without a word.
TEST_F(WordBankTest, MissingFilesAreLoggedAndAttemptsFail) {
    for (bool android : {false, true}) {
        LogLines log;
        GenerateWordBank& bank = BankWith({{"3L_EZ.txt", "one\n"}}, android);
        bank.InitializeMasterWordList();
        // The request path reports its failed reads only as frames pass; the direct path is
        // stepped as well so that both share the same checks.
        engine().StepFrames(30);
        EXPECT_EQ(log.Count("Error Reading file: "), 4) << android;
        EXPECT_EQ(bank.SelectBigWord(5, 999, 0), "");
        EXPECT_EQ(bank.AcceptableCount(), 0);
        EXPECT_TRUE(bank.HiddenWordList().empty());
    }
}

// A list no round can use is named with its file and its problem, in the log
// and for the round start, as the command-line word search names it; lines
// that cannot be words are left out and counted once.
TEST_F(WordBankTest, AnUnusableListIsNamedWithItsProblemAndBadLinesAreLeftOut) {
    struct Case {
        const char* name;
        const char* fiveLetters;  // nullptr: no file; "/": a folder in its place
        const char* problem;      // empty: the list is usable
        std::vector<std::string> words;
        int skipped;
    };
    const std::string endless(100000, 'e');
    // Each line breaks the rule in its own way: far too long, a digit, only two letters, and bytes
    // outside a-z.
    const std::string badOnly = endless + "\nst0ne\nno\n\xc3\xa9tude\n";
    // The three skipped lines of the last case are "st0ne", the blank line and "too long a line".
    // The CR after "Onset" is part of the line ending and costs nothing.
    const Case cases[] = {
        {"missing", nullptr, "No such file or directory", {}, 0},
        {"empty", "", "it holds no words of 3 to 7 letters a-z", {}, 0},
        {"a folder", "/", "Is a directory", {}, 0},
        {"only bad lines", badOnly.c_str(), "it holds no words of 3 to 7 letters a-z", {}, 0},
        {"some bad lines", "stone\nst0ne\n\nnotes\ntoo long a line\nOnset\r\n", "", {"stone", "notes", "Onset"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists files = Small();
        files.erase("5L_EZ.txt");
        // With nullptr or "/" no file is written, so the five-letter list is simply absent at this
        // point.
        if (c.fiveLetters && std::string(c.fiveLetters) != "/") files["5L_EZ.txt"] = c.fiveLetters;
        LogLines log;
        GenerateWordBank& bank = BankWith(files);
        const std::filesystem::path data = temp() / "data";
        // Has to come after BankWith, which wipes the data folder, and before the lists are read.
        if (c.fiveLetters && std::string(c.fiveLetters) == "/") std::filesystem::create_directories(data / "Words/5L_EZ.txt");
        bank.InitializeMasterWordList();
        const std::string file = data.string() + "/Words/5L_EZ.txt";
        std::vector<std::string> found;
        std::string searchError;
        // The command-line search reads the same folder, so its verdict and its message can be
        // held against the bank's.
        const bool searched = BoardWords::Find(data.string(), "stone", found, &searchError);
        if (*c.problem) {
            // One text serves three places: the bank's UnusableList(), the log line after its
            // prefix, and the search's error.
            const std::string named = file + ": " + c.problem;
            EXPECT_EQ(bank.UnusableList(), named);
            EXPECT_EQ(log.Count("Error Reading file: " + named), 1);
            EXPECT_FALSE(searched);
            EXPECT_EQ(searchError, named);
            EXPECT_TRUE(bank.MasterList(5).empty());
            continue;
        }
        EXPECT_EQ(bank.UnusableList(), "");
        EXPECT_TRUE(searched) << searchError;
        EXPECT_EQ(bank.MasterList(5), c.words);
        // Both the bank and the search have read the file by now, yet the log holds the count
        // once.
        EXPECT_EQ(log.Count(file + ": " + std::to_string(c.skipped) + " lines are not words of 3 to 7 letters a-z"), 1);
        EXPECT_EQ(log.Count("Error Reading file"), 0);
    }
}

// A pick made too early returns an empty string and leaves no words behind, and it does not spoil
// a later pick once the reads are in.
TEST_F(WordBankTest, AttemptBeforeTheListsArriveLeavesNothing) {
    GenerateWordBank& bank = BankWith(Small(), true);
    bank.InitializeMasterWordList();
    EXPECT_EQ(bank.SelectBigWord(5, 999, 0), "");
    EXPECT_TRUE(bank.HiddenWordList().empty());
    AwaitReads(bank);
    EXPECT_EQ(bank.SelectBigWord(7, 999, 0), "LETTERS");
}

TEST_F(WordBankTest, RequestAddressAddsTheFileScheme) {
    // The data path brings its own leading slash, which makes the third one after "file:".
    EXPECT_EQ(GenerateWordBank::RequestAddress("/opt/game/data", "/Words/7L.txt"), "file:///opt/game/data/Words/7L.txt");
}

}  // namespace
}  // namespace lex::test
