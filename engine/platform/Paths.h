#pragma once
// The two folders the game knows: the shipped data folder (read-only) and the
// player's own folder for saves, settings and preferences.
#include <filesystem>

namespace lex {

class Paths {
public:
    // dataDir empty: next to the executable, then the build's copy, then ./data.
    // saveDir empty: $XDG_DATA_HOME/lexidelve (or ~/.local/share/lexidelve).
    static void Configure(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir);

    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& PersistentDir();
    // False when the player's folder could not be made or written (logged once).
    static bool PersistentWritable();

    static std::filesystem::path Data(const std::filesystem::path& relative) { return DataDir() / relative; }
    static std::filesystem::path Persistent(const std::filesystem::path& relative) { return PersistentDir() / relative; }
};

}  // namespace lex
