/*
 * Forwards static folder queries to the current engine's PathSet, or to a function-local one while
 * none is set. Each query first configures a set that has not been configured.
 */
#include "engine/platform/Paths.h"

namespace lex {

namespace {
PathSet* g_paths = nullptr;

PathSet& Configured(PathSet& paths) {
    if (!paths.Configured()) paths.Configure({});
    return paths;
}
}  // namespace

PathSet& Paths::State() {
    static PathSet resting;
    return g_paths ? *g_paths : resting;
}

// Borrowed: reset it before the set dies.
void Paths::SetCurrent(PathSet* paths) { g_paths = paths; }

void Paths::Configure(const PathOptions& options) { State().Configure(options); }

const std::filesystem::path& Paths::DataDir() { return Configured(State()).DataDir(); }

const std::filesystem::path& Paths::PersistentDir() { return Configured(State()).PersistentDir(); }

bool Paths::PersistentWritable() { return Configured(State()).PersistentWritable(); }

}  // namespace lex
