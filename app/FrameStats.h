#pragma once
// What --frame-stats reports: the time of every frame drawn, summed up at
// exit as one JSON line
//   {"frames":N,"mean_ms":...,"p50_ms":...,"p99_ms":...,"first_frame_ms":...,"scale":...}
// Percentiles are nearest-rank (p50 of 1, 2, 3, 4 is 2); scale is the mean
// 3D resolution scale the frames were drawn at.
#include <string>
#include <vector>

namespace lex {

class FrameStats {
public:
    void Add(double milliseconds, float scale);
    void SetFirstFrame(double millisecondsSinceStart) { _firstFrameMs = millisecondsSinceStart; }

    int Frames() const { return static_cast<int>(_ms.size()); }
    double Mean() const;
    // The smallest frame time that at least `percent` of the frames do not exceed (0 with no frames).
    double Percentile(double percent) const;
    std::string ToJson() const;

    // How long this process has been running, from the system's record of
    // its start (to its 10 ms tick), so loading the executable counts too.
    static double ProcessAgeMs();

private:
    std::vector<double> _ms;
    double _scaleSum = 0.0;
    double _firstFrameMs = 0.0;
};

}  // namespace lex
