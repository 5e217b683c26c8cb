// The saved-run file: its JSON form, scrambling, reading old or damaged files,
// and that a save never leaves a broken file behind.
#include "tests/core/TestEngine.h"
#include "testkit/SaveTestSupport.h"

#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "persistence/FileDataHandler.h"
#include "persistence/Utf16.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace lex;
using lex::test::EngineTest;
using lex::test::FilesStartingWith;
using lex::test::LogCapture;
using lex::test::SampleRecord;

namespace {

const char* FILE_NAME = "run.save";

// Makes the expected form of a list with a fixed length, for example eight times false for
// UnlockedRunes.
Json Repeat(const Json& value, int count) {
    Json array = Json::array();
    for (int i = 0; i < count; ++i) array.push_back(value);
    return array;
}

class SaveFileTest : public EngineTest {
protected:
    FileDataHandler Handler(bool scrambled) { return FileDataHandler(Paths::PersistentDir(), FILE_NAME, scrambled); }
    std::filesystem::path File() const { return Paths::Persistent(FILE_NAME); }
    std::string FileText() const { return Files::ReadText(File()).value_or("<no file>"); }
    // Goes around Save, so a test can store what the handler would never write. The stream is a
    // temporary and closes at the end of the statement, before anything reads the file.
    void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
};

}  // namespace

TEST_F(SaveFileTest, AFreshRecordIsWrittenWithEveryMemberInOrderAndItsFreshValue) {
    // A list of pairs and not a map, because the order of the members is part of what is checked.
    // A new field in the record needs an entry here, and the count of 57 must be raised here and
    // in the tests below.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"IsEmptyGameFile", true}, {"Username", ""}, {"PlayIntro", true}, {"HardCore", false}, {"Lives", 3},
        {"ExternalDifficulty", 1}, {"InternalDifficulty", 1}, {"LuckyCounter", 0}, {"HallsCompleted", 0},
        {"GoldCount", 0}, {"GameTime", 0}, {"CurseSimple", Json::array()}, {"CurseMeterLevel", 0},
        {"RuneSimple", Json::array()}, {"UnlockedRunes", Repeat(false, 8)}, {"ReduceDifficultyActive", false},
        {"PreviousWordSize", 4}, {"RunesDroppedAllDay", 0}, {"CoinCount", 0}, {"KeyCount", 0},
        {"CoinsSpawnedAllDay", 0}, {"PermaBuffArray", Repeat(false, 8)}, {"EscapeAvaible", false},
        {"WellEKAvailable", false}, {"ShopEKAvailable", false}, {"TreasureEKAvailable", false},
        {"WellEKFound", false}, {"ShopEKFound", false}, {"TreasureEKFound", false}, {"ReadyToEscape", false},
        {"MaxBuildIndex", 2}, {"FiveBagMega", Json::array()}, {"HallLengths", Json::array()},
        {"HallDirections", Json::array()}, {"DungeonMoveIndex", 0}, {"PlayerIsWellVirgin", true},
        {"DecoHallIndexes", Json::array()}, {"DecoHallSeeds", Json::array()}, {"DecoFourBag", Repeat(0, 250)},
        {"FixedSeeds", Json::array()}, {"PlayCredits", false}, {"LoadToVictoryScreen", false},
        {"VictoryCellDirections", Json::array()}, {"VictoryEventIndexes", Json::array()},
        {"VictoryLevelStatuses", Json::array()}, {"VictoryLootIndexes", Json::array()}, {"AllClearCount", 0},
        {"SkippedFirstEscapeDoor", false}, {"EndGameRewards", Repeat(0, 21)}, {"SkillCoins", Repeat(false, 3)},
        {"BestTimes", Repeat(0, 3)}, {"BestGolds", Repeat(0, 3)}, {"TutorialUIUnlocked", Json::array()},
        {"TotalCoinsSpent", 0}, {"TotalChestsOpened", 0}, {"ProfessionalStatus", true}, {"SSLoadCounter", 0},
    };
    ASSERT_EQ(expected.size(), 57u);
    ASSERT_TRUE(Handler(false).Save(GameData{}));
    const std::optional<Json> json = ParseJson(FileText());
    ASSERT_TRUE(json && json->is_object());
    // Must hold before the loop, which uses the position in the file as an index into the expected
    // list.
    ASSERT_EQ(json->size(), expected.size());
    std::size_t i = 0;
    for (const auto& [key, value] : json->items()) {
        EXPECT_EQ(key, expected[i].first) << "member " << i;
        // JSON numbers compare by value, so the integer 0 also matches a time written as 0.0.
        EXPECT_EQ(value, expected[i].second) << key;
        ++i;
    }
}

