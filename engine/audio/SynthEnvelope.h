#pragma once
// Loudness over the course of a sound, applied by multiplying a buffer.
#include "engine/audio/Synth.h"

namespace lex {

class SynthEnvelope {
public:
    // Rises to 1 over attack, falls to sustain over decay, holds, and falls
    // to 0 over release, which always ends with the sound. Straight segments.
    // A sound shorter than attack + release gets both shortened to fit.
    static SynthEnvelope Adsr(float attack, float decay, float sustain, float release);
    // Rises to 1 over attack, then dies away exponentially, 60 dB down after
    // decaySeconds: how struck and plucked things sound.
    static SynthEnvelope Exponential(float attack, float decaySeconds);

    // Level at t seconds into a sound lasting total seconds.
    float At(float t, float total) const;
    void Apply(Synth::Samples& samples) const;
    // The envelope itself as a buffer, to modulate something other than loudness.
    Synth::Samples Curve(float seconds) const;

private:
    enum class Kind { Adsr, Exponential };
    SynthEnvelope(Kind kind, float attack, float decay, float sustain, float release);
    float Rise(float t, float attack) const;

    Kind _kind;
    float _attack;
    float _decay;
    float _sustain;
    float _release;
};

}  // namespace lex
