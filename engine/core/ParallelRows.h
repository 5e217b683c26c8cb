#pragma once
// Runs a picture's rows on a few threads at once and returns when all are
// done: for pure per-row work such as painting a texture in code, which
// would otherwise hold up the start of a scene on one core. Each row is
// worked by exactly one thread, so a painter that only writes its own row's
// pixels needs no locking.
#include <functional>

namespace lex {

class ParallelRows {
public:
    // At most this many threads, the caller's among them.
    static constexpr int MAX_THREADS = 4;

    static void Run(int rows, const std::function<void(int row)>& work);
};

}  // namespace lex