TEST_F(SaveFileTest, TheTextHasOneIndentedMemberPerLineAndTheJsonTypesOfTheFields) {
    ASSERT_TRUE(Handler(false).Save(SampleRecord()));
    std::istringstream text(FileText());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // One line for each of the 57 members and two for the braces; lists therefore stay on the line
    // of their member, and lines[n] is the nth member.
    ASSERT_EQ(lines.size(), 57u + 2u);
    EXPECT_EQ(lines.front(), "{");
    EXPECT_EQ(lines.back(), "}");
    EXPECT_EQ(lines[1], "  \"IsEmptyGameFile\": false,");
    // Written as a double, the float nearest to 0.1 would read 0.10000000149011612.
    EXPECT_EQ(lines[11], "  \"GameTime\": 0.1,");  // floats in their shortest form
    // The last member, so no comma follows it.
    EXPECT_EQ(lines[57], "  \"SSLoadCounter\": 12");
    const Json json = *ParseJson(FileText());
    EXPECT_TRUE(json["Lives"].is_number_integer());
    EXPECT_TRUE(json["GameTime"].is_number());
    EXPECT_TRUE(json["Username"].is_string());
    EXPECT_TRUE(json["UnlockedRunes"][0].is_boolean());
    EXPECT_EQ(json["VictoryLootIndexes"][2], -2);
}

TEST_F(SaveFileTest, TheSampleDiffersFromAFreshRecordInEveryField) {
    // Guards the round trips below: a field left fresh in the sample would not be tested.
    const GameData fresh;
    const GameData sample = SampleRecord();
    // Fields have different types, so their addresses are kept without one. They point into the
    // fresh record, which lives until the end of the test.
    std::vector<const void*> freshFields;
    GameData::VisitFields(fresh, [&](const char*, const auto& field) { freshFields.push_back(&field); });
    std::size_t i = 0;
    GameData::VisitFields(sample, [&](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // The cast holds because both visits go through the same type in the same order, so entry
        // i is the same field of the fresh record and has the type Field.
        EXPECT_NE(field, *static_cast<const Field*>(freshFields[i++])) << name;
    });
    EXPECT_EQ(i, 57u);
}

TEST_F(SaveFileTest, ARecordSurvivesASaveAndALoadPlainAndScrambled) {
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        FileDataHandler handler = Handler(scrambled);
        ASSERT_TRUE(handler.Save(SampleRecord()));
        const std::optional<GameData> back = handler.Load();
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == SampleRecord());
        EXPECT_EQ(back->Username, SampleRecord().Username);
        // Plain text must parse and scrambled text must not, which shows that the flag has an
        // effect and that the round trip is not plain both times.
        EXPECT_EQ(ParseJson(FileText()).has_value(), !scrambled);
        EXPECT_TRUE(Utf16::FromUtf8(FileText()).has_value()) << "the file is UTF-8 either way";
    }
}

TEST_F(SaveFileTest, ScramblingIsACharacterWiseExclusiveOrWithTheCodeWord) {
    const std::string word = Config::Current().GetString(FileDataHandler::CODE_WORD_SETTING);
    ASSERT_EQ(word.size(), 32u);
    const FileDataHandler handler = Handler(true);
    // Zeros give back the code word itself, repeated from position 32 on.
    const std::u16string scrambledZeros = handler.EncryptDecrypt(std::u16string(40, u'\0'));
    ASSERT_EQ(scrambledZeros.size(), 40u);
    for (std::size_t i = 0; i < scrambledZeros.size(); ++i) EXPECT_EQ(scrambledZeros[i], char16_t(word[i % 32]));
    // Whole 16-bit units, surrogate halves included; twice is the identity.
    const std::u16string text = u"{\"Username\": \"Zo\u00eb \U0001F409\"}";
    const std::u16string once = handler.EncryptDecrypt(text);
    EXPECT_EQ(once.size(), text.size());
    ASSERT_EQ(text[14], u'Z');
    EXPECT_EQ(once[14], char16_t(u'Z' ^ word[14]));
    ASSERT_EQ(text[18], char16_t(0xD83D));                 // the high half of the dragon
    EXPECT_EQ(once[18], char16_t(0xD83D ^ word[18]));
    // The same call scrambles and unscrambles, so the position must start at zero each time.
    EXPECT_EQ(handler.EncryptDecrypt(once), text);
}

