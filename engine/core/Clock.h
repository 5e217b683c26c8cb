#pragma once
// Game time. The engine advances one Clock a frame, by real time when a
// window is open and by a fixed step in headless runs and tests. Game code
// reads it through the Time facade.

namespace lex {

class Clock {
public:
    static constexpr float FIXED_DELTA = 0.02f;      // physics step
    static constexpr float MAX_DELTA = 1.0f / 3.0f;  // a stalled frame counts as at most this long

    // Starts the next frame, unscaledDelta seconds after the last.
    void Advance(float unscaledDelta);

    float DeltaTime() const { return _inFixedStep ? FIXED_DELTA * _timeScale : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double Now() const { return _time; }
    double UnscaledNow() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    long FrameCount() const { return _frameCount; }

    // Physics steps owed this frame (scaled time), consumed one by one.
    bool ConsumeFixedStep();
    void SetInFixedStep(bool inFixed) { _inFixedStep = inFixed; }

    // The clock that Time reads: the running engine's, or a resting one.
    static Clock& Current();
    static void SetCurrent(Clock* clock);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    long _frameCount = 0;
    double _fixedAccumulator = 0.0;
    bool _inFixedStep = false;
};

// Read-only view of the current clock for game code (plus the time scale).
class Time {
public:
    static float DeltaTime() { return Clock::Current().DeltaTime(); }
    static float UnscaledDeltaTime() { return Clock::Current().UnscaledDeltaTime(); }
    // Scaled seconds since the engine started.
    static float Now() { return static_cast<float>(Clock::Current().Now()); }
    static float UnscaledNow() { return static_cast<float>(Clock::Current().UnscaledNow()); }
    static float TimeScale() { return Clock::Current().TimeScale(); }
    static void SetTimeScale(float scale) { Clock::Current().SetTimeScale(scale); }
    static long FrameCount() { return Clock::Current().FrameCount(); }
    static float FixedDeltaTime() { return Clock::FIXED_DELTA; }
};

}  // namespace lex
