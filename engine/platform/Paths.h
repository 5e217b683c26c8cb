#pragma once
// Game code's view of the running engine's folders (engine/platform/PathSet).
// With no engine alive they read a resting set, found with the defaults on
// first use unless Configure was called (a tool that runs no engine).
#include "engine/platform/PathSet.h"

namespace lex {

class Paths {
public:
    // Sets the folders of the running engine (or the resting set).
    static void Configure(const PathOptions& options);

    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& PersistentDir();
    // False when the player's folder could not be made or written (logged once).
    static bool PersistentWritable();

    static std::filesystem::path Data(const std::filesystem::path& relative) { return DataDir() / relative; }
    static std::filesystem::path Persistent(const std::filesystem::path& relative) { return PersistentDir() / relative; }

    static void SetCurrent(PathSet* paths);

private:
    static PathSet& State();
};

}  // namespace lex
