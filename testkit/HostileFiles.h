#pragma once
// Puts a hostile thing where a settings file goes, for tests of the readers:
// a pipe (reading it would wait for ever), a folder, megabytes of JSON, or
// the given text.
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace lex::test {

inline constexpr const char* HOSTILE_PIPE = "<pipe>";
inline constexpr const char* HOSTILE_FOLDER = "<folder>";
inline constexpr const char* HOSTILE_HUGE = "<huge>";  // 2 MiB, over any settings file's limit

inline void PlaceHostileFile(const std::filesystem::path& file, const std::string& what) {
    if (what == HOSTILE_PIPE) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else if (what == HOSTILE_FOLDER) {
        std::filesystem::create_directories(file);
    } else if (what == HOSTILE_HUGE) {
        ASSERT_TRUE(Files::WriteAtomic(file, "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"));
    } else {
        ASSERT_TRUE(Files::WriteAtomic(file, what));
    }
}

}  // namespace lex::test
