#include "engine/platform/Paths.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <unistd.h>

namespace lex {

namespace {

struct PathState {
    std::filesystem::path data;
    std::filesystem::path persistent;
    bool writable = false;
    bool configured = false;
};

PathState& State() {
    static PathState state;
    return state;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path FindDataDir() {
    std::vector<std::filesystem::path> candidates;
    const auto exeDir = ExecutableDir();
    if (!exeDir.empty()) candidates.push_back(exeDir / "data");
#ifdef LEX_BUILD_DATA_DIR
    candidates.emplace_back(LEX_BUILD_DATA_DIR);
#endif
    candidates.emplace_back("data");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(c / "Words", ec)) return c;
    }
    return candidates.front();
}

std::filesystem::path DefaultPersistentDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lexidelve";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lexidelve";
    }
    return std::filesystem::current_path() / "lexidelve-save";
}

}  // namespace

void Paths::Configure(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir) {
    PathState& s = State();
    s.configured = true;
    s.data = dataDir.empty() ? FindDataDir() : dataDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(s.data, ec)) {
        Log::Error("Data folder '{}' is missing; word lists, fonts and sounds will not load", s.data.string());
    }
    s.persistent = saveDir.empty() ? DefaultPersistentDir() : saveDir;
    std::string error;
    s.writable = Files::EnsureWritableDirectory(s.persistent, &error);
    if (!s.writable) {
        Log::Error("Save folder '{}' is not writable ({}); progress and settings will not be kept",
                   s.persistent.string(), error);
    }
}

const std::filesystem::path& Paths::DataDir() {
    if (!State().configured) Configure({}, {});
    return State().data;
}

const std::filesystem::path& Paths::PersistentDir() {
    if (!State().configured) Configure({}, {});
    return State().persistent;
}

bool Paths::PersistentWritable() {
    if (!State().configured) Configure({}, {});
    return State().writable;
}

}  // namespace lex
