// One big-word attempt scans the master lists: the plain scan of every entry
// against the big word's letters (BM_BigWordNaive) against the word bank's
// indexed search (BM_BigWord), each iteration over every seven-letter big
// word of the shipped lists. Not run in CI: a naive pass is slow.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "round/GenerateWordBank.h"
#include "round/WordRules.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace lex;

namespace {

struct Lists {
    std::unique_ptr<Engine> engine;
    GenerateWordBank* bank = nullptr;
    std::vector<std::string> bigWords;
};

// The shipped lists, loaded once (the build's data folder is found by the engine).
Lists& Shipped() {
    static Lists lists = [] {
        Log::SetConsoleLevel(LogLevel::Error);
        Lists l;
        EngineOptions options;
        options.seed = 1;
        options.saveDir = std::filesystem::temp_directory_path() / "lexidelve-bench";
        l.engine = std::make_unique<Engine>(options);
        l.bank = &l.engine->ActiveScene().CreateObject("WordBank").AddComponent<GenerateWordBank>();
        l.bank->InitializeMasterWordList();
        for (const std::string& w : l.bank->MasterList(7)) l.bigWords.push_back(WordRules::ToUpper(w));
        return l;
    }();
    return lists;
}

void BM_BigWordNaive(benchmark::State& state) {
    Lists& lists = Shipped();
    std::vector<std::string> found;
    for (auto _ : state) {
        for (const std::string& big : lists.bigWords) {
            found.clear();
            for (int n = 7; n >= 3; --n) WordRules::FindAcceptableWordsPlain(big, lists.bank->MasterList(n), found);
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.counters["big_words"] = static_cast<double>(lists.bigWords.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lists.bigWords.size()));
}
BENCHMARK(BM_BigWordNaive)->Unit(benchmark::kMillisecond);

void BM_BigWord(benchmark::State& state) {
    Lists& lists = Shipped();
    std::vector<std::string> found;
    for (auto _ : state) {
        for (const std::string& big : lists.bigWords) {
            found.clear();
            for (int n = 7; n >= 3; --n) lists.bank->FindAcceptableWords(big, lists.bank->MasterList(n), found);
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.counters["big_words"] = static_cast<double>(lists.bigWords.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lists.bigWords.size()));
}
BENCHMARK(BM_BigWord)->Unit(benchmark::kMillisecond);

}  // namespace
