// The indexed search gives exactly the plain scan's answer: same words, same
// order, duplicates kept, whatever the lines hold.
#include "round/GenerateWordBank.h"
#include "round/WordIndex.h"
#include "round/WordRules.h"
#include "tests/round/RoundFixture.h"

namespace lex::test {
namespace {

class WordIndexTest : public EngineTest {
protected:
    GenerateWordBank& ShippedBank() {
        auto& bank = scene().CreateObject("WordBank").AddComponent<GenerateWordBank>();
        bank.InitializeMasterWordList();
        return bank;
    }
};

// The reference answer: a plain scan of each list from the longest usable length down to 3.
// Lengths above the big word's own are skipped, as the scan starts at the smaller of 7 and its
// size.
std::vector<std::string> Plain(const GenerateWordBank& bank, const std::string& big) {
    std::vector<std::string> found;
    for (int n = std::min<int>(7, static_cast<int>(big.size())); n >= 3; --n) {
        WordRules::FindAcceptableWordsPlain(big, bank.MasterList(n), found);
    }
    return found;
}

TEST_F(WordIndexTest, SameListsAsThePlainScanForTheShippedBigWords) {
    GenerateWordBank& bank = ShippedBank();
    // No frame has been stepped, so the default set-up must have its lists as soon as initialising
    // returns.
    ASSERT_TRUE(bank.MasterListsReady());
    int checked = 0;
    for (int n = 4; n <= 7; ++n) {
        const auto& list = bank.MasterList(n);
        // Every big word of the 4- and 5-letter lists, every seventh of the others.
        const std::size_t step = n <= 5 ? 1 : 7;
        for (std::size_t i = 0; i < list.size(); i += step) {
            const std::string big = WordRules::ToUpper(list[i]);
            // Stops at the first difference, since thousands of words would otherwise repeat the
            // same failure.
            ASSERT_EQ(bank.WordsOf(big), Plain(bank, big)) << big;
            ++checked;
        }
    }
    // Guards against a pass in which short or empty lists left the loop with little to compare.
    EXPECT_GT(checked, 8000);
}

TEST_F(WordIndexTest, OddLinesGetThePlainAnswerToo) {
    // The very long lines probe the letter counting: 256 t's would look like none at all if a
    // count were kept in eight bits.
    const std::vector<std::string> lines = {
        "tree", "TREE", "", "tr3e", "tre e", "trees", "treeeeee", std::string(300, 'e'), std::string(256, 't'),
        "ret", "Ret\r", "\xc3\xa9t\xc3\xa9", "eert", "tree", "rtee",
    };
    WordIndex index;
    index.Build(lines);
    // The big words are odd as well: empty, a single letter, or holding a digit, a space or a CR.
    // Whatever the plain scan says is taken as right.
    for (const std::string big : {"TREE", "RETE", "TREES", "E", "", "TR3E", "TRE E", "RET\r"}) {
        std::vector<std::string> plain, fast;
        WordRules::FindAcceptableWordsPlain(big, lines, plain);
        index.FindAcceptable(big, fast);
        EXPECT_EQ(fast, plain) << "'" << big << "'";
    }
}

}  // namespace
}  // namespace lex::test
