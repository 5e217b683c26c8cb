/*
 * Turns a time within a sound into a gain from 0 to 1 and multiplies it into a buffer. Apply asks
 * At for the gain of each sample, At shapes the release around the level that Rise gives, and
 * Curve runs Apply over a buffer of ones.
 */
#include "engine/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

namespace lex {
namespace {
// ln(1000): an exponential reaches -60 dB after this many time constants.
constexpr float LN_1000 = 6.9077553f;

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

SynthEnvelope::SynthEnvelope(Kind kind, float attack, float decay, float sustain, float release)
    : _kind(kind),
      _attack(NonNegative(attack)),
      _decay(NonNegative(decay)),
      _sustain(std::clamp(NonNegative(sustain), 0.0f, 1.0f)),
      _release(NonNegative(release)) {}

SynthEnvelope SynthEnvelope::Adsr(float attack, float decay, float sustain, float release) {
    return {Kind::Adsr, attack, decay, sustain, release};
}

SynthEnvelope SynthEnvelope::Exponential(float attack, float decaySeconds) {
    return {Kind::Exponential, attack, decaySeconds, 0.0f, 0.0f};
}

// Level before any release.
float SynthEnvelope::Rise(float t, float attack) const {
    if (t < attack) return t / attack;
    float afterAttack = t - attack;
    if (_kind == Kind::Exponential) return _decay > 0.0f ? std::exp(-LN_1000 * afterAttack / _decay) : 0.0f;
    if (afterAttack < _decay) return 1.0f + (_sustain - 1.0f) * (afterAttack / _decay);
    return _sustain;
}

float SynthEnvelope::At(float t, float total) const {
    if (t < 0.0f || t > total) return 0.0f;
    if (_kind == Kind::Exponential) return Rise(t, _attack);
    float attack = _attack;
    float release = _release;
    // With attack and release of 0.3 s each in a 0.3 s sound, fit is 0.5 and both become 0.15 s.
    if (attack + release > total) {
        float fit = total / (attack + release);
        attack *= fit;
        release *= fit;
    }
    float releaseStart = total - release;
    if (t < releaseStart || release <= 0.0f) return Rise(t, attack);
    // Scales the level reached where the release starts, so a release that cuts into the decay
    // begins without a jump.
    return Rise(releaseStart, attack) * (total - t) / release;
}

void SynthEnvelope::Apply(Synth::Samples& samples) const {
    if (samples.empty()) return;
    // Counts the gaps between samples, so the last sample falls exactly on total, where a release
    // reaches 0.
    float total = static_cast<float>(samples.size() - 1) / Synth::SAMPLE_RATE;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] *= At(static_cast<float>(i) / Synth::SAMPLE_RATE, total);
}

Synth::Samples SynthEnvelope::Curve(float seconds) const {
    Synth::Samples curve(Synth::FramesFor(seconds), 1.0f);
    Apply(curve);
    return curve;
}

}  // namespace lex
