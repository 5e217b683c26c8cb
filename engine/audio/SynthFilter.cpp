/*
 * Runs a buffer in place through a one-pole or biquad filter chosen by kind. The factories fix
 * kind, cutoff sweep and q; Process then picks the loop, which turns the cutoff into coefficients
 * as it goes along the buffer. The filter itself stays unchanged while processing: all memory
 * between samples lives in State, which the caller keeps to join pieces.
 */
#include "engine/audio/SynthFilter.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace lex {
namespace {
// A swept filter is redesigned this often; finer steps are inaudible.
constexpr std::size_t SWEEP_STEP = 16;

// Keeps the cutoff below half the sample rate, where the designs stop working: the upper bound is
// 0.45 * 44100 = 19845 Hz.
float SafeCutoff(float hz) {
    if (!std::isfinite(hz)) return 1000.0f;
    return std::clamp(hz, 10.0f, 0.45f * Synth::SAMPLE_RATE);
}

float Position(std::size_t i, std::size_t count) {
    return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
}
}  // namespace

SynthFilter::SynthFilter(Kind kind, Sweep cutoff, float q)
    : _kind(kind), _cutoff(cutoff), _q(std::isfinite(q) ? std::clamp(q, 0.1f, 30.0f) : 0.707f) {}

SynthFilter SynthFilter::OnePoleLowPass(Sweep cutoff) { return {Kind::OnePoleLow, cutoff, 0.707f}; }
SynthFilter SynthFilter::OnePoleHighPass(Sweep cutoff) { return {Kind::OnePoleHigh, cutoff, 0.707f}; }
SynthFilter SynthFilter::LowPass(Sweep cutoff, float q) { return {Kind::Low, cutoff, q}; }
SynthFilter SynthFilter::HighPass(Sweep cutoff, float q) { return {Kind::High, cutoff, q}; }
SynthFilter SynthFilter::BandPass(Sweep centre, float q) { return {Kind::Band, centre, q}; }

void SynthFilter::Process(Synth::Samples& samples) const {
    // A fresh state for each call, dropped afterwards, so nothing rings over from one buffer into
    // the next.
    State rest;
    Process(std::span<float>(samples), rest);
}

void SynthFilter::Process(std::span<float> samples, State& state) const {
    if (_kind == Kind::OnePoleLow || _kind == Kind::OnePoleHigh) {
        ProcessOnePole(samples, state);
    } else {
        ProcessBiquad(samples, state);
    }
}

void SynthFilter::ProcessOnePole(std::span<float> samples, State& state) const {
    float low = state.low;
    float a = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i % SWEEP_STEP == 0) {
            float cutoff = SafeCutoff(_cutoff.At(Position(i, samples.size())));
            // The share of the gap to the input that low closes per sample: at 1000 Hz about
            // 0.133, so higher cutoffs follow faster.
            a = 1.0f - std::exp(-2.0f * Math::PI * cutoff / Synth::SAMPLE_RATE);
        }
        low += a * (samples[i] - low);
        // The high-pass is what remains of the input once the low-pass part is taken away.
        samples[i] = _kind == Kind::OnePoleLow ? low : samples[i] - low;
    }
    state.low = low;
}

// Biquad coefficients after the well-known audio EQ cookbook formulas.
SynthFilter::Coefficients SynthFilter::Design(float cutoff) const {
    float w0 = 2.0f * Math::PI * SafeCutoff(cutoff) / Synth::SAMPLE_RATE;
    float cosW = std::cos(w0);
    float alpha = std::sin(w0) / (2.0f * _q);
    float a0 = 1.0f + alpha;
    Coefficients c{};
    if (_kind == Kind::Low) {
        c.b0 = c.b2 = (1.0f - cosW) / 2.0f;
        c.b1 = 1.0f - cosW;
    } else if (_kind == Kind::High) {
        c.b0 = c.b2 = (1.0f + cosW) / 2.0f;
        c.b1 = -(1.0f + cosW);
    } else {
        c.b0 = alpha;
        c.b1 = 0.0f;
        c.b2 = -alpha;
    }
    c.a1 = -2.0f * cosW;
    c.a2 = 1.0f - alpha;
    // Dividing by a0 here spares the sample loop a division.
    c.b0 /= a0;
    c.b1 /= a0;
    c.b2 /= a0;
    c.a1 /= a0;
    c.a2 /= a0;
    return c;
}

void SynthFilter::ProcessBiquad(std::span<float> samples, State& state) const {
    // Transposed direct form II: well behaved while the coefficients move.
    float z1 = state.z1;
    float z2 = state.z2;
    Coefficients c{};
    bool sweeping = _cutoff.from != _cutoff.to;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A fixed cutoff is designed once, at the first sample; z1 and z2 carry on across each
        // redesign.
        if (i == 0 || (sweeping && i % SWEEP_STEP == 0)) c = Design(_cutoff.At(Position(i, samples.size())));
        float x = samples[i];
        float y = c.b0 * x + z1;
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        samples[i] = y;
    }
    state.z1 = z1;
    state.z2 = z2;
}

}  // namespace lex
