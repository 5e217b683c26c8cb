#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// Frames under this share of the budget leave room to sharpen the picture.
constexpr float RAISE_BELOW = 0.8f;

float Snap(float scale) {
    const float stepped = std::round(scale / DynamicResolution::STEP) * DynamicResolution::STEP;
    return std::clamp(stepped, DynamicResolution::MIN_SCALE, DynamicResolution::MAX_SCALE);
}

}  // namespace

DynamicResolution::DynamicResolution(float budgetSeconds, float scale) : _budget(1.0f / 60.0f), _scale(Snap(scale)) {
    SetBudget(budgetSeconds);
}

void DynamicResolution::SetBudget(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) _budget = seconds;
}

void DynamicResolution::Reset(float scale) {
    _scale = Snap(std::isfinite(scale) ? scale : MAX_SCALE);
    _average = 0.0f;
    _frames = 0;
}

float DynamicResolution::Update(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return _scale;  // a paused or broken clock says nothing
    _average = _frames == 0 ? seconds : _average + (seconds - _average) * 0.25f;
    if (++_frames < SETTLE_FRAMES) return _scale;
    float next = _scale;
    if (_average > _budget) {
        // Most of a software frame's cost grows with the pixel count, the
        // square of the scale: aim straight at the budget, at least one step.
        next = std::min(_scale * std::sqrt(_budget / _average), _scale - STEP);
    } else if (_average < _budget * RAISE_BELOW) {
        next = _scale + STEP;  // up gently: too far would cost a slow frame
    }
    next = Snap(next);
    if (next != _scale) {
        _scale = next;
        _average = 0.0f;
        _frames = 0;
    }
    return _scale;
}

}  // namespace lex
