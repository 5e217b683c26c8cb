// A file in the saved run's place that is not one the game can use is never
// saved over: valid JSON that is not a saved run is set aside byte for byte,
// and a file the player may not read is left where it is and not replaced.
#include "tests/core/TestEngine.h"
#include "testkit/SaveTestSupport.h"

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GameDataJson.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

using namespace lex;
using lex::test::EngineTest;
using lex::test::FilesStartingWith;
using lex::test::LogCapture;

namespace {

const char* FILE_NAME = "run.save";

class KeepingTheRunTest : public EngineTest {
protected:
    std::filesystem::path File() const { return Paths::Persistent(FILE_NAME); }
    void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary | std::ios::trunc) << text; }
    std::vector<std::filesystem::path> Aside() const {
        return FilesStartingWith(Paths::PersistentDir(), std::string(FILE_NAME) + ".unreadable-");
    }

    // A run of 29 halls as the game writes it.
    static GameData Run29() {
        GameData d = test::SampleRecord();
        d.LoadToVictoryScreen = false;
        d.HallsCompleted = 29;
        return d;
    }
    static std::string Without(std::string text, const std::string& member) {
        return std::regex_replace(text, std::regex("\n  \"" + member + "\": [^\n]*"), "");
    }
    static std::string KeysInLowerCase(std::string text) {
        std::string out;
        bool inKey = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && i + 3 < text.size() && text[i + 3] == '"') inKey = true;
            else if (inKey && text[i] == ':') inKey = false;
            out += inKey ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) : text[i];
        }
        return out;
    }
};

TEST_F(KeepingTheRunTest, JsonThatIsNotASavedRunIsSetAsideBeforeAnythingIsSavedOverIt) {
    const std::string run = GameDataJson::Write(Run29());
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"without IsEmptyGameFile", Without(run, "IsEmptyGameFile")},
        {"keys in lower case", KeysInLowerCase(run)},
        {"one key in other case", std::regex_replace(run, std::regex("\"GoldCount\""), "\"goldCount\"")},
        {"a run without its halls", Without(run, "HallsCompleted")},
        {"a run without its difficulty", Without(run, "ExternalDifficulty")},
        {"empty object", "{}"},
        {"another program's settings", R"({"volume": 3, "fullscreen": true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& kept : Aside()) std::filesystem::remove(kept);
        WriteFile(c.text);
        FileDataHandler handler(Paths::PersistentDir(), FILE_NAME, false);
        LogCapture log;
        EXPECT_FALSE(handler.Load());
        EXPECT_TRUE(log.AnyStartsWith("Error occured when trying to load data from file " + File().string() + "\n"));
        const auto kept = Aside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Files::ReadText(kept[0]), c.text);
        // The next save makes a new file beside the kept one.
        EXPECT_TRUE(handler.Save(GameData{}));
        EXPECT_EQ(Files::ReadText(kept[0]), c.text);
    }
    // What the game itself writes still reads: a run, and a record with no run
    // that lacks the run's members (missing members take their fresh values).
    for (const std::string& text : {run, std::string(R"({"IsEmptyGameFile": true, "Username": "Ada"})")}) {
        WriteFile(text);
        EXPECT_TRUE(FileDataHandler(Paths::PersistentDir(), FILE_NAME, false).Load()) << text;
    }
}

TEST_F(KeepingTheRunTest, ASaveThePlayerMayNotReadIsLeftInPlaceAndNotReplaced) {
    const std::string run = GameDataJson::Write(Run29());
    using Reader = FileDataHandler::Reader;
    struct Case {
        const char* name;
        Reader reader;  // empty: the disk, with the file's permissions taken away
    };
    std::vector<Case> cases = {
        {"read refused", [](const std::filesystem::path&) {
             return FileDataHandler::FileRead{std::nullopt, "Permission denied", true};
         }},
    };
    // Permissions stop everyone but root.
    if (::geteuid() != 0) cases.push_back({"no read permission on disk", Reader{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(run);
        if (!c.reader) ::chmod(File().c_str(), 0);
        FileDataHandler handler(Paths::PersistentDir(), FILE_NAME, false, c.reader);
        LogCapture log;
        EXPECT_FALSE(handler.Load());
        EXPECT_TRUE(handler.ReadDenied());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("permission to read it was denied"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(Aside().empty());
        // A new run is not saved on top of it.
        EXPECT_FALSE(handler.Save(GameData{}));
        ::chmod(File().c_str(), 0644);
        EXPECT_EQ(Files::ReadText(File()), run);
    }
    // Other failures to read still set the file aside.
    WriteFile(run);
    FileDataHandler broken(Paths::PersistentDir(), FILE_NAME, false, [](const std::filesystem::path&) {
        return FileDataHandler::FileRead{std::nullopt, "Input/output error", false};
    });
    EXPECT_FALSE(broken.Load());
    EXPECT_FALSE(broken.ReadDenied());
    EXPECT_EQ(Aside().size(), 1u);
}

}  // namespace
