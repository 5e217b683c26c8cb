#pragma once
// The options of the lexidelve executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lex {

struct LaunchOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string scene;        // empty: the intro
    long frames = 0;          // 0: until the player quits
    std::string screenshot;   // PNG of the last frame
    std::string dataDir;
    std::string saveDir;
    int width = 1280;
    int height = 720;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
    bool help = false;
    std::string wordsOf;      // --words-of: print the board of this big word and exit
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // one line; empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace lex
