// A broken, missing or wrongly typed configuration loses no setting: the
// game's built-in values are the shipped file's, and a value of the wrong
// kind is refused with its key and the kind it must be, whichever layer
// (shipped file, player's file, command line) brings it.
#include "app/GameApp.h"
#include "engine/platform/Files.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/FileDataHandler.h"
#include "tests/core/LogLines.h"
#include "testkit/HostileFiles.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::test;

namespace {

// What the real shipped config.json must yield as its code word. The value is repeated here, so
// the two must change together.
constexpr const char* SHIPPED_CODE_WORD = "ae687d3a75977523a519181d8148a972";

// NameTheGame fills the options in plain memory, so the built-in settings can be read without
// starting a GameApp.
Json BuiltIn() {
    EngineOptions options;
    NameTheGame(options);
    return options.configDefaults;
}

// Puts what a row names where a configuration file goes; nothing for nullopt.
void Place(const std::filesystem::path& file, const std::optional<std::string>& what) {
    // The text is either one of the HOSTILE_ names, which asks for a pipe, a folder or a huge
    // file, or the content of the file itself.
    if (what) lex::test::PlaceHostileFile(file, *what);
}

// One row: what each of the three layers brings, then what the loaded Config must answer.
struct Case {
    const char* name;
    std::optional<std::string> shipped;  // nullopt: no file
    std::optional<std::string> user;
    // Key and text as --set gives them, applied in order after both files.
    std::vector<std::pair<std::string, std::string>> sets;
    std::string fileName;
    bool scrambled;
    std::string said;  // a part of one logged line ("" none asked for)
};

}  // namespace

// The code word must be present before it is erased. Otherwise a shipped file without one would
// compare equal too, and its loss would go unnoticed.
TEST(ConfigDefaults, TheBuiltInValuesAreTheShippedFileButItsCodeWord) {
    const auto shipped = Files::ReadText(std::filesystem::path(LEX_TEST_DATA_DIR) / "config.json");
    ASSERT_TRUE(shipped);
    Json expected = ParseJson(*shipped).value_or(Json());
    ASSERT_TRUE(expected["save"].contains("codeWord"));
    expected["save"].erase("codeWord");
    EXPECT_EQ(expected, BuiltIn());
}

