/*
 * Records one time per frame, measured from the end of the previous frame; the first is measured
 * from its own event polling.
 */
#include "app/FrameStatsModule.h"

#include "engine/core/Engine.h"
#include "engine/scene/RenderModule.h"

namespace lex {

void FrameStatsModule::PollEvents(Engine&) {
    if (!_lastEnd && _stats.Frames() == 0) _firstStart = std::chrono::steady_clock::now();
}

void FrameStatsModule::LateFrame(Engine& engine) {
    // Render ends the frame in windowed runs, so ending it here too would count it twice.
    if (engine.Headless()) EndFrame(engine);
}

void FrameStatsModule::Render(Engine& engine) { EndFrame(engine); }

void FrameStatsModule::EndFrame(Engine& engine) {
    float scale = 1.0f;
    if (auto* render = engine.GetModule<RenderModule>()) {
        render->GetRenderer().Finish();
        scale = render->GetRenderer().RenderScale();
    }
    const auto now = std::chrono::steady_clock::now();
    // Must come before _lastEnd is set, which marks the first frame as done.
    if (!_lastEnd) _stats.SetFirstFrame(FrameStats::ProcessAgeMs());
    _stats.Add(std::chrono::duration<double, std::milli>(now - _lastEnd.value_or(_firstStart)).count(), scale);
    _lastEnd = now;
}

}  // namespace lex
