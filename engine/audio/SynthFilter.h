#pragma once
// Filters for synthesised sound: gentle one-pole low- and high-pass, and
// two-pole (biquad) low-, high- and band-pass with a resonance q. Cutoffs
// may sweep over the sound (a filter opening on a whoosh). Each Process call
// starts from rest, so one filter can shape many buffers.
#include "engine/audio/Synth.h"

#include <span>

namespace lex {

class SynthFilter {
public:
    static SynthFilter OnePoleLowPass(Sweep cutoff);
    static SynthFilter OnePoleHighPass(Sweep cutoff);
    // q of 0.707 is the flattest response; higher rings at the cutoff.
    static SynthFilter LowPass(Sweep cutoff, float q = 0.707f);
    static SynthFilter HighPass(Sweep cutoff, float q = 0.707f);
    // Passes a band around centre; higher q, narrower band.
    static SynthFilter BandPass(Sweep centre, float q = 1.0f);

    void Process(Synth::Samples& samples) const;

    // Where a filter left off, to run a long sound through it piece by piece.
    struct State {
        float low = 0.0f;  // one-pole
        float z1 = 0.0f;   // biquad
        float z2 = 0.0f;
    };
    // Goes on from state, and leaves it where this piece ends. A sweep runs
    // over each piece, so pieces of one sound want a fixed cutoff.
    void Process(std::span<float> samples, State& state) const;

private:
    enum class Kind { OnePoleLow, OnePoleHigh, Low, High, Band };
    struct Coefficients {
        float b0, b1, b2, a1, a2;
    };
    SynthFilter(Kind kind, Sweep cutoff, float q);
    Coefficients Design(float cutoff) const;
    void ProcessOnePole(std::span<float> samples, State& state) const;
    void ProcessBiquad(std::span<float> samples, State& state) const;

    Kind _kind;
    Sweep _cutoff;
    float _q;
};

}  // namespace lex
