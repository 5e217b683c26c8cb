// Whatever the surroundings (variables unset, the working folder deleted
// under the running process, a save folder that cannot be made), making the
// engine never throws: it saves where it says, or says it cannot save.
#include "LogLines.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace lex;
using lex::test::LogLines;
using lex::test::TempDir;

namespace {

// Sets or clears a variable for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Stands in a folder that is then deleted, and goes back at the end.
class GoneWorkingFolder {
public:
    explicit GoneWorkingFolder(const std::filesystem::path& where) : _back(std::filesystem::current_path()) {
        std::filesystem::create_directories(where);
        EXPECT_EQ(::chdir(where.c_str()), 0);
        std::filesystem::remove(where);
    }
    ~GoneWorkingFolder() { EXPECT_EQ(::chdir(_back.c_str()), 0); }

private:
    std::filesystem::path _back;
};

struct Case {
    const char* name;
    std::optional<std::string> xdg;   // relative to the test's folder; "" leaves it set but empty
    std::optional<std::string> home;  // likewise
    bool workingFolderGone;
    std::string saveDir;              // --save-dir, relative to the test's folder unless it starts with '.'
    std::string folder;               // the player's folder expected, relative to the test's folder; "" none
    bool writable;
    std::string said;                 // a part of a line the engine must log ("" none asked for)
};

}  // namespace

TEST(StartupFolders, NoSurroundingsMakeTheEngineThrow) {
    const std::vector<Case> cases = {
        {"the usual variable, working folder gone", "xdg", "home", true, "", "xdg/game", true, ""},
        {"only HOME, working folder gone", std::nullopt, "home", true, "", "home/.local/share/game", true, ""},
        {"empty variables count as unset", "", "", false, "", "here/game-save", true, "saving in '"},
        {"neither variable, a working folder", std::nullopt, std::nullopt, false, "", "here/game-save", true,
         "saving in '"},
        {"neither variable, working folder gone", std::nullopt, std::nullopt, true, "", "", false,
         "No save folder: neither XDG_DATA_HOME nor HOME is set and the working folder cannot be found"},
        {"the variable beneath a plain file", "plain/below", std::nullopt, false, "", "plain/below/game", false,
         "is not writable"},
        {"a relative save folder, working folder gone", std::nullopt, std::nullopt, true, "./relative", "", false,
         "is not writable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        std::ofstream(temp.Path() / "plain") << "x";
        std::filesystem::create_directories(temp.Path() / "here");
        const auto inTemp = [&temp](const std::optional<std::string>& part) -> std::optional<std::string> {
            if (!part || part->empty()) return part;
            return (temp.Path() / *part).string();
        };
        ScopedVariable xdg("XDG_DATA_HOME", inTemp(c.xdg));
        ScopedVariable home("HOME", inTemp(c.home));
        const std::filesystem::path back = std::filesystem::current_path();
        ASSERT_EQ(::chdir((temp.Path() / "here").c_str()), 0);
        std::optional<GoneWorkingFolder> gone;
        if (c.workingFolderGone) gone.emplace(temp.Path() / "gone");

        EngineOptions options;
        options.headless = true;
        options.saveFolderName = "game";
        options.saveDir = c.saveDir;
        LogLines log;
        std::unique_ptr<Engine> engine;
        EXPECT_NO_THROW(engine = std::make_unique<Engine>(options));
        if (engine) {
            const std::filesystem::path expected = c.folder.empty() ? std::filesystem::path() : temp.Path() / c.folder;
            if (c.saveDir.empty()) {
                EXPECT_EQ(Paths::PersistentDir(), expected);
            }
            EXPECT_EQ(Paths::PersistentWritable(), c.writable);
            if (!c.said.empty()) {
                EXPECT_EQ(log.Count(c.said), 1);
            }
            EXPECT_NO_THROW(engine->StepFrames(2));
            EXPECT_NO_THROW(engine.reset());
        }
        gone.reset();
        ASSERT_EQ(::chdir(back.c_str()), 0);
    }
}
