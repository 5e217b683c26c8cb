/*
 * Collects frame times and resolution scales, and works out the mean, percentiles and JSON line on
 * request. With no frames the results are 0 rather than a division by zero.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <numeric>
#include <sstream>
#include <unistd.h>

namespace lex {

void FrameStats::Add(double milliseconds, float scale) {
    _ms.push_back(milliseconds);
    _scaleSum += scale;
}

double FrameStats::Mean() const {
    return _ms.empty() ? 0.0 : std::accumulate(_ms.begin(), _ms.end(), 0.0) / static_cast<double>(_ms.size());
}

double FrameStats::Percentile(double percent) const {
    if (_ms.empty()) return 0.0;
    // Sorts a copy, so the recorded order stays as it was.
    std::vector<double> sorted = _ms;
    std::sort(sorted.begin(), sorted.end());
    // For 50% of 5 frames the rank is ceil(2.5) = 3, which is index 2. 0% gives rank 0, raised to
    // 1 so the index cannot wrap below zero.
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::ToJson() const {
    const double scale = _ms.empty() ? 0.0 : _scaleSum / static_cast<double>(_ms.size());
    return fmt::format(R"({{"frames":{},"mean_ms":{:.2f},"p50_ms":{:.2f},"p99_ms":{:.2f},"first_frame_ms":{:.1f},"scale":{:.3f}}})",
                       _ms.size(), Mean(), Percentile(50.0), Percentile(99.0), _firstFrameMs, scale);
}

double FrameStats::ProcessAgeMs() {
    // Field 22 of /proc/self/stat is the start in clock ticks since boot;
    // the command name before it (in parentheses) may hold spaces.
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    // Skips the parenthesis and the space after it, so the first field read is number 3. The loop
    // drops 3 to 21, leaving 22 next.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0.0;
    timespec now{};
    // This clock also counts time spent suspended, as the start ticks do.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
    const double startMs = static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return std::max(nowMs - startMs, 0.0);
}

}  // namespace lex
