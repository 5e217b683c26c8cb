// lexidelve-words: the board's words for a big word, from the command line.
// The same answer as `lexidelve --words-of WORD`, from the word library alone:
// no engine, no window, no sound, so the whole run takes about a millisecond.
#include "round/BoardWords.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* USAGE =
    "lexidelve-words [--data DIR] WORD\n"
    "  prints the words the board holds for the big word WORD (4 to 7 letters a-z),\n"
    "  longest first, one a line: the same as `lexidelve --words-of WORD`\n"
    "  --data DIR   the game's data folder (default: data/ beside this program)\n"
    "  --help       show this text\n";

// Spelled-out ranges keep the locale out of the test. A UTF-8 "café" is five bytes long and passes
// the length check, but its last two bytes are no letters, so it is refused.
bool IsBigWord(const std::string& word) {
    if (word.size() < 4 || word.size() > 7) return false;
    for (char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// As the game looks for its data: beside the executable, then the build's own folder.
std::string FindDataDir() {
    std::error_code ec;
    std::vector<std::filesystem::path> candidates;
    // Linux's link to the running program. If it can't be read, this candidate is left out and no
    // exception is thrown.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / "data");
#ifdef LEX_BUILD_DATA_DIR
    candidates.emplace_back(LEX_BUILD_DATA_DIR);
#endif
    candidates.emplace_back("data");
    for (const auto& c : candidates) {
        if (std::filesystem::is_directory(c / "Words", ec)) return c.string();
    }
    // The list always holds at least "data", so front() is valid. With no match the first choice
    // is returned, and the failure shows up when the lists are read.
    return candidates.front().string();
}

// Returns the code so that main can report and leave in one statement: 2 for a wrong command line,
// 1 for a failed run.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "lexidelve-words: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, word;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--data" || arg.rfind("--data=", 0) == 0) {
            if (arg == "--data" && i + 1 >= argc) return Fail(2, "--data needs a value");
            // The separate form also consumes the next argument; the joined form cuts the seven
            // characters of "--data=". The last folder given wins, and an empty one falls back to
            // the search below.
            dataDir = arg == "--data" ? argv[++i] : arg.substr(7);
        } else if (arg.rfind("--", 0) == 0) {
            return Fail(2, "unknown option '" + arg + "' (try --help)");
        } else if (!word.empty()) {
            return Fail(2, "one word at a time, got '" + word + "' and '" + arg + "'");
        } else {
            word = arg;
        }
    }
    if (word.empty()) return Fail(2, "which word? (try --help)");
    if (!IsBigWord(word)) return Fail(2, "needs a word of 4 to 7 letters a-z, got '" + word + "'");
    if (dataDir.empty()) dataDir = FindDataDir();

    std::vector<std::string> words;
    std::string error;
    if (!lex::BoardWords::Find(dataDir, word, words, &error)) return Fail(1, "the word lists could not be read: " + error);
    std::string out;
    for (const std::string& w : words) {
        out += w;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Output may still sit in the buffer, so a full disk can first show here; the exit code then
    // tells a calling script.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