TEST_F(SaveFileTest, AFileReadWithTheWrongScramblingIsReportedAndSetAside) {
    for (bool writtenScrambled : {true, false}) {
        SCOPED_TRACE(writtenScrambled ? "scrambled file read plain" : "plain file read scrambled");
        ASSERT_TRUE(Handler(writtenScrambled).Save(SampleRecord()));
        const std::string written = FileText();
        LogCapture log;
        // The wrong setting gives text that is no JSON object, so it is treated like any damaged
        // file.
        EXPECT_FALSE(Handler(!writtenScrambled).Load());
        EXPECT_TRUE(log.AnyStartsWith("Error occured when trying to load data from file " + File().string() + "\n"));
        // Moved away, not copied: the next save finds the name free and cannot overwrite the kept
        // file.
        EXPECT_FALSE(std::filesystem::exists(File()));
        const auto kept = FilesStartingWith(Paths::PersistentDir(), std::string(FILE_NAME) + ".unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Files::ReadText(kept[0]), written);
        // The right setting still reads the kept copy.
        EXPECT_TRUE(FileDataHandler(Paths::PersistentDir(), kept[0].filename().string(), writtenScrambled).Load());
        // The next pass expects exactly one kept file, so this one has to go.
        std::filesystem::remove(kept[0]);
    }
}

// A player's first start has no file, which is no error. An empty result with a silent log tells
// this case from a damaged file.
TEST_F(SaveFileTest, NoFileIsNoRecordAndNothingIsLogged) {
    LogCapture log;
    EXPECT_FALSE(Handler(true).Load());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFileTest, MissingMembersTakeFreshValuesAndUnknownOnesAreIgnored) {
    const FileDataHandler handler = Handler(false);
    // The unknown member holds an object with a list, so a whole nested value has to be skipped
    // and not just a number.
    const auto data = handler.FromFileText(
        R"({"IsEmptyGameFile": true, "Lives": 1, "Username": "Ada", "LaterMember": {"a": [1, 2]}})");
    ASSERT_TRUE(data);
    GameData expected;
    expected.Lives = 1;
    expected.Username = "Ada";
    EXPECT_TRUE(*data == expected);
    EXPECT_TRUE(handler.FromFileText(R"({"IsEmptyGameFile": true})") == GameData{});
}

TEST_F(SaveFileTest, ShortFixedArraysAreFilledUpAndOtherArraysKeepTheirLength) {
    const auto data = Handler(false).FromFileText(R"({"IsEmptyGameFile": true,
        "EndGameRewards": [3, 2], "BestTimes": [1.5], "UnlockedRunes": [true],
        "SkillCoins": [true, false, true, true], "TutorialUIUnlocked": [true],
        "FiveBagMega": [1]})");
    ASSERT_TRUE(data);
    // Two values are given and 19 zeros fill the list up to its 21 places.
    std::vector<int> rewards(21, 0);
    rewards[0] = 3;
    rewards[1] = 2;
    EXPECT_EQ(data->EndGameRewards, rewards);
    EXPECT_EQ(data->BestTimes, (std::vector<float>{1.5f, 0.0f, 0.0f}));
    EXPECT_EQ(data->UnlockedRunes, (std::vector<bool>{true, false, false, false, false, false, false, false}));
    // The list has three places in a fresh record, yet the fourth value is not cut off.
    EXPECT_EQ(data->SkillCoins, (std::vector<bool>{true, false, true, true}));  // longer: kept
    EXPECT_EQ(data->TutorialUIUnlocked, std::vector<bool>{true});              // its reader decides
    EXPECT_EQ(data->FiveBagMega, std::vector<int>{1});
}

