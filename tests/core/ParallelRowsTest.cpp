// Rows worked on several threads: every row exactly once, whatever the count.
#include "engine/core/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace lex {
namespace {

TEST(ParallelRows, EveryRowIsWorkedExactlyOnce) {
    for (int rows : {0, 1, 7, 8, 9, 513}) {
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(rows));
        ParallelRows::Run(rows, [&](int row) { ++seen[static_cast<std::size_t>(row)]; });
        for (int row = 0; row < rows; ++row) EXPECT_EQ(seen[static_cast<std::size_t>(row)].load(), 1) << rows << " rows, row " << row;
    }
}

}  // namespace
}  // namespace lex
