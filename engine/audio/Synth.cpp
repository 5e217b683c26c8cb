/*
 * Makes sounds from arithmetic alone: generators return mono float samples, helpers mix and scale
 * them in place, and Render or RenderStereo turns the result into an AudioClip. The steady waves
 * share Oscillate, which follows a swept frequency, while noise and plucks draw from the generator
 * state in _state, so the same seed and the same order of calls give the same sound. Levels may
 * pass 1 while layers are mixed, because Finish brings them back into range before a clip is made.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace lex {
namespace {

constexpr float LN_1000 = 6.9077553f;  // an exponential is 60 dB down after this many time constants
constexpr float TWO_PI = 2.0f * Math::PI;

// Runs an oscillator: wave(phase, phaseStep) once a sample while the phase
// (in cycles, [0, 1)) follows the swept frequency.
template <class Wave>
Synth::Samples Oscillate(float seconds, const Sweep& frequency, double startPhase, Wave wave) {
    Synth::Samples out(Synth::FramesFor(seconds));
    // Keeps only the fraction of a cycle: 1.25 starts at 0.25, and -0.25 at 0.75.
    double phase = startPhase - std::floor(startPhase);
    std::size_t count = out.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Runs from 0 on the first sample to exactly 1 on the last; a single sample takes the
        // start of the sweep, which also avoids dividing by zero.
        float x = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // The limit stays a little under the Nyquist frequency, half the sample rate, above which
        // a tone would fold back as a lower one.
        float hz = std::clamp(frequency.At(x), 0.0f, 0.45f * Synth::SAMPLE_RATE);
        double step = hz / static_cast<double>(Synth::SAMPLE_RATE);
        out[i] = wave(phase, step);
        // Adding up steps, rather than multiplying frequency by time, keeps the wave free of jumps
        // while the frequency changes.
        phase += step;
        phase -= std::floor(phase);
    }
    return out;
}

// Smooths the jump of a naive saw or square over one sample either side, so
// the wave carries little energy above the Nyquist frequency (PolyBLEP).
double PolyBlep(double t, double dt) {
    // At 0 Hz the phase stands still, so there is no jump to smooth and dt must not be divided by.
    if (dt <= 0.0) return 0.0;
    // Just after the wrap the result climbs from -1 to 0, and just before it from 0 to 1. With dt
    // = 0.1, t = 0.05 gives -0.25 and t = 0.95 gives 0.25. Saw subtracts this, so at t = 0 it
    // yields -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Turns NaN and the infinities into silence, since one such sample would spread through any sum or
// filter after it.
float Sanitise(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// An exponential sweep covers equal musical intervals in equal time: from 100 to 400, halfway is
// 200, where a linear one gives 250. It needs both ends above zero, and otherwise falls back to
// the linear form.
float Sweep::At(float x) const {
    x = Math::Clamp01(x);
    if (shape == Shape::Exponential && from > 0.0f && to > 0.0f) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

Synth::Synth(std::uint64_t seed) { Seed(seed); }

void Synth::Seed(std::uint64_t seed) { _state = seed; }

// SplitMix64: tiny, fast, and the same on every platform.
std::uint64_t Synth::NextBits() {
    // The state only advances by a fixed odd step, and the lines below scramble a copy of it.
    // Every call moves the state, so adding a draw changes all sounds drawn later from the same
    // Synth.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Synth::NextBipolar() {
    // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 to just under 2, so the result
    // runs from -1 up to but not including 1.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>(1 << 23) - 1.0f;
}

// Zero, negative and non-finite lengths all give no frames, so generators return an empty sound
// for them, and MixInto places such a start time at the beginning.
std::size_t Synth::FramesFor(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * SAMPLE_RATE));
}

float Synth::SecondsOf(const Samples& samples) { return static_cast<float>(samples.size()) / SAMPLE_RATE; }

Synth::Samples Synth::Silence(float seconds) { return Samples(FramesFor(seconds), 0.0f); }

// The phase is in cycles, not radians: 0.25 starts the wave at its peak.
Synth::Samples Synth::Sine(float seconds, Sweep frequency, float phase) {
    return Oscillate(seconds, frequency, phase, [](double p, double) { return static_cast<float>(std::sin(TWO_PI * p)); });
}

// The wave is 0 at phase 0.25, 1 at 0.5 and -1 at 0. It has corners but no jumps, so it goes
// without PolyBlep.
Synth::Samples Synth::Triangle(float seconds, Sweep frequency) {
    // Started a quarter cycle in, so it rises from zero like the sine.
    return Oscillate(seconds, frequency, 0.25,
                     [](double p, double) { return static_cast<float>(1.0 - 4.0 * std::fabs(p - 0.5)); });
}

Synth::Samples Synth::Saw(float seconds, Sweep frequency) {
    // Phase 0.5 is where the ramp crosses zero, so the sound starts without a step.
    return Oscillate(seconds, frequency, 0.5,
                     [](double p, double dt) { return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt)); });
}

Synth::Samples Synth::Square(float seconds, Sweep frequency, float duty) {
    // The limits keep some of each half in every cycle, since a duty of 0 or 1 would be a constant
    // level. NaN becomes 0 and so ends up at 0.05.
    double d = std::clamp(static_cast<double>(Sanitise(duty)), 0.05, 0.95);
    return Oscillate(seconds, frequency, 0.0, [d](double p, double dt) {
        // Shifts the phase so that the fall at p = d lands on 0, where PolyBlep expects a jump:
        // with d = 0.25, p = 0.25 gives 1.0, which wraps to 0. The rise is smoothed with plus and
        // the fall with minus, as they go opposite ways.
        double falling = p + (1.0 - d);
        falling -= std::floor(falling);
        return static_cast<float>((p < d ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(falling, dt));
    });
}

Synth::Samples Synth::Fm(float seconds, Sweep carrier, float ratio, Sweep index) {
    Samples out(FramesFor(seconds));
    double carrierPhase = 0.0;
    double modulatorPhase = 0.0;
    // A negative ratio counts as 0, which stops the modulator; a non-finite one counts as 1.
    double r = std::isfinite(ratio) ? std::max(0.0f, ratio) : 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float x = out.size() > 1 ? static_cast<float>(i) / static_cast<float>(out.size() - 1) : 0.0f;
        double hz = std::clamp(carrier.At(x), 0.0f, 0.45f * SAMPLE_RATE);
        // The index is how far, in radians, the modulator pushes the carrier's phase. At 0 this is
        // a plain sine, and a sweep of the index changes the brightness over the sound.
        out[i] = static_cast<float>(std::sin(TWO_PI * carrierPhase + index.At(x) * std::sin(TWO_PI * modulatorPhase)));
        carrierPhase += hz / SAMPLE_RATE;
        // The modulator follows the swept carrier, so their ratio, and with it the character of
        // the tone, holds through a sweep.
        modulatorPhase += hz * r / SAMPLE_RATE;
        carrierPhase -= std::floor(carrierPhase);
        modulatorPhase -= std::floor(modulatorPhase);
    }
    return out;
}

Synth::Samples Synth::Modal(float seconds, float fundamental, std::initializer_list<Mode> modes) {
    Samples out(FramesFor(seconds), 0.0f);
    float totalGain = 0.0f;
    for (const Mode& mode : modes) {
        float hz = fundamental * mode.ratio;
        // Modes at or above the frequency limit are left out rather than lowered to it, where they
        // would sound as a wrong pitch. The negated comparisons also turn away NaN.
        if (!(hz > 0.0f) || hz >= 0.45f * SAMPLE_RATE || !(mode.decaySeconds > 0.0f)) continue;
        totalGain += std::fabs(mode.gain);
        double step = TWO_PI * hz / SAMPLE_RATE;
        // The factor per sample that brings the level to a thousandth, 60 dB down, after
        // decaySeconds.
        double fall = std::exp(-LN_1000 / (mode.decaySeconds * SAMPLE_RATE));
        double level = mode.gain;
        for (std::size_t i = 0; i < out.size(); ++i, level *= fall)
            out[i] += static_cast<float>(level * std::sin(step * static_cast<double>(i)));
    }
    // The sum of the gains is the most the modes can reach together. Gains of 1, 0.5 and 0.25 add
    // up to 1.75, so all is scaled by about 0.57; a sum of 1 or less is left as it is.
    if (totalGain > 1.0f) Gain(out, 1.0f / totalGain);
    return out;
}

Synth::Samples Synth::MakeNoise(Noise colour, float seconds) {
    Samples out(FramesFor(seconds));
    if (colour == Noise::White) {
        for (float& s : out) s = NextBipolar();
    } else if (colour == Noise::Pink) {
        // Voss-McCartney: row k is redrawn every 2^k samples, so each octave
        // down carries the same energy.
        std::array<float, 16> rows{};
        // Holds the total of all rows, so a redraw only adds the difference and the sixteen rows
        // need not be summed for every sample.
        float sum = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The trailing zero bits of the count pick the row: counts 1, 3 and 5 give row 0, 2
            // and 6 row 1, 4 row 2. At most one row changes per sample, and a count with 16 or
            // more zeros changes none.
            int row = std::countr_zero(static_cast<std::uint32_t>(i + 1));
            if (row < static_cast<int>(rows.size())) {
                float fresh = NextBipolar();
                sum += fresh - rows[static_cast<std::size_t>(row)];
                rows[static_cast<std::size_t>(row)] = fresh;
            }
            out[i] = sum + NextBipolar();
        }
    } else {
        // A leaky running sum of white noise; the leak keeps it from wandering off.
        float level = 0.0f;
        for (float& s : out) s = level = 0.996f * level + 0.06f * NextBipolar();
        // Takes out the slow drift that the leak leaves, which would use up headroom when the
        // sound is normalised.
        SynthFilter::OnePoleHighPass(20.0f).Process(out);
    }
    Normalise(out, 1.0f);
    return out;
}

Synth::Samples Synth::Pluck(float seconds, float frequency, float decaySeconds, float brightness) {
    Samples out(FramesFor(seconds));
    // A frequency outside the range gives silence of the full length. The upper limit also keeps
    // the delay line at four samples or more.
    if (out.empty() || !(frequency > 20.0f) || frequency > 0.25f * SAMPLE_RATE) return out;
    // Averaging a sample with the one after it shortens the loop by half a
    // sample; a first-order all-pass supplies the fraction the whole-sample
    // delay line cannot.
    double loopDelay = SAMPLE_RATE / static_cast<double>(frequency) + 0.5;
    // The 0.1 keeps the fraction between 0.1 and 1.1, away from 0, where the all-pass coefficient
    // would near 1 and ring. A loop of 100.05 samples becomes 99 and 1.05, not 100 and 0.05.
    std::size_t length = static_cast<std::size_t>(std::floor(loopDelay - 0.1));
    double fraction = loopDelay - static_cast<double>(length);
    float allPass = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
    // The string passes the loop frequency times a second, so this loss per pass leaves a
    // thousandth after decaySeconds. For 220 Hz and 1.2 s that is 264 passes at about 0.974 each.
    float perPass = std::pow(0.001f, 1.0f / (frequency * std::max(decaySeconds, 0.01f)));

    Samples line(length);
    float smoothing = 0.05f + 0.95f * Math::Clamp01(brightness);
    float soft = 0.0f;
    // The string starts as a burst of noise. Brightness 1 leaves it raw, and lower values smooth
    // it more, which dulls the pluck.
    for (float& s : line) s = soft += smoothing * (NextBipolar() - soft);

    float apIn = 0.0f;
    float apOut = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t at = i % length;
        float current = line[at];
        // The neighbour is the sample that plays next, also at the wrap, where slot 0 has already
        // been rewritten for the coming pass.
        float averaged = perPass * 0.5f * (current + line[(at + 1) % length]);
        apOut = allPass * averaged + apIn - allPass * apOut;
        apIn = averaged;
        line[at] = apOut;
        out[i] = current;
    }
    Normalise(out, 1.0f);
    return out;
}

void Synth::Gain(Samples& samples, float gain) {
    for (float& s : samples) s *= gain;
}

// Adds the layer in place and lengthens samples with silence if the layer runs past the end; it
// never shortens them. Nothing is limited here, so sums may pass 1.
void Synth::MixInto(Samples& samples, const Samples& layer, float gain, float atSeconds) {
    std::size_t offset = FramesFor(atSeconds);
    if (samples.size() < offset + layer.size()) samples.resize(offset + layer.size(), 0.0f);
    for (std::size_t i = 0; i < layer.size(); ++i) samples[offset + i] += gain * layer[i];
}

Synth::Samples Synth::Mix(std::initializer_list<Layer> layers) {
    Samples out;
    for (const Layer& layer : layers) MixInto(out, layer.samples, layer.gain, layer.atSeconds);
    return out;
}

float Synth::Peak(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(Sanitise(s)));
    return peak;
}

void Synth::Normalise(Samples& samples, float peak) {
    float current = Peak(samples);
    // Silence is left alone, as no gain could bring it to the peak.
    if (current > 0.0f) Gain(samples, peak / current);
}

void Synth::Limit(Samples& samples, float ceiling) {
    float c = std::clamp(Sanitise(ceiling), 0.01f, 1.0f);
    float knee = 0.9f * c;  // below the knee nothing changes, so a normalised sound stays as made
    for (float& s : samples) {
        float v = Sanitise(s);
        float size = std::fabs(v);
        // Above the knee tanh squeezes any size into the last tenth. With a ceiling of 1, a sample
        // of 1.0 comes out near 0.976 and one of 2.0 just about at 1. The slope is 1 at the knee,
        // so the curve has no corner there.
        if (size > knee) size = knee + (c - knee) * std::tanh((size - knee) / (c - knee));
        s = std::copysign(std::min(size, c), v);
    }
}

void Synth::FadeEnds(Samples& samples, float inSeconds, float outSeconds) {
    // Each fade gets at most half the sound, so in a very short one the two never overlap.
    std::size_t half = samples.size() / 2;
    std::size_t in = std::min(FramesFor(inSeconds), half);
    std::size_t out = std::min(FramesFor(outSeconds), half);
    // A fade of 4 samples multiplies by 0, 0.25, 0.5 and 0.75. A fade of no samples skips the
    // loop, so nothing is divided by zero.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Synth::Finish(Samples& samples, const RenderOptions& options) {
    // Comes first because Peak skips bad samples but Gain would still multiply them.
    for (float& s : samples) s = Sanitise(s);
    if (options.normalise) Normalise(samples, std::clamp(Sanitise(options.peak), 0.0f, 1.0f));
    // Limit before fading: a fade only makes samples smaller, so the ends
    // come out near zero however hot the mix was.
    Limit(samples, 1.0f);
    FadeEnds(samples, options.fadeInSeconds, options.fadeOutSeconds);
}

std::shared_ptr<const AudioClip> Synth::Render(std::string name, Samples samples, const RenderOptions& options) {
    Finish(samples, options);
    return AudioClip::FromFloat(std::move(name), std::move(samples), 1, SAMPLE_RATE);
}

std::shared_ptr<const AudioClip> Synth::RenderStereo(std::string name, Samples left, Samples right,
                                                     const RenderOptions& options) {
    std::size_t frames = std::max(left.size(), right.size());
    // The shorter side is padded with silence, since interleaving needs a sample from both for
    // every frame.
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
    // Both sides share one gain so the balance between them stays as made.
    RenderOptions each = options;
    // Otherwise Finish would raise each side to the peak by itself and undo the shared gain. With
    // left at 0.5, right at 0.25 and a peak of 0.8, both are scaled by 1.6, to 0.8 and 0.4.
    each.normalise = false;
    if (options.normalise) {
        float peak = std::max(Peak(left), Peak(right));
        float gain = peak > 0.0f ? std::clamp(Sanitise(options.peak), 0.0f, 1.0f) / peak : 1.0f;
        Gain(left, gain);
        Gain(right, gain);
    }
    Finish(left, each);
    Finish(right, each);
    Samples interleaved(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    return AudioClip::FromFloat(std::move(name), std::move(interleaved), 2, SAMPLE_RATE);
}

std::vector<std::shared_ptr<const AudioClip>> Synth::Examples(std::uint64_t seed) {
    // All the examples draw from this one generator in turn: the contact noise, the tick, then the
    // pluck. A new draw put between them changes the ones after it, while Modal and Square draw
    // nothing.
    Synth synth(seed);
    std::vector<std::shared_ptr<const AudioClip>> clips;

    // Wood: a short band of noise for the contact, a low hollow body under it.
    Samples contact = synth.MakeNoise(Noise::Pink, 0.25f);
    SynthFilter::BandPass(900.0f, 3.0f).Process(contact);
    SynthEnvelope::Exponential(0.001f, 0.06f).Apply(contact);
    Samples body = Modal(0.25f, 180.0f, {{1.0f, 1.0f, 0.12f}, {2.3f, 0.5f, 0.06f}, {3.9f, 0.25f, 0.03f}});
    clips.push_back(Render("wood_knock", Mix({{contact, 0.6f}, {body, 0.8f}})));

    // Coin: two bright notes, the second a fourth above the first.
    Samples first = Square(0.08f, 988.0f, 0.5f);
    SynthEnvelope::Adsr(0.002f, 0.02f, 0.7f, 0.01f).Apply(first);
    Samples second = Square(0.37f, 1319.0f, 0.5f);
    SynthEnvelope::Exponential(0.002f, 0.35f).Apply(second);
    // The second note enters at 0.07 s, while the first lasts until 0.08 s, so they overlap
    // slightly; the whole is 0.44 s long.
    Samples coin = Mix({{first, 0.5f}, {second, 0.5f, 0.07f}});
    SynthFilter::LowPass(6000.0f).Process(coin);
    clips.push_back(Render("coin", std::move(coin)));

    // Glass: high inharmonic modes that ring, and a faint tick to strike them.
    Samples ring = Modal(1.2f, 1760.0f, {{1.0f, 1.0f, 1.0f}, {2.76f, 0.5f, 0.6f}, {5.4f, 0.25f, 0.35f}, {8.9f, 0.12f, 0.2f}});
    Samples tick = synth.MakeNoise(Noise::White, 0.01f);
    SynthFilter::HighPass(5000.0f).Process(tick);
    clips.push_back(Render("glass_ting", Mix({{ring, 0.9f}, {tick, 0.15f}})));

    // A plucked A3, for tunes.
    clips.push_back(Render("pluck_a3", synth.Pluck(1.5f, 220.0f, 1.2f, 0.6f)));
    return clips;
}

}  // namespace lex
