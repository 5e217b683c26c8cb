/*
 * Settles an engine's two folders in one pass: a folder named in the options wins, otherwise the
 * data folder is searched for and the player's folder is derived from the environment. Configure
 * stores both paths, then records whether the player's one can be written. The filesystem queries
 * here take an error_code, so a failed one becomes an empty path, a passed-over candidate or a log
 * line, not an exception.
 */
#include "engine/platform/PathSet.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <vector>

namespace lex {

namespace {

// Linux's link to the running program. An empty result tells FindDataDir to leave this candidate
// out.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// The order of candidates is the order of preference. The candidate itself is returned, not the
// marker below it: with marker "fonts" and data/fonts present, the answer is data.
std::filesystem::path FindDataDir(const std::string& marker) {
    std::vector<std::filesystem::path> candidates;
    const auto exeDir = ExecutableDir();
    // Joining an empty path would give plain "data" and put the working folder ahead of the
    // build's copy.
    if (!exeDir.empty()) candidates.push_back(exeDir / "data");
#ifdef LEX_BUILD_DATA_DIR
    candidates.emplace_back(LEX_BUILD_DATA_DIR);
#endif
    candidates.emplace_back("data");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(marker.empty() ? c : c / marker, ec)) return c;
    }
    // Nothing matched. The list cannot be empty, since "data" is added unconditionally.
    return candidates.front();
}

// The player's folder by the usual rules; with neither variable set, one in
// the working folder, said so; with that gone too, none (empty), and the
// reason in problem.
std::filesystem::path DefaultPersistentDir(const std::string& name, std::string& problem) {
    // A variable set to nothing counts as unset, or the result would be a relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec || here.empty()) {
        problem = "neither XDG_DATA_HOME nor HOME is set and the working folder cannot be found (" +
                  (ec ? ec.message() : std::string("no name")) + ")";
        return {};
    }
    const std::filesystem::path dir = here / (name + "-save");
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; saving in '{}'", dir.string());
    return dir;
}

}  // namespace

void PathSet::Configure(const PathOptions& options) {
    // Set before anything can fail, so Paths does not search and log again on each query after the
    // early return below.
    _configured = true;
    _data = options.dataDir.empty() ? FindDataDir(options.dataMarker) : options.dataDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(_data, ec)) {
        Log::Error("Data folder '{}' is missing; word lists, fonts and sounds will not load", _data.string());
    }
    std::string error;
    _persistent = options.saveDir.empty() ? DefaultPersistentDir(options.saveFolderName, error) : options.saveDir;
    if (_persistent.empty()) {
        // A relative name would land wherever the process stands; nothing is kept instead.
        _writable = false;
        Log::Error("No save folder: {}; progress and settings will not be kept", error);
        return;
    }
    _writable = Files::EnsureWritableDirectory(_persistent, &error);
    if (!_writable) {
        Log::Error("Save folder '{}' is not writable ({}); progress and settings will not be kept",
                   _persistent.string(), error);
    }
}

}  // namespace lex
