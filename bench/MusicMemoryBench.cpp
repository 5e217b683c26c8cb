// What composing one piece of music costs in memory and time: each iteration
// composes a round's piece; "peak_MB" is how far the process's resident peak
// rose above where it stood before (the kernel's high-water mark is reset
// first), "piece_MB" what the finished piece holds.
#include "presentation/MusicComposer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// Kilobytes from a "Name:   123 kB" line of /proc/self/status.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void BM_ComposeMainPiece(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double rise = 0.0, piece = 0.0;
    for (auto _ : state) {
        ResetPeak();
        const long before = StatusKb("VmRSS");
        auto clip = lex::MusicComposer::MainPiece(level, 1);
        benchmark::DoNotOptimize(clip);
        rise = std::max(rise, static_cast<double>(StatusKb("VmHWM") - before) / 1024.0);
        piece = clip ? static_cast<double>(clip->Int16Samples().size() * sizeof(std::int16_t)) / (1024.0 * 1024.0) : 0.0;
    }
    state.counters["peak_MB"] = rise;
    state.counters["piece_MB"] = piece;
}
BENCHMARK(BM_ComposeMainPiece)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
