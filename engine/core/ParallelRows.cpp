/*
 * Hands out bands of rows through a shared atomic counter, so threads that finish early take more;
 * the caller works too.
 */
#include "engine/core/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lex {

void ParallelRows::Run(int rows, const std::function<void(int row)>& work) {
    constexpr int BAND = 8;  // rows handed out at a time: neighbours share cache lines
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp((rows + BAND - 1) / BAND, 1, std::min(cores, MAX_THREADS));
    std::atomic<int> next{0};
    auto band = [&] {
        for (int first; (first = next.fetch_add(BAND)) < rows;) {
            for (int row = first; row < std::min(first + BAND, rows); ++row) work(row);
        }
    };
    // Declared last so that the joining destructors run first, while next and band still exist,
    // and Run returns with the rows done.
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back(band);
    band();
}

}  // namespace lex
