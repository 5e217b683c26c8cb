#pragma once
// The two folders of one running engine: the shipped data folder (read-only)
// and the player's own folder for saves, settings and preferences. Each
// engine keeps its own, so a second engine never reads the first's folders.
#include <filesystem>
#include <string>

namespace lex {

struct PathOptions {
    std::filesystem::path dataDir;  // empty: next to the executable, then the build's copy, then ./data
    std::filesystem::path saveDir;  // empty: $XDG_DATA_HOME/<saveFolderName>, ~/.local/share/..., or
                                    // <saveFolderName>-save in the working folder
    std::string dataMarker;         // a folder the data folder holds, to know it by ("" any folder)
    std::string saveFolderName = "lex-engine";
};

class PathSet {
public:
    // Finds (or takes) the folders and makes the player's one; logs a missing
    // data folder or a player's folder that cannot be written.
    void Configure(const PathOptions& options);
    bool Configured() const { return _configured; }

    const std::filesystem::path& DataDir() const { return _data; }
    // Empty when no folder could be found at all (logged); nothing is kept then.
    const std::filesystem::path& PersistentDir() const { return _persistent; }
    bool PersistentWritable() const { return _writable; }

private:
    std::filesystem::path _data;
    std::filesystem::path _persistent;
    bool _writable = false;
    bool _configured = false;
};

}  // namespace lex
