// Whatever bytes lie in the saved-run file, loading ends quickly with either
// a record or a reported failure. Mutated copies of real files reach deep
// into the reader; what does read must save and read back unchanged.
#include "tests/core/TestEngine.h"
#include "testkit/SaveTestSupport.h"

#include "engine/platform/Paths.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GameDataJson.h"

#include <fstream>
#include <random>

using namespace lex;
using lex::test::EngineTest;
using lex::test::FilesStartingWith;
using lex::test::SampleRecord;

namespace {

// Damages saved-run texts at random and checks how FileDataHandler copes with them. Mutator turns
// good file texts into broken ones, and the fixture checks that a text which reads gives an equal
// record after being written and read again. Two tests work on texts in memory, first random
// damage and then huge or deeply nested JSON built by hand. The last goes through the file on
// disk, where a failed load must also move the file away. Fixed seeds make the damage repeatable
// with the same standard library.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : _random(seed) {}

    // Applies one to four edits in turn, each to the result of the one before. The text is a copy,
    // so the caller's seed stays intact. The list of others must not be empty, because a splice
    // draws an index from 0 to size - 1.
    std::string Mutate(std::string text, const std::vector<std::string>& others) {
        const int steps = Int(1, 4);
        for (int i = 0; i < steps; ++i) Step(text, others);
        return text;
    }

    std::string RandomBytes() {
        std::string text(static_cast<std::size_t>(Int(0, 300)), '\0');
        for (char& c : text) c = static_cast<char>(Int(0, 255));
        return text;
    }

private:
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(_random); }
    // The result may equal text.size(), so a piece can also be inserted after the last byte; an
    // empty text gives 0.
    std::size_t At(const std::string& text) { return static_cast<std::size_t>(Int(0, static_cast<int>(text.size()))); }

    void Step(std::string& text, const std::vector<std::string>& others) {
        static const char* const TOKENS[] = {"{", "}", "[", "]", ",", ":", "\"", "-", "1e400", "null", "true",
                                             "\\u", "\\ud800", "0.5", "2147483648", "\"Lives\":", "\xF0\x9F"};
        const std::size_t at = At(text);
        switch (Int(0, 5)) {
            case 0:  // flip a bit
                // The remainder brings a position at the very end back to 0, as in 10 % 10, and
                // the empty check prevents a division by zero.
                if (!text.empty()) text[at % text.size()] ^= static_cast<char>(1 << Int(0, 7));
                break;
            case 1:  // drop a piece
                text.erase(at, static_cast<std::size_t>(Int(1, 40)));
                break;
            case 2:  // repeat a piece
                // substr makes a copy first, so the text can grow while a piece of itself is
                // inserted.
                text.insert(at, text.substr(At(text), static_cast<std::size_t>(Int(1, 40))));
                break;
            case 3:  // a JSON token in a random place
                text.insert(at, TOKENS[Int(0, static_cast<int>(std::size(TOKENS)) - 1)]);
                break;
            case 4:  // cut off
                text.resize(at);
                break;
            default: {  // splice in a piece of another file
                const std::string& other = others[static_cast<std::size_t>(Int(0, static_cast<int>(others.size()) - 1))];
                text.insert(at, other.substr(At(other), static_cast<std::size_t>(Int(1, 200))));
            }
        }
    }

    std::mt19937 _random;
};

class LoadRobustnessTest : public EngineTest {
protected:
    FileDataHandler Handler(bool scrambled) { return FileDataHandler(Paths::PersistentDir(), "run.save", scrambled); }

    // Anything that reads must survive a save and a second read unchanged.
    void CheckReadsBackTheSame(FileDataHandler& handler, std::string_view text) {
        // A refused text is a valid outcome and ends the check. The asserts below leave only this
        // helper, so the caller has to look for a fatal failure itself.
        const std::optional<GameData> data = handler.FromFileText(text);
        if (!data) return;
        const std::optional<GameData> again = handler.FromFileText(handler.ToFileText(*data));
        ASSERT_TRUE(again);
        ASSERT_TRUE(*again == *data);
    }
};

}  // namespace

TEST_F(LoadRobustnessTest, MutatedAndRandomFilesNeverBreakTheReader) {
    FileDataHandler plain = Handler(false);
    FileDataHandler scrambled = Handler(true);
    const std::vector<std::string> seeds = {plain.ToFileText(SampleRecord()), plain.ToFileText(GameData{}),
                                            scrambled.ToFileText(SampleRecord()), scrambled.ToFileText(GameData{})};
    Mutator mutator(20240607);
    int readable = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every tenth text is pure noise, 300 of the 3000; the others start from the four seeds in
        // rotation. Both handlers get each text, so each also meets the other's format.
        const std::string text =
            i % 10 == 9 ? mutator.RandomBytes() : mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], seeds);
        for (FileDataHandler* handler : {&plain, &scrambled}) {
            readable += handler->FromFileText(text).has_value() ? 1 : 0;
            CheckReadsBackTheSame(*handler, text);
            if (HasFatalFailure()) return;
        }
    }
    // The mutations must reach past the parser often enough to test the reader.
    EXPECT_GT(readable, 100);
}

TEST_F(LoadRobustnessTest, HostileShapesAreRefusedQuickly) {
    const std::string deepArrays(200000, '[');
    std::string manyMembers = "{\"IsEmptyGameFile\":true,";
    for (int i = 0; i < 100000; ++i) manyMembers += "\"m" + std::to_string(i) + "\":0,";
    manyMembers += "\"Lives\":2}";
    // A number too large for an int fails the whole load here, whereas one that fits but is out of
    // range is only clamped.
    const std::string longNumber = "{\"GoldCount\": " + std::string(100000, '9') + "}";
    std::string hugeArray = "{\"IsEmptyGameFile\": true, \"FiveBagMega\": [";
    for (int i = 0; i < 300000; ++i) hugeArray += "7,";
    hugeArray += "7]}";
    FileDataHandler plain = Handler(false);
    EXPECT_FALSE(plain.FromFileText(deepArrays));
    EXPECT_FALSE(plain.FromFileText("{\"Username\":" + deepArrays));
    const auto many = plain.FromFileText(manyMembers);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->Lives, 2);
    EXPECT_FALSE(plain.FromFileText(longNumber));
    const auto huge = plain.FromFileText(hugeArray);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->FiveBagMega.size(), 300001u);
    // The explicit length of 19 keeps the raw NUL and what follows it; without it the string would
    // end after the letter a.
    EXPECT_FALSE(plain.FromFileText(std::string("{\"Username\": \"a\0b\"}", 19)));
}

TEST_F(LoadRobustnessTest, DamagedFilesOnDiskAreEachSetAsideOnce) {
    FileDataHandler scrambled = Handler(true);
    const std::string good = scrambled.ToFileText(SampleRecord());
    Mutator mutator(7);
    const auto file = Paths::Persistent("run.save");
    int setAside = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string text = mutator.Mutate(good, {good});
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before Load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        const bool read = scrambled.Load().has_value();
        // A file that reads stays in place, and one that does not must be gone from it.
        EXPECT_EQ(std::filesystem::exists(file), read);
        setAside += read ? 0 : 1;
        for (const auto& kept : FilesStartingWith(Paths::PersistentDir(), "run.save.unreadable-")) {
            std::filesystem::remove(kept);
        }
    }
    // Without this the loop would also pass if none of the mutations did any harm.
    EXPECT_GT(setAside, 0);
}
