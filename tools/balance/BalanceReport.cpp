// The balance report: how the next-big-word search behaves over the shipped
// word lists, and the round time and goal that follow, for every difficulty,
// difficulty level and a few numbers of rounds played. The search is
// simulated as the run director runs it: one SelectBigWord attempt per frame,
// the lower bound relaxed after each failure, given up after 100 frames.
//
//   balance_report [--seed N] [--trials N] [--h 0,5,10] [--difficulty 1..3]
//                  [--typical] [--data DIR] [--limits N,N,...] [--goals X,X,...]
//
// --limits and --goals try other tables than the shipped ones. Prints
// Markdown tables (docs/balance.md quotes them).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenWord.h"
#include "round/RoundRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace lex;

namespace {

constexpr int MAX_FRAMES = 100;          // the round start reloads the scene after this many frames
constexpr int MAX_TRIALS = 1000000;
constexpr int MAX_ROUNDS_PLAYED = 1000;
constexpr int MAX_TABLE_VALUE = 1000;

struct Options {
    std::uint64_t seed = 1;
    int trials = 1000;
    std::vector<int> rounds{0, 5, 10, 20, 30};
    int difficulty = 0;  // 0: all three
    bool typical = false;
    std::filesystem::path dataDir = LEX_BUILD_DATA_DIR;
    std::vector<int> limits = RoundRules::DefaultWordLimits();
    std::vector<float> goals = RoundRules::DefaultGoalTable();
};

void Usage() {
    std::fprintf(stderr,
                 "usage: balance_report [--seed N] [--trials N] [--h N,N,...] [--difficulty 1|2|3] [--typical]\n"
                 "                      [--data DIR] [--limits N,N,...] [--goals X,X,...]\n");
}

std::optional<long long> ParseNumber(std::string_view text, long long low, long long high) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// A comma-separated list of whole numbers in [0, high].
std::optional<std::vector<int>> ParseList(std::string_view text, int high) {
    std::vector<int> values;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto number = ParseNumber(text.substr(0, comma), 0, high);
        if (!number) return std::nullopt;
        values.push_back(static_cast<int>(*number));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (values.empty()) return std::nullopt;
    return values;
}

// A comma-separated list of percents in [0, 100].
std::optional<std::vector<float>> ParsePercents(std::string_view text) {
    std::vector<float> values;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error != std::errc{} || end != piece.data() + piece.size() || !(value >= 0.0f && value <= 100.0f)) {
            return std::nullopt;
        }
        values.push_back(value);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (values.empty()) return std::nullopt;
    return values;
}

// Reads one option with its value; false on anything it does not know.
bool ParseOption(std::string_view name, std::string_view value, Options& options) {
    if (name == "--seed") {
        const auto n = ParseNumber(value, 0, (1LL << 62));
        if (n) options.seed = static_cast<std::uint64_t>(*n);
        return n.has_value();
    }
    if (name == "--trials") {
        const auto n = ParseNumber(value, 1, MAX_TRIALS);
        if (n) options.trials = static_cast<int>(*n);
        return n.has_value();
    }
    if (name == "--difficulty") {
        const auto n = ParseNumber(value, 1, 3);
        if (n) options.difficulty = static_cast<int>(*n);
        return n.has_value();
    }
    if (name == "--h") {
        auto rounds = ParseList(value, MAX_ROUNDS_PLAYED);
        if (rounds) options.rounds = std::move(*rounds);
        return rounds.has_value();
    }
    if (name == "--limits") {
        auto limits = ParseList(value, MAX_TABLE_VALUE);
        if (limits) options.limits = std::move(*limits);
        return limits.has_value();
    }
    if (name == "--goals") {
        auto goals = ParsePercents(value);
        if (goals) options.goals = std::move(*goals);
        return goals.has_value();
    }
    if (name == "--data") {
        options.dataDir = std::string(value);
        return !value.empty();
    }
    return false;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--typical") {
            options.typical = true;
            continue;
        }
        if (i + 1 >= argc || !ParseOption(name, argv[i + 1], options)) {
            std::fprintf(stderr, "balance_report: bad or unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
        ++i;
    }
    return options;
}

