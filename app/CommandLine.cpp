/*
 * Turns the argument list into LaunchOptions, or into a one-line error. The parser splits a joined
 * "--name=value", deals with --autoplay and the plain flags itself, and passes other options to a
 * table of handlers that check a value and store it. The first error ends the parse; rules between
 * options are checked after the loop, so their order on the command line does not matter. Whether
 * the data folder exists is a separate check, which keeps the parser off the disk.
 */
#include "app/CommandLine.h"

#include "app/GameScenes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

namespace lex {

namespace {

// "easy", "medium", "hard" in any case; 0 for anything else.
int DifficultyNamed(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "easy") return 1;
    if (text == "medium") return 2;
    if (text == "hard") return 3;
    return 0;
}

// Accepts the text only if the number uses all of it: "12x", " 12", "+12", an empty text and a
// value too large for T fail. A failed call may still have changed out ("12x" leaves 12 there), so
// callers parse into a local and copy it once it has passed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// The ranges and defaults in this text are typed by hand. When a limit in ParseCommandLine or a
// default in LaunchOptions changes, change it here too.
std::string UsageText() {
    // The scenes come from the one list the option accepts.
    return "Usage: lexidelve [options]\n"
           "  --headless          run without a window or sound, in fixed 1/60 s steps\n"
           "  --seed N            seed the random source (a whole number)\n"
           "  --scene NAME        start in this scene (" + GameSceneList() + ";\n"
           "                      default: the run, " + SCENE_MAIN_GAME + ")\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write a PNG of the last frame before exiting\n"
           "  --data DIR          the game's data folder\n"
           "  --save-dir DIR      where saves, settings and preferences live\n"
           "  --width N           window width in pixels (default 1280)\n"
           "  --height N          window height in pixels (default 720)\n"
           "  --set KEY=VALUE     override a configuration value (dotted key)\n"
           "  --words-of WORD     print the words the board holds for this big word (4 to 7\n"
           "                      letters), longest first, one a line, and exit\n"
           "  --new-run           start a fresh run (keeps your name, bests and gems), then play it;\n"
           "                      without it the saved run goes on (a new Easy run if it is over)\n"
           "  --difficulty D      the new run's difficulty: easy (default), medium or hard\n"
           "                      (with --new-run)\n"
           "  --hardcore          the new run has one life (with --new-run)\n"
           "  --curses M[,R...]   the new run's curse meter, M marks (0 to 7), and the rounds\n"
           "                      each curse still owes (0 to 3) in their order: death word,\n"
           "                      dumb words, high stakes, raised goal, runeless, timeless\n"
           "                      (with --new-run; for looking at the curses)\n"
           "  --autoplay[=SKILL]  a bot plays the run through the keyboard and pointer, finding\n"
           "                      the share SKILL (0 to 1, default 0.7) of each board's words;\n"
           "                      quits once the victory screen opens and prints one JSON line\n"
           "  --frame-stats       wait for each frame to be drawn, time it, and at exit print one\n"
           "                      JSON line: {\"frames\":N,\"mean_ms\":...,\"p50_ms\":...,\"p99_ms\":...,\n"
           "                      \"first_frame_ms\":...,\"scale\":...} (first_frame_ms from process start\n"
           "                      to the first frame shown; scale the mean 3D resolution scale)\n"
           "  --help              show this text\n";
}

// A repeated option overwrites its earlier value, except --set, which adds to the list. After an
// error the options read so far stay in the result, so look at error before using them. --help
// does not stop the parse, so a bad option after it is still reported.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    LaunchOptions& o = result.options;
    // Needed because the default difficulty is already 1: the value alone cannot tell
    // "--difficulty easy" from no option at all.
    bool difficultyGiven = false;
    using Handler = std::function<std::string(const std::string&)>;
    // Makes one handler for both width and height. The target is captured by reference so the
    // handler writes into the options themselves; both limits, 64 and 16384, are allowed.
    auto sizeHandler = [](int& target, const char* name) {
        return [&target, name](const std::string& v) -> std::string {
            int n = 0;
            if (!ParseNumber(v, n) || n < 64 || n > 16384) {
                return std::string(name) + " needs a size in pixels between 64 and 16384, got '" + v + "'";
            }
            target = n;
            return "";
        };
    };
    // Each handler returns an empty string on success or the error text, and stores nothing until
    // its value has passed. The handlers hold references to locals of this call, so the table must
    // not outlive it.
    const std::map<std::string, Handler> withValue = {
        {"--seed", [&](const std::string& v) -> std::string {
             std::uint64_t n = 0;
             // The unsigned type makes "-1" fail. 0 is a valid seed, since the optional tells it
             // apart from no seed.
             if (!ParseNumber(v, n)) return "--seed needs a whole number, got '" + v + "'";
             o.seed = n;
             return "";
         }},
        {"--scene", [&](const std::string& v) -> std::string {
             if (v.empty()) return "--scene needs a scene name";
             if (!IsGameScene(v)) return "unknown scene '" + v + "' (" + GameSceneList() + ")";
             o.scene = v;
             return "";
         }},
        {"--frames", [&](const std::string& v) -> std::string {
             long n = 0;
             // 0 is refused because LaunchOptions uses it for "until the player quits".
             if (!ParseNumber(v, n) || n < 1) return "--frames needs a positive whole number, got '" + v + "'";
             o.frames = n;
             return "";
         }},
        {"--screenshot", [&](const std::string& v) -> std::string {
             if (v.empty()) return "--screenshot needs a file name";
             o.screenshot = v;
             return "";
         }},
        {"--data", [&](const std::string& v) -> std::string {
             if (v.empty()) return "--data needs a folder";
             o.dataDir = v;
             return "";
         }},
        {"--save-dir", [&](const std::string& v) -> std::string {
             if (v.empty()) return "--save-dir needs a folder";
             o.saveDir = v;
             return "";
         }},
        {"--width", sizeHandler(o.width, "--width")},
        {"--height", sizeHandler(o.height, "--height")},
        {"--words-of", [&](const std::string& v) -> std::string {
             // Only plain a-z and A-Z pass, so an accented letter is refused. all_of is true for
             // an empty text, which the length check then catches. The word keeps the case it was
             // typed in.
             const bool letters = std::all_of(v.begin(), v.end(), [](char c) {
                 return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
             });
             if (v.size() < 4 || v.size() > 7 || !letters) {
                 return "--words-of needs a word of 4 to 7 letters a-z, got '" + v + "'";
             }
             o.wordsOf = v;
             return "";
         }},
        {"--difficulty", [&](const std::string& v) -> std::string {
             const int difficulty = DifficultyNamed(v);
             if (difficulty == 0) return "--difficulty needs easy, medium or hard, got '" + v + "'";
             o.difficulty = difficulty;
             difficultyGiven = true;
             return "";
         }},
        {"--curses", [&](const std::string& v) -> std::string {
             const std::string wrong = "--curses needs the marks (0 to 7), then up to six rounds (0 to 3), "
                                       "separated by commas, got '" + v + "'";
             std::vector<int> values;
             std::size_t from = 0;
             // A missing comma counts as one at the end of the text. For "3,1" the loop reads 3,
             // moves to 2, reads 1, then moves to 4 and stops. The <= lets "3," run once more on
             // an empty piece, which fails, so a trailing comma is an error.
             while (from <= v.size()) {
                 const std::size_t comma = std::min(v.find(',', from), v.size());
                 int n = 0;
                 if (!ParseNumber(v.substr(from, comma - from), n)) return wrong;
                 values.push_back(n);
                 from = comma + 1;
             }
             // An empty text has already failed in the loop, so values[0] exists. Up to seven
             // numbers fit: the marks and six rounds. Fewer are fine, and the list is stored as
             // short as it was given.
             if (values.size() > 7 || values[0] < 0 || values[0] > 7) return wrong;
             if (std::any_of(values.begin() + 1, values.end(), [](int r) { return r < 0 || r > 3; })) return wrong;
             o.curses = values;
             return "";
         }},
        {"--set", [&](const std::string& v) -> std::string {
             const auto eq = v.find('=');
             // Splits at the first '=', so the value may contain more of them, and "KEY=" sets an
             // empty value. An empty key is refused.
             if (eq == std::string::npos || eq == 0) return "--set needs KEY=VALUE, got '" + v + "'";
             o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return "";
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        // rfind with position 0 tests for the "--" prefix. Only the first '=' splits, so
        // "--set=a.b=1" becomes --set with the value "a.b=1", which its handler splits again.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        if (arg == "--autoplay") {
            // The skill is optional, so it only comes joined with '='.
            float skill = DEFAULT_AUTOPLAY_SKILL;
            // Written as "not inside the range" so that "nan", which from_chars accepts, is
            // refused too. "--autoplay=" fails as an empty number.
            if (hasInlineValue && (!ParseNumber(value, skill) || !(skill >= 0.0f && skill <= 1.0f))) {
                result.error = "--autoplay needs a skill between 0 and 1 (--autoplay=0.5), got '" + value + "'";
                return result;
            }
            o.autoplay = skill;
            continue;
        }
        if (arg == "--headless" || arg == "--help" || arg == "-h" || arg == "--new-run" || arg == "--hardcore" ||
            arg == "--frame-stats") {
            // Without this, "--headless=false" would turn headless on.
            if (hasInlineValue) {
                result.error = arg + " takes no value";
                return result;
            }
            if (arg == "--headless") o.headless = true;
            else if (arg == "--new-run") o.newRun = true;
            else if (arg == "--hardcore") o.hardcore = true;
            else if (arg == "--frame-stats") o.frameStats = true;
            else o.help = true;
            continue;
        }
        auto it = withValue.find(arg);
        // Quotes the argument as typed, with any "=value" part. A stray word ends up here too,
        // such as the 0.5 in "--autoplay 0.5".
        if (it == withValue.end()) {
            result.error = "unknown option '" + args[i] + "' (try --help)";
            return result;
        }
        // Only a separate value is checked for a leading "--"; the joined form can carry one, as
        // in "--screenshot=--x.png". A single dash passes, so "--frames -1" reaches its handler
        // and gets the more exact message.
        if (!hasInlineValue) {
            // "--screenshot --frames 2" lacks the file name; it must not become "--frames".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = arg + " needs a value";
                if (i + 1 < args.size()) result.error += ", got the option '" + args[i + 1] + "'";
                return result;
            }
            // Steps past the value so that the loop does not read it as an option.
            value = args[++i];
        }
        if (std::string error = it->second(value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    // A saved run keeps the difficulty it was started with.
    if (!o.newRun && (difficultyGiven || o.hardcore || !o.curses.empty())) {
        // If several of these options were given, only the first in this order is named.
        result.error = std::string(difficultyGiven ? "--difficulty" : o.hardcore ? "--hardcore" : "--curses") +
                       " only goes with --new-run";
    } else if (o.newRun && !o.scene.empty() && o.scene != SCENE_MAIN_GAME) {
        // Naming the main game scene together with --new-run is allowed, as it is the scene that
        // opens anyway.
        result.error = std::string("--new-run opens ") + SCENE_MAIN_GAME + "; it does not go with --scene " + o.scene;
    }
    return result;
}

// An empty data folder means none was named and passes. The save folder is not checked here.
std::string CheckLaunchFolders(const LaunchOptions& options) {
    if (options.dataDir.empty()) return "";
    // With an error code the filesystem calls report failure as false instead of throwing, so a
    // path that cannot be examined still gives a message.
    std::error_code ec;
    const std::filesystem::path data(options.dataDir);
    if (!std::filesystem::exists(data, ec)) return "the data folder '" + options.dataDir + "' does not exist";
    if (!std::filesystem::is_directory(data, ec)) return "the data folder '" + options.dataDir + "' is not a folder";
    return "";
}

}  // namespace lex