TEST_F(SaveFileTest, WrongTypesAndBrokenTextMakeTheFileUnreadable) {
    struct Case {
        const char* text;
        const char* why;  // start of the description
    };
    // Values are never bent to fit: 3.5 is not rounded, 0 and 1 are no booleans, and null does not
    // count as missing. 2147483648 and -2147483649 lie one step outside an int, and 1e39 is above
    // the largest float, about 3.4e38. The description names the member, also when the wrong value
    // sits inside a list.
    const Case cases[] = {
        {R"({"Lives": "3"})", "member 'Lives'"},
        {R"({"Lives": 3.5})", "member 'Lives'"},
        {R"({"Lives": 2147483648})", "member 'Lives'"},
        {R"({"Lives": -2147483649})", "member 'Lives'"},
        {R"({"Lives": null})", "member 'Lives'"},
        {R"({"GameTime": true})", "member 'GameTime'"},
        {R"({"GameTime": 1e39})", "member 'GameTime'"},
        {R"({"Username": 5})", "member 'Username'"},
        {R"({"RuneSimple": [1, "x"]})", "member 'RuneSimple'"},
        {R"({"UnlockedRunes": [0, 1]})", "member 'UnlockedRunes'"},
        {R"({"CurseSimple": {}})", "member 'CurseSimple'"},
        {R"({"BestTimes": [1, null]})", "member 'BestTimes'"},
        {"[1, 2]", "the text is not a JSON object"},
        {"\"text\"", "the text is not a JSON object"},
        {"{ \"Lives\": 3", "[json.exception.parse_error"},
        {"", "[json.exception.parse_error"},
        {"{\"Username\": \"\xff\"}", "[json.exception.parse_error"},
        {"{\"Username\": \"\\ud800\"}", "[json.exception.parse_error"},
    };
    const FileDataHandler handler = Handler(false);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(handler.FromFileText(c.text, &error)) << c.text;
        // A search from the back that may only begin at position 0 finds the text just when the
        // description starts with it.
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST_F(SaveFileTest, NumbersAtTheLimitsOfTheirTypesAreRead) {
    // The time is the largest float written out as a double, so it must pass the range check that
    // refuses 1e39. 1e-45 lies below the smallest float, about 1.4e-45, and rounds up to it.
    const auto data = Handler(false).FromFileText(
        R"({"IsEmptyGameFile": true, "GoldCount": -2147483648, "CoinCount": 2147483647, "GameTime": 3.4028234663852886e38,
            "FixedSeeds": [1, -0.0, 1e-45]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GoldCount, std::numeric_limits<int>::min());
    EXPECT_EQ(data->CoinCount, std::numeric_limits<int>::max());
    EXPECT_EQ(data->GameTime, std::numeric_limits<float>::max());
    EXPECT_EQ(data->FixedSeeds[0], 1.0f);
    EXPECT_GT(data->FixedSeeds[2], 0.0f);  // the smallest float, not zero
}

TEST_F(SaveFileTest, ATimeThatIsNotANumberIsSavedAsZeroSoTheFileStaysReadable) {
    GameData data = SampleRecord();
    // JSON has no form for NaN or infinity; the library writes null, and a null number makes the
    // whole file unreadable. One bad time would then cost the player the run.
    data.GameTime = std::nanf("");
    data.BestTimes[1] = INFINITY;
    FileDataHandler handler = Handler(true);
    ASSERT_TRUE(handler.Save(data));
    const auto back = handler.Load();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GameTime, 0.0f);
    EXPECT_EQ(back->BestTimes[1], 0.0f);
}

TEST_F(SaveFileTest, AnOversizedFileIsNotReadIntoMemory) {
    // One byte more than allowed is the smallest size that must be refused. The file is then set
    // aside like a damaged one.
    WriteFile(std::string(FileDataHandler::MAX_FILE_BYTES + 1, ' '));
    LogCapture log;
    EXPECT_FALSE(Handler(false).Load());
    EXPECT_TRUE(log.AnyStartsWith("Error occured when trying to load data from file "));
    EXPECT_EQ(FilesStartingWith(Paths::PersistentDir(), std::string(FILE_NAME) + ".unreadable-").size(), 1u);
}

TEST_F(SaveFileTest, SavingMakesMissingFoldersAndAFailedSaveIsReported) {
    // Neither a nor b exists yet, so the save has to make both levels.
    FileDataHandler deep(temp() / "a" / "b", FILE_NAME, true);
    ASSERT_TRUE(deep.Save(SampleRecord()));
    EXPECT_TRUE(deep.Load());
    // A folder where the file should be: the write fails, is logged, and nothing is lost.
    std::filesystem::create_directories(File() / "x");
    LogCapture log;
    EXPECT_FALSE(Handler(false).Save(SampleRecord()));
    EXPECT_TRUE(log.AnyStartsWith("Error occursed when trying to save data: " + File().string() + "\n"));
    // The folder still has its content, so the failed save did not clear the target before
    // writing.
    EXPECT_TRUE(std::filesystem::exists(File() / "x"));
}