// A player folder of its own, removed at exit, so the tool never touches the player's saves.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexidelve-balance-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

template <typename T>
T Percentile(std::vector<T> values, double p) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// How many words a player must find for the goal when taking the shortest
// ones first: the casual way through a board.
int WordsForGoal(std::vector<std::string> words, float goalPercent) {
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    double most = 0.0;
    for (const std::string& w : words) most += HiddenWord::ScoreFor(w.size());
    double score = 0.0;
    int found = 0;
    for (const std::string& w : words) {
        if (most > 0.0 && score * 100.0 / most > goalPercent) break;
        score += HiddenWord::ScoreFor(w.size());
        ++found;
    }
    return found;
}

struct Search {
    bool found = false;
    bool relaxed = false;    // an attempt failed while the lower bound could still come down
    bool failedAt3 = false;  // an attempt failed with the lower bound already at its floor
    int attempts = 0;
    int letters = 0;
    int boardSize = 0;
    std::vector<std::string> words;
};

// One next-big-word search, attempt by attempt as the run director makes them.
Search RunSearch(GenerateWordBank& bank, const std::vector<int>& limits, int external, int internal, int h) {
    Search search;
    const auto window = RoundRules::WordSizeWindow(external, internal);
    const int size = window[static_cast<std::size_t>(Random::Range(0, 6))];
    auto bounds = RoundRules::SearchBounds(limits, external, internal, h);
    while (search.attempts < MAX_FRAMES) {
        ++search.attempts;
        if (!bank.SelectBigWord(size, bounds.upper, bounds.lower).empty()) {
            search.found = true;
            search.letters = size;
            search.boardSize = bank.AcceptableCount();
            search.words = bank.HiddenWordList();
            return search;
        }
        if (bounds.lower > RoundRules::MIN_LOWER_BOUND) search.relaxed = true;
        else search.failedAt3 = true;
        bounds.lower = RoundRules::RelaxLowerBound(bounds.lower);
    }
    return search;
}

struct Row {
    int external = 0, internal = 0, h = 0;
    RoundRules::WordCountBounds bounds;
    std::vector<int> boards, needed;
    std::vector<float> times, secondsPerWord;
    double letters = 0.0, attempts = 0.0;
    int relaxed = 0, failedAt3 = 0, gaveUp = 0, found = 0, mostAttempts = 0;
    float goal = 0.0f;
};

Row Simulate(GenerateWordBank& bank, const Options& options, int external, int internal, int h) {
    // Each row draws from its own seed, so a row's figures do not depend on which rows were asked for.
    Random::Seed(options.seed * 1000003ULL + static_cast<std::uint64_t>(external * 100000 + internal * 1000 + h));
    Row row;
    row.external = external;
    row.internal = internal;
    row.h = h;
    row.bounds = RoundRules::SearchBounds(options.limits, external, internal, h);
    row.goal = RoundRules::StartingGoal(options.goals, internal, h);
    for (int t = 0; t < options.trials; ++t) {
        const Search s = RunSearch(bank, options.limits, external, internal, h);
        row.attempts += s.attempts;
        row.mostAttempts = std::max(row.mostAttempts, s.attempts);
        row.relaxed += s.relaxed ? 1 : 0;
        row.failedAt3 += s.failedAt3 ? 1 : 0;
        if (!s.found) {
            ++row.gaveUp;
            continue;
        }
        ++row.found;
        row.letters += s.letters;
        row.boards.push_back(s.boardSize);
        const float time = RoundRules::RoundCountdown(s.letters, s.boardSize, external, internal, h, false).starting;
        const int need = WordsForGoal(s.words, row.goal);
        row.times.push_back(time);
        row.needed.push_back(need);
        row.secondsPerWord.push_back(time / static_cast<float>(std::max(need, 1)));
    }
    return row;
}

const char* DifficultyName(int external) {
    switch (external) {
        case 1: return "Easy";
        case 2: return "Medium";
        default: return "Hard";
    }
}

