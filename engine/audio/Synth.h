#pragma once
// A small synthesiser for the game's sound effects and music. Sounds are
// built as plain mono sample buffers at SAMPLE_RATE from oscillators, noise
// and plucked strings, shaped with envelopes (SynthEnvelope) and filters
// (SynthFilter), layered with gains and rendered to an AudioClip, which
// normalises, limits and fades the ends so a clip never clicks or clips.
//
// Everything random comes from the synth's own seeded generator, so a recipe
// gives the same samples on every run and machine, and drawing sounds never
// disturbs the game's shared random sequence.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace lex {

// A value gliding from one end to the other over a sound: a pitch sweep, a
// filter opening. A plain number converts to a constant sweep.
struct Sweep {
    enum class Shape { Linear, Exponential };
    float from = 0.0f;
    float to = 0.0f;
    Shape shape = Shape::Exponential;

    Sweep(float constant) : from(constant), to(constant) {}  // NOLINT: a number is a constant sweep
    Sweep(float from_, float to_, Shape shape_ = Shape::Exponential) : from(from_), to(to_), shape(shape_) {}
    // Value at x in [0, 1] through the sound. Exponential glides (equal
    // musical steps per second) need both ends positive and fall back to linear.
    float At(float x) const;
};

class Synth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    using Samples = std::vector<float>;

    enum class Noise { White, Pink, Brown };

    // One mode of vibration of a struck object: frequency as a ratio of the
    // fundamental, its gain, and the seconds it takes to fall by 60 dB.
    struct Mode {
        float ratio = 1.0f;
        float gain = 1.0f;
        float decaySeconds = 0.5f;
    };

    // One buffer in a mix, placed atSeconds into it.
    struct Layer {
        const Samples& samples;
        float gain = 1.0f;
        float atSeconds = 0.0f;
    };

    struct RenderOptions {
        bool normalise = true;  // scale so the loudest sample sits at peak
        float peak = 0.89f;     // about -1 dBFS
        float fadeInSeconds = 0.002f;
        float fadeOutSeconds = 0.01f;
    };

    explicit Synth(std::uint64_t seed = 1);
    void Seed(std::uint64_t seed);

    static std::size_t FramesFor(float seconds);
    static float SecondsOf(const Samples& samples);
    static Samples Silence(float seconds);

    // Oscillators at full scale (peak 1).
    static Samples Sine(float seconds, Sweep frequency, float phase = 0.0f);
    static Samples Triangle(float seconds, Sweep frequency);
    // Band-limited, so high notes and fast sweeps do not alias into hiss.
    static Samples Saw(float seconds, Sweep frequency);
    static Samples Square(float seconds, Sweep frequency, float duty = 0.5f);
    // Frequency modulation: bells, metal and glass. ratio sets the
    // modulator's frequency from the carrier's; index how bright it is.
    static Samples Fm(float seconds, Sweep carrier, float ratio, Sweep index);
    // The decaying sine modes of a struck body (wood, stone, metal, glass),
    // usually inharmonic: the ratios are not whole numbers.
    static Samples Modal(float seconds, float fundamental, std::initializer_list<Mode> modes);

    // Noise scaled to peak 1: white is bright hiss, pink even and natural
    // (wind, fire), brown deep rumble.
    Samples MakeNoise(Noise colour, float seconds);
    // A plucked string (Karplus-Strong): decaySeconds to fall by 60 dB;
    // brightness in [0, 1] from a soft thumb to a hard pick.
    Samples Pluck(float seconds, float frequency, float decaySeconds = 1.0f, float brightness = 0.5f);

    static void Gain(Samples& samples, float gain);
    // Adds layer into samples, growing samples as needed.
    static void MixInto(Samples& samples, const Samples& layer, float gain = 1.0f, float atSeconds = 0.0f);
    static Samples Mix(std::initializer_list<Layer> layers);
    static float Peak(const Samples& samples);
    static void Normalise(Samples& samples, float peak = 0.89f);
    // Leaves quiet samples alone and bends loud ones smoothly under ceiling:
    // no sample ever reaches beyond it.
    static void Limit(Samples& samples, float ceiling = 1.0f);
    // Short ramps from and to silence at the ends, so a sound neither starts
    // nor stops with a click.
    static void FadeEnds(Samples& samples, float inSeconds = 0.002f, float outSeconds = 0.01f);

    static std::shared_ptr<const AudioClip> Render(std::string name, Samples samples, const RenderOptions& options);
    static std::shared_ptr<const AudioClip> Render(std::string name, Samples samples) {
        return Render(std::move(name), std::move(samples), RenderOptions{});
    }
    // Two channels of the same length (the shorter is padded with silence).
    static std::shared_ptr<const AudioClip> RenderStereo(std::string name, Samples left, Samples right,
                                                         const RenderOptions& options);
    static std::shared_ptr<const AudioClip> RenderStereo(std::string name, Samples left, Samples right) {
        return RenderStereo(std::move(name), std::move(left), std::move(right), RenderOptions{});
    }

    // A few recipes showing how the toolkit goes together: a wooden knock,
    // a coin, a glass ting and a plucked note.
    static std::vector<std::shared_ptr<const AudioClip>> Examples(std::uint64_t seed = 1);

private:
    static void Finish(Samples& samples, const RenderOptions& options);
    std::uint64_t NextBits();
    // Uniform in [-1, 1).
    float NextBipolar();

    std::uint64_t _state = 0;
};

}  // namespace lex