TEST_F(SaveFileTest, AFailedSaveLeavesThePreviousFileIntact) {
    FileDataHandler handler = Handler(true);
    ASSERT_TRUE(handler.Save(SampleRecord()));
    const std::string before = FileText();
    // The temporary file cannot be made: the save fails before anything reaches the target.
    std::filesystem::create_directories(Paths::Persistent(std::string(FILE_NAME) + ".tmp/blocked"));
    // A different amount of gold makes a save that went through visible in the comparison.
    GameData changed = SampleRecord();
    changed.GoldCount = 1;
    LogCapture log;
    EXPECT_FALSE(handler.Save(changed));
    EXPECT_TRUE(log.AnyStartsWith("Error occursed when trying to save data: "));
    // The bytes are the same, and the load below shows that the blocked temporary file does not
    // disturb reading either.
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(handler.Load() == SampleRecord());
}

TEST_F(SaveFileTest, AKillInTheMiddleOfSavingNeverLeavesABrokenFile) {
    // A big record makes each save long enough for kills to land inside it:
    // while writing, after the write and before the rename, or after it.
    GameData big = SampleRecord();
    // 200000 entries must all come back, so a file cut short would show in the size as well as in
    // the parsing.
    big.FiveBagMega.assign(200000, 5);
    FileDataHandler handler = Handler(true);
    ASSERT_TRUE(handler.Save(big));
    // The fixed seed gives the same waiting times in each run, though where a kill lands still
    // depends on the machine.
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves without end and leaves only by the kill, so it never returns into
            // the test framework and runs no other test.
            for (int gold = 0;; ++gold) {
                big.GoldCount = gold;
                handler.Save(big);
            }
        }
        // Between 0.5 and 40 milliseconds, spread so that the kills hit different stages of a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 40000)(random)));
        ::kill(child, SIGKILL);
        // The wait makes sure the child is gone before the file is read, and it removes the dead
        // process from the system's table.
        int status = 0;
        ::waitpid(child, &status, 0);
        LogCapture log;
        const std::optional<GameData> back = handler.Load();
        ASSERT_TRUE(back) << "round " << round;
        // The gold is not checked, since the record of any finished save, or the one from before
        // the fork, is a right answer.
        EXPECT_EQ(back->FiveBagMega.size(), 200000u);
        EXPECT_EQ(back->Username, big.Username);
        // A temporary file left by the kill must not lead to a message, and the saved run must not
        // be set aside.
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(SaveFileTest, AMalformedCodeWordStopsReadingAndWritingWithoutLosingTheFileOrTellingTheWord) {
    ASSERT_TRUE(Handler(true).Save(SampleRecord()));
    const std::string before = FileText();
    const std::string good = Config::Current().GetString(FileDataHandler::CODE_WORD_SETTING);
    std::string upper = good;
    // Without the cast a negative char would be undefined behaviour in toupper.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // In turn: no word at all, one character short, one too many, upper case, and a g in the first
    // place.
    for (const std::string& word : {std::string(), good.substr(1), good + "0", upper, "g" + good.substr(1)}) {
        SCOPED_TRACE(word);
        // Set reads its value as JSON, so the quotes make sure that the word arrives as a string,
        // whatever characters it has.
        engine().GetConfig().Set(FileDataHandler::CODE_WORD_SETTING, "\"" + word + "\"");
        LogCapture log;
        FileDataHandler handler = Handler(true);
        EXPECT_FALSE(handler.Load());
        EXPECT_FALSE(handler.Save(GameData{}));
        EXPECT_TRUE(log.AnyStartsWith("Error occured when trying to load data from file "));
        EXPECT_TRUE(log.AnyStartsWith("Error occursed when trying to save data: "));
        for (const auto& line : log.lines) {
            // An empty text is found in every line, so the check would fail for the empty word.
            if (!word.empty()) {
                EXPECT_EQ(line.find(word), std::string::npos) << line;
            }
            // The right word must stay out of the log too, because the tested words are made from
            // it.
            EXPECT_EQ(line.find(good), std::string::npos) << line;
        }
        // Unlike a damaged file, this one is neither set aside nor written over: the setting is at
        // fault, and with the right word the run can still be read.
        EXPECT_EQ(FileText(), before);
    }
}
