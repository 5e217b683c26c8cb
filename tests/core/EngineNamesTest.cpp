// The engine knows nothing of the game it runs: the game's names reach it
// through EngineOptions, never from inside engine/.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lex {
namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(EngineNames, NoSourceOfTheEngineNamesTheGame) {
    // The game's own title, its data folder's marker, its mixer groups and font.
    const std::vector<std::string> names = {"lexidelve", "\"words\"", "sfxvol", "musicvol", "garamond"};
    const std::filesystem::path engine = std::filesystem::path(LEX_SOURCE_DIR) / "engine";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".txt")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string lowered = Lowered(text.str());
        for (const std::string& name : names) {
            EXPECT_EQ(lowered.find(name), std::string::npos)
                << std::filesystem::relative(entry.path(), engine).string() << " names " << name;
        }
    }
    EXPECT_GT(files, 100);  // the folder was there to read
}

TEST(EngineNames, AnEngineTakesTheGamesNamesFromItsOptions) {
    EngineOptions options;
    EXPECT_TRUE(options.dataMarker.empty());
    EXPECT_TRUE(options.mixerGroups.empty());
    EXPECT_TRUE(options.defaultFont.empty());
    EXPECT_TRUE(options.windowTitle.empty());
    options.dataDir = "/data";
    options.saveDir = "/save";
    options.dataMarker = "Levels";
    options.saveFolderName = "some-game";
    const PathOptions folders = options.FolderOptions();
    EXPECT_EQ(folders.dataDir, "/data");
    EXPECT_EQ(folders.saveDir, "/save");
    EXPECT_EQ(folders.dataMarker, "Levels");
    EXPECT_EQ(folders.saveFolderName, "some-game");
}

}  // namespace
}  // namespace lex