TEST(ConfigDefaults, NoBrokenLayerLosesOrMistypesASetting) {
    const std::string real = Files::ReadText(std::filesystem::path(LEX_TEST_DATA_DIR) / "config.json").value_or("");
    // Both values differ from the built-in "savedrun.dat" and true, so a row shows whether a
    // setting came from this file or from the defaults.
    const std::string good = R"({"save": {"fileName": "run.dat", "scrambled": false, "codeWord": "0123456789abcdef0123456789abcdef"}})";
    // A refused value leaves what the layer below set. With the good shipped file and a player's
    // scrambled of 0, the answer stays false from the shipped file, not the built-in true. On the
    // command line the wanted kind decides: "123" is accepted as a text for save.fileName, while
    // "0" for save.scrambled is refused as a whole number. An object given for save is merged, so
    // {"scrambled": false} leaves fileName at "savedrun.dat".
    const std::vector<Case> cases = {
        {"the shipped file", good, std::nullopt, {}, "run.dat", false, ""},
        {"no shipped file", std::nullopt, std::nullopt, {}, "savedrun.dat", true, "is missing; using built-in defaults"},
        {"an empty shipped file", "", std::nullopt, {}, "savedrun.dat", true, "is malformed"},
        {"a truncated shipped file", R"({"save": {"fileName": "run.dat", "scr)", std::nullopt, {}, "savedrun.dat", true,
         "is malformed"},
        {"a shipped file that is a list", "[1, 2]", std::nullopt, {}, "savedrun.dat", true, "is malformed"},
        {"a pipe in the shipped file's place", HOSTILE_PIPE, std::nullopt, {}, "savedrun.dat", true, "not a plain file"},
        {"a folder in the shipped file's place", HOSTILE_FOLDER, std::nullopt, {}, "savedrun.dat", true, "not a plain file"},
        {"a shipped file of megabytes", HOSTILE_HUGE, std::nullopt, {}, "savedrun.dat", true, "bytes, more than"},
        {"scrambled as text in the shipped file", R"({"save": {"scrambled": "false"}})", std::nullopt, {},
         "savedrun.dat", true, "'save.scrambled' in '"},
        {"scrambled as a number in the player's file", good, R"({"save": {"scrambled": 0}})", {}, "run.dat", false,
         "must be true or false, not a whole number"},
        {"a number for the file name", real, R"({"save": {"fileName": 7}})", {}, "savedrun.dat", true,
         "'save.fileName' in '"},
        {"the save section as a text", real, R"({"save": "none"})", {}, "savedrun.dat", true,
         "'save' in '"},
        {"the save section as null", real, R"({"save": null})", {}, "savedrun.dat", true,
         "must be an object, not null"},
        {"an object for the file name", real, R"({"save": {"fileName": {"a": 1}}})", {}, "savedrun.dat", true,
         "must be a text, not an object"},
        {"a good player's file", real, R"({"save": {"fileName": "mine.dat"}})", {}, "mine.dat", true, ""},
        {"--set scrambled to false", real, std::nullopt, {{"save.scrambled", "false"}}, "savedrun.dat", false,
         ""},
        {"--set scrambled to a word", real, std::nullopt, {{"save.scrambled", "no"}}, "savedrun.dat", true,
         "'save.scrambled' set on the command line must be true or false, not a text"},
        {"--set scrambled to a number", real, std::nullopt, {{"save.scrambled", "0"}}, "savedrun.dat", true,
         "must be true or false, not a whole number"},
        {"--set a file name of digits", real, std::nullopt, {{"save.fileName", "123"}}, "123", true, ""},
        {"--set below the file name", real, std::nullopt, {{"save.fileName.x", "1"}}, "savedrun.dat", true,
         "'save.fileName' set on the command line must be a text, not an object"},
        {"--set the save section to a number", real, std::nullopt, {{"save", "3"}}, "savedrun.dat", true,
         "must be an object, not a whole number"},
        {"--set the save section, in part", real, std::nullopt, {{"save", R"({"scrambled": false})"}},
         "savedrun.dat", false, ""},
    };
    const Json builtIn = BuiltIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so a row with no file cannot pick up the one before it.
        TempDir dir;
        const auto shipped = dir.Path() / "shipped.json", user = dir.Path() / "user.json";
        Place(shipped, c.shipped);
        Place(user, c.user);
        // A fatal failure inside a helper ends only that helper, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        // Made before the Config, so that messages from all three layers are caught.
        LogLines log;
        Config config;
        // The order is the precedence: defaults lowest, then the shipped file, the player's file,
        // and last the command line.
        config.SetDefaults(builtIn);
        config.Load(shipped, user);
        for (const auto& [key, value] : c.sets) config.Set(key, value);
        EXPECT_EQ(config.GetString(DataPersistenceManager::FILE_NAME_SETTING), c.fileName);
        // Fatal, because the next line dereferences the result.
        ASSERT_NE(config.Find(DataPersistenceManager::SCRAMBLED_SETTING), nullptr);
        // Looks at the stored value itself, since GetBool could hide a wrong kind behind its
        // fallback.
        EXPECT_TRUE(config.Find(DataPersistenceManager::SCRAMBLED_SETTING)->is_boolean());
        // The fallback is the opposite of the expected value. A row that expects true passes
        // false, so a lost setting cannot pass by falling back.
        EXPECT_EQ(config.GetBool(DataPersistenceManager::SCRAMBLED_SETTING, !c.scrambled), c.scrambled);
        // The code word comes from the shipped file alone.
        const std::string word = config.GetString(FileDataHandler::CODE_WORD_SETTING);
        // An absent shipped file (nullopt) equals neither text and takes the last branch, as do
        // the broken ones.
        if (c.shipped == good) {
            EXPECT_EQ(word.size(), FileDataHandler::CODE_WORD_LENGTH);
        } else if (c.shipped == real) {
            EXPECT_EQ(word, SHIPPED_CODE_WORD);
        } else {
            // The defaults hold no code word, so without a usable shipped one the setting reads as
            // empty.
            EXPECT_EQ(word, "");
        }
        if (!c.said.empty()) {
            // Exactly one line: a refusal may be neither silent nor repeated.
            EXPECT_EQ(log.Count(c.said), 1) << (log.lines.empty() ? "" : log.lines.back());
        } else {
            // A row that asks for no message also demands that no line mentions "Configuration".
            EXPECT_EQ(log.Count("Configuration"), 0) << (log.lines.empty() ? "" : log.lines.front());
        }
    }
}
