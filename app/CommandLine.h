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
    std::string scene;        // one of GAME_SCENES; empty: the run (MainGame)
    long frames = 0;          // 0: until the player quits
    std::string screenshot;   // PNG of the last frame
    std::string dataDir;
    std::string saveDir;
    int width = 1280;
    int height = 720;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
    bool help = false;
    std::string wordsOf;      // --words-of: print the board of this big word and exit
    bool newRun = false;      // --new-run: a fresh run in the saved-run record, then the run's scene
    int difficulty = 1;       // --difficulty: 1 Easy, 2 Medium, 3 Hard (with --new-run)
    bool hardcore = false;    // --hardcore: one life (with --new-run)
    std::optional<float> autoplay;  // --autoplay[=SKILL]: the bot plays, finding this share of the words
    bool frameStats = false;  // --frame-stats: each frame waited for and timed, one JSON line at exit
    // --curses M,R,...: the new run's curse meter and each curse's rounds owed (for looking at them)
    std::vector<int> curses;
};

inline constexpr float DEFAULT_AUTOPLAY_SKILL = 0.7f;

struct ParseResult {
    LaunchOptions options;
    std::string error;  // one line; empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// One line when a folder the launch names cannot serve (a missing --data
// folder would open a black window); empty when all is well.
std::string CheckLaunchFolders(const LaunchOptions& options);
std::string UsageText();

}  // namespace lex