void PrintHeader() {
    std::printf("| diff | level | h | upper | lower | letters | board min/med/max | relaxed %% | fail at 3 %% "
                "| gave up %% | attempts mean/max | time s | goal %% | words for goal | s per word |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
}

void PrintRow(const Row& r, int trials) {
    const double share = 100.0 / trials;
    const double found = std::max(r.found, 1);
    std::printf("| %s | %d | %d | %d | %d | %.2f | %d/%d/%d | %.1f | %.1f | %.1f | %.2f/%d | %.0f | %.1f | %d | %.1f |\n",
                DifficultyName(r.external), r.internal, r.h, r.bounds.upper, r.bounds.lower, r.letters / found,
                Percentile(r.boards, 0.0), Percentile(r.boards, 0.5), Percentile(r.boards, 1.0), r.relaxed * share,
                r.failedAt3 * share, r.gaveUp * share, r.attempts / trials, r.mostAttempts, Percentile(r.times, 0.5), r.goal,
                Percentile(r.needed, 0.5), Percentile(r.secondsPerWord, 0.5));
}

// The spellable words of every big word of each length: what the bounds have to fit.
void PrintLists(GenerateWordBank& bank) {
    std::printf("## Hidden words per big word\n\n| letters | big words | min | 10%% | median | 90%% | max |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int n = 4; n <= 7; ++n) {
        std::vector<int> counts;
        for (const std::string& w : bank.MasterList(n)) counts.push_back(static_cast<int>(bank.WordsOf(w).size()));
        std::printf("| %d | %zu | %d | %d | %d | %d | %d |\n", n, counts.size(), Percentile(counts, 0.0),
                    Percentile(counts, 0.1), Percentile(counts, 0.5), Percentile(counts, 0.9), Percentile(counts, 1.0));
    }
    std::printf("\n");
}

// The level a run usually has after h rounds: every hall ends in an event
// cell; the first hall is two rounds long, the others average 2.4, 2.8 or
// 3.2 rounds on Easy, Medium and Hard.
int TypicalLevel(int external, int h) {
    const double hall = 2.0 + 0.4 * external;
    const int events = h < 2 ? 0 : 1 + static_cast<int>((h - 2) / hall);
    return std::min(1 + events, RoundRules::DifficultyMax(external));
}

void PrintGrid(GenerateWordBank& bank, const Options& options, int external) {
    std::printf("## %s\n\n", DifficultyName(external));
    PrintHeader();
    for (int level = 1; level <= RoundRules::DifficultyMax(external); ++level) {
        for (int h : options.rounds) PrintRow(Simulate(bank, options, external, level, h), options.trials);
    }
    std::printf("\n");
}

void PrintTypical(GenerateWordBank& bank, const Options& options, int external) {
    std::printf("## %s, along a typical run\n\n", DifficultyName(external));
    PrintHeader();
    for (int h : options.rounds) PrintRow(Simulate(bank, options, external, TypicalLevel(external, h), h), options.trials);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Error);
    ScratchDir scratch;
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "balance_report: no scratch folder could be made in %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.seed = options->seed;
    engineOptions.dataDir = options->dataDir;
    engineOptions.saveDir = scratch.Path();
    Engine engine(engineOptions);
    auto& bank = engine.ActiveScene().CreateObject("WordBank").AddComponent<GenerateWordBank>();
    bank.InitializeMasterWordList();
    if (!bank.MasterListsReady()) {
        std::fprintf(stderr, "balance_report: the word lists could not be read from %s\n", options->dataDir.c_str());
        return 1;
    }
    std::printf("seed %llu, %d trials per row\n\n", static_cast<unsigned long long>(options->seed), options->trials);
    PrintLists(bank);
    for (int external = 1; external <= 3; ++external) {
        if (options->difficulty != 0 && options->difficulty != external) continue;
        if (options->typical) PrintTypical(bank, *options, external);
        else PrintGrid(bank, *options, external);
    }
    return 0;
}
