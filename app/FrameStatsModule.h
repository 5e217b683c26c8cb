#pragma once
// Times every frame for --frame-stats: at the frame's end (after the
// picture is swapped) it waits for the renderer to finish, so a frame's time
// is everything the player waits for, drawing included.
#include "app/FrameStats.h"
#include "engine/core/EngineModule.h"

#include <chrono>
#include <optional>

namespace lex {

class FrameStatsModule : public EngineModule {
public:
    void PollEvents(Engine& engine) override;
    void LateFrame(Engine& engine) override;  // headless runs: no rendering to wait for
    void Render(Engine& engine) override;     // add after the render module

    const FrameStats& Stats() const { return _stats; }

private:
    void EndFrame(Engine& engine);

    FrameStats _stats;
    std::optional<std::chrono::steady_clock::time_point> _lastEnd;
    std::chrono::steady_clock::time_point _firstStart;
};

}  // namespace lex
