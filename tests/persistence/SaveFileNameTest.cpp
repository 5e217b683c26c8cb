// The saved run's file name comes from the configuration (config.json or
// --set): only a plain name inside the player's folder is used; any other is
// refused, and nothing is read or written anywhere else.
#include "tests/core/TestEngine.h"
#include "testkit/SaveTestSupport.h"

#include "engine/platform/Paths.h"
#include "persistence/FileDataHandler.h"

#include <set>

using namespace lex;
using lex::test::EngineTest;
using lex::test::LogCapture;
using lex::test::SampleRecord;

namespace {

// Tries plain and unusable file names on FileDataHandler and compares the folder tree before and
// after a save and a load. The walk records folders as well as files, so a stray directory would
// show up too. A plain name must yield exactly one new file in the player's folder; a refused name
// must leave nothing new and be reported by both calls.
std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& dir) {
    std::set<std::filesystem::path> files;
    std::error_code ec;
    // With the error code the walk does not throw; on an error it ends and returns what it has
    // gathered so far.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != decltype(it)(); it.increment(ec)) {
        files.insert(it->path());
    }
    return files;
}

class SaveFileNameTest : public EngineTest {};

}  // namespace

TEST_F(SaveFileNameTest, OnlyAPlainFileNameIsUsed) {
    struct Case {
        const char* name;
        std::string fileName;
        bool plain;
    };
    // Dots alone do not disqualify a name: "..run" is plain, ".." is not. The NUL case passes its
    // length of 12, because otherwise the string would stop at "run" and count as plain.
    const std::vector<Case> cases = {
        {"the shipped name", "savedrun.dat", true},
        {"a name starting with dots", "..run", true},
        {"dots inside", "run..dat", true},
        {"a hidden file", ".savedrun", true},
        {"the longest allowed", std::string(FileDataHandler::MAX_FILE_NAME_BYTES, 'r'), true},
        {"the parent folder's file", "../x", false},
        {"deeper up", "../../x.dat", false},
        {"an absolute path", (temp() / "absolute.dat").string(), false},
        {"folders below", "a/b/c.dat", false},
        {"a trailing slash", "run/", false},
        {"the folder itself", ".", false},
        {"its parent", "..", false},
        {"a NUL inside", std::string("run\0/../../x", 12), false},
        {"too long for a set-aside copy", std::string(FileDataHandler::MAX_FILE_NAME_BYTES + 1, 'r'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileDataHandler::IsPlainFileName(c.fileName), c.plain);
        for (bool scrambled : {false, true}) {
            // The snapshot covers the whole temporary tree, so a file written above or beside the
            // player's folder is noticed as well.
            const std::set<std::filesystem::path> before = FilesUnder(temp());
            FileDataHandler handler(Paths::PersistentDir(), c.fileName, scrambled);
            LogCapture log;
            EXPECT_EQ(handler.Save(SampleRecord()), c.plain);
            const std::optional<GameData> back = handler.Load();
            EXPECT_EQ(back.has_value(), c.plain);
            std::set<std::filesystem::path> made = FilesUnder(temp());
            for (const auto& file : before) made.erase(file);
            if (c.plain) {
                EXPECT_EQ(made, std::set<std::filesystem::path>{Paths::PersistentDir() / c.fileName});
                // If the file stayed, the scrambled pass would find it in its first snapshot and
                // the set of new files would come out empty.
                std::filesystem::remove(Paths::PersistentDir() / c.fileName);
            } else {
                // The message is evaluated only when the check fails, so begin() is not
                // dereferenced on an empty set.
                EXPECT_TRUE(made.empty()) << made.begin()->string();
                EXPECT_TRUE(log.AnyStartsWith("Error occursed when trying to save data: "));
                int said = 0;
                for (const auto& line : log.lines) said += line.find("is not a plain file name") != std::string::npos;
                EXPECT_EQ(said, 2);  // the save and the load
            }
        }
    }
}
