/*
 * Advances scaled and unscaled time together and banks the scaled part as physics steps owed.
 * Advance comes first in a frame, then ConsumeFixedStep is called until it returns false.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace lex {

namespace {
Clock* g_current = nullptr;
}

void Clock::Advance(float unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, MAX_DELTA);
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

bool Clock::ConsumeFixedStep() {
    // A small tolerance keeps 50 steps a second from drifting to 49 through rounding.
    if (_fixedAccumulator + 1e-6 < FIXED_DELTA) return false;
    // The remainder carries over: a 0.05 s frame pays for two steps and leaves 0.01 s.
    _fixedAccumulator -= FIXED_DELTA;
    return true;
}

Clock& Clock::Current() {
    static Clock resting;
    return g_current ? *g_current : resting;
}

void Clock::SetCurrent(Clock* clock) { g_current = clock; }

}  // namespace lex
