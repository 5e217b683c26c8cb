/*
 * Builds the raw sounds of materials from two ingredients: filtered, enveloped noise for contact
 * and friction, and sums of decaying sines from Modes for the ringing body. Struck materials mix a
 * short noise burst with such a body, while air, paper, fire and scraping shape longer noise with
 * Wander. Randomness comes from the synth passed in, so the order of the draws is part of the
 * sound: moving one changes what follows it. MakeLoop is a separate last step that turns a
 * finished sound into a seamless loop.
 */
#include "presentation/SoundMaterials.h"

#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace lex {
namespace {

float Unit(Synth& synth) {
    // The synth's white noise is uniform in [-1, 1] and scaled so its loudest
    // sample is at full scale; over a few dozen draws that barely bends it,
    // so one sample of it serves as a die roll tied to the sound's seed.
    Synth::Samples draw = synth.MakeNoise(Synth::Noise::White, 32.0f / Synth::SAMPLE_RATE);
    // Maps the draw from -1..1 to 0..1, so -0.5 becomes 0.25.
    return std::clamp(0.5f * (draw.front() + 1.0f), 0.0f, 1.0f);
}

// Slow random wandering between 1 - depth and 1: how a flame or a drag breathes.
Synth::Samples Wander(Synth& synth, float seconds, float rateHz, float depth) {
    Synth::Samples w = synth.MakeNoise(Synth::Noise::White, seconds);
    SynthFilter::LowPass(rateHz).Process(w);
    SynthFilter::LowPass(rateHz).Process(w);
    // Filtering leaves the noise faint. Without bringing it back to full scale the result would
    // hover near 1 - depth / 2 and hardly move.
    Synth::Normalise(w, 1.0f);
    // With a depth of 0.6, a sample of -1 becomes 1 - 0.3 * 2 = 0.4 and a sample of 1 stays 1.
    for (float& s : w) s = 1.0f - depth * 0.5f * (1.0f - s);
    return w;
}

// Stops at the shorter of the two; samples beyond the end of by keep their value.
void Multiply(Synth::Samples& samples, const Synth::Samples& by) {
    for (std::size_t i = 0; i < samples.size() && i < by.size(); ++i) samples[i] *= by[i];
}

}  // namespace

SoundMaterials::Samples SoundMaterials::Wood(Synth& synth, float hz, float decaySeconds) {
    Samples contact = synth.MakeNoise(Synth::Noise::Pink, 0.05f);
    SynthFilter::BandPass(hz * 5.0f, 2.0f).Process(contact);
    SynthEnvelope::Exponential(0.0005f, 0.03f).Apply(contact);
    // The buffer is longer than the 1.1 decay times that Modes writes, so the body ends in silence
    // and is not cut off.
    Samples body = Modes(decaySeconds * 1.5f, hz,
                                {{1.0f, 1.0f, decaySeconds}, {2.31f, 0.45f, decaySeconds * 0.5f},
                                 {3.89f, 0.25f, decaySeconds * 0.3f}, {5.7f, 0.1f, decaySeconds * 0.2f}});
    return Synth::Mix({{contact, 0.5f}, {body, 1.0f}});
}

// Takes no synth: there is no noise in it, so equal arguments give equal samples and no random
// draw is used up.
SoundMaterials::Samples SoundMaterials::WoodBar(float hz, float decaySeconds) {
    // A bar's overtones sit near 4 and 10 times its note, and die fast.
    Samples bar = Modes(decaySeconds * 1.2f, hz,
                               {{1.0f, 1.0f, decaySeconds}, {3.93f, 0.3f, decaySeconds * 0.25f},
                                {9.2f, 0.08f, decaySeconds * 0.1f}});
    SynthEnvelope::Adsr(0.002f, 0.0f, 1.0f, 0.05f).Apply(bar);
    return bar;
}

SoundMaterials::Samples SoundMaterials::Stone(Synth& synth, float hz, float decaySeconds) {
    Samples thud = synth.MakeNoise(Synth::Noise::Brown, decaySeconds * 1.5f);
    SynthFilter::LowPass(hz * 4.0f).Process(thud);
    SynthEnvelope::Exponential(0.001f, decaySeconds).Apply(thud);
    // The body's modes die well before the thud does, so the stone's tail is noise and not a note.
    Samples body = Modes(decaySeconds, hz, {{1.0f, 1.0f, decaySeconds * 0.6f}, {1.63f, 0.5f, decaySeconds * 0.4f},
                                                   {2.71f, 0.3f, decaySeconds * 0.2f}});
    Samples grit = synth.MakeNoise(Synth::Noise::White, 0.06f);
    SynthFilter::BandPass(2500.0f, 0.8f).Process(grit);
    SynthEnvelope::Exponential(0.0005f, 0.04f).Apply(grit);
    return Synth::Mix({{thud, 0.9f}, {body, 0.7f}, {grit, 0.12f}});
}

SoundMaterials::Samples SoundMaterials::Metal(Synth& synth, float hz, float decaySeconds) {
    Samples ring = Modes(decaySeconds * 1.2f, hz,
                                {{1.0f, 1.0f, decaySeconds}, {2.76f, 0.5f, decaySeconds * 0.7f},
                                 {5.4f, 0.25f, decaySeconds * 0.4f}, {8.93f, 0.1f, decaySeconds * 0.25f}});
    Samples tick = synth.MakeNoise(Synth::Noise::White, 0.02f);
    SynthFilter::HighPass(3000.0f).Process(tick);
    SynthEnvelope::Exponential(0.0003f, 0.01f).Apply(tick);
    Samples metal = Synth::Mix({{ring, 1.0f}, {tick, 0.2f}});
    // Old iron and brass, not a cymbal: the top is taken off.
    SynthFilter::LowPass(7000.0f).Process(metal);
    return metal;
}

SoundMaterials::Samples SoundMaterials::Glass(float hz, float decaySeconds) {
    Samples glass = Modes(decaySeconds * 1.2f, hz,
                                 {{1.0f, 1.0f, decaySeconds}, {2.32f, 0.3f, decaySeconds * 0.6f},
                                  {4.25f, 0.12f, decaySeconds * 0.35f}, {6.63f, 0.05f, decaySeconds * 0.2f}});
    SynthEnvelope::Adsr(0.001f, 0.0f, 1.0f, 0.05f).Apply(glass);
    return glass;
}

SoundMaterials::Samples SoundMaterials::Coin(Synth& synth, float hz, float decaySeconds) {
    // The overtones are not whole multiples of the note, which is what makes the ring sound like
    // metal and not like a string.
    Samples ring = Modes(decaySeconds * 1.2f, hz,
                                {{1.0f, 1.0f, decaySeconds}, {1.47f, 0.6f, decaySeconds * 0.8f},
                                 {2.09f, 0.4f, decaySeconds * 0.6f}, {2.56f, 0.25f, decaySeconds * 0.4f}});
    Samples click = synth.MakeNoise(Synth::Noise::White, 0.008f);
    SynthFilter::HighPass(4000.0f).Process(click);
    Samples coin = Synth::Mix({{ring, 1.0f}, {click, 0.3f}});
    SynthFilter::LowPass(7000.0f).Process(coin);
    return coin;
}

SoundMaterials::Samples SoundMaterials::Coins(Synth& synth, int count, float seconds, float hz) {
    Samples out = Synth::Silence(seconds);
    for (int i = 0; i < count; ++i) {
        // Landings crowd at the start and thin out as the pile settles.
        float at = seconds * 0.6f * std::pow(Unit(synth), 1.6f);
        float pitch = hz * (0.8f + 0.45f * Unit(synth));
        // Later coins are quieter, down to 0.64 at the last possible landing.
        float gain = 1.0f - 0.6f * at / seconds;
        Synth::MixInto(out, Coin(synth, pitch, 0.15f + 0.2f * Unit(synth)), gain, at);
    }
    return out;
}

SoundMaterials::Samples SoundMaterials::Swish(Synth& synth, float seconds, Sweep band, float q) {
    Samples air = synth.MakeNoise(Synth::Noise::Pink, seconds);
    SynthFilter::BandPass(band, q).Process(air);
    // Rise and fall together fill the whole length, so the swish swells and dies with no steady
    // stretch between.
    SynthEnvelope::Adsr(seconds * 0.45f, 0.0f, 1.0f, seconds * 0.55f).Apply(air);
    return air;
}

SoundMaterials::Samples SoundMaterials::Paper(Synth& synth, float seconds) {
    Samples flutter = synth.MakeNoise(Synth::Noise::White, seconds);
    SynthFilter::BandPass(Sweep(1800.0f, 3500.0f), 0.9f).Process(flutter);
    // The page's edge catches the air in quick flaps.
    Samples flaps = Wander(synth, seconds, 40.0f, 0.9f);
    Multiply(flutter, flaps);
    SynthEnvelope::Adsr(seconds * 0.3f, seconds * 0.3f, 0.5f, seconds * 0.4f).Apply(flutter);
    Samples settle = synth.MakeNoise(Synth::Noise::Pink, 0.08f);
    SynthFilter::BandPass(900.0f, 1.5f).Process(settle);
    SynthEnvelope::Exponential(0.002f, 0.06f).Apply(settle);
    // The settling thump starts at four fifths of the length: in a page of 0.4 seconds it starts
    // at 0.32 and its 0.08 seconds end with the page.
    return Synth::Mix({{flutter, 1.0f}, {settle, 0.5f, seconds * 0.8f}});
}

SoundMaterials::Samples SoundMaterials::Fire(Synth& synth, float seconds, float crackles, float sputter) {
    Samples roar = synth.MakeNoise(Synth::Noise::Brown, seconds);
    SynthFilter::LowPass(500.0f).Process(roar);
    Samples hiss = synth.MakeNoise(Synth::Noise::Pink, seconds);
    SynthFilter::BandPass(1500.0f, 0.7f).Process(hiss);
    // Roar and hiss each get a wander of their own, so they swell independently; the sputter below
    // dims both together.
    Multiply(roar, Wander(synth, seconds, 3.0f, 0.6f));
    Multiply(hiss, Wander(synth, seconds, 5.0f, 0.8f));
    Samples fire = Synth::Mix({{roar, 1.0f}, {hiss, 0.15f}});
    if (sputter > 0.0f) Multiply(fire, Wander(synth, seconds, 7.0f, sputter));
    // Rounded down: 5 crackles a second over 1.5 seconds give 7 pops.
    int count = static_cast<int>(crackles * seconds);
    for (int i = 0; i < count; ++i) {
        Samples pop = synth.MakeNoise(Synth::Noise::White, 0.012f);
        SynthFilter::BandPass(2000.0f + 3000.0f * Unit(synth), 2.0f).Process(pop);
        SynthEnvelope::Exponential(0.0003f, 0.008f).Apply(pop);
        SynthFilter::LowPass(6000.0f).Process(pop);  // a wick's crackle, not a spark gap
        // A pop starts at least 0.02 seconds before the end and lasts 0.012, so none is cut off at
        // the end of the fire.
        Synth::MixInto(fire, pop, 0.3f + 0.5f * Unit(synth), (seconds - 0.02f) * Unit(synth));
    }
    return fire;
}

SoundMaterials::Samples SoundMaterials::Scrape(Synth& synth, float seconds, float hz) {
    Samples grind = synth.MakeNoise(Synth::Noise::Pink, seconds);
    SynthFilter::BandPass(Sweep(700.0f, 500.0f), 1.0f).Process(grind);
    // Wood catches and slips on the joints between flagstones.
    Multiply(grind, Wander(synth, seconds, 18.0f, 0.85f));
    Samples rumble = synth.MakeNoise(Synth::Noise::Brown, seconds);
    SynthFilter::LowPass(hz * 1.5f).Process(rumble);
    // The pitch sags by 8 percent over the drag, from 100 Hz to 92 for example.
    Samples body = Synth::Sine(seconds, Sweep(hz, hz * 0.92f));
    Multiply(body, Wander(synth, seconds, 12.0f, 0.9f));
    Samples scrape = Synth::Mix({{grind, 0.8f}, {rumble, 0.7f}, {body, 0.2f}});
    SynthEnvelope::Adsr(0.06f, 0.1f, 0.85f, seconds * 0.35f).Apply(scrape);
    return scrape;
}

// Adds up decaying sines at multiples of the fundamental, each made by turning and shrinking a
// complex number once per sample, which spares a sine and an exponential for every sample.
SoundMaterials::Samples SoundMaterials::Modes(float seconds, float fundamental, std::initializer_list<Synth::Mode> modes) {
    constexpr double LN_1000 = 6.907755278982137;
    Samples out(Synth::FramesFor(seconds), 0.0f);
    float totalGain = 0.0f;
    for (const Synth::Mode& mode : modes) {
        const double hz = static_cast<double>(fundamental) * mode.ratio;
        // Skips modes that would alias near half the sample rate, and decay times of zero, which
        // would divide by zero below. The negated tests also catch NaN. A skipped mode does not
        // count towards the total gain.
        if (!(hz > 0.0) || hz >= 0.45 * Synth::SAMPLE_RATE || !(mode.decaySeconds > 0.0f)) continue;
        totalGain += std::fabs(mode.gain);
        // z turns by the mode's frequency and shrinks by its decay each sample; its imaginary part is the mode.
        const double w = 2.0 * 3.141592653589793 * hz / Synth::SAMPLE_RATE;
        const double fall = std::exp(-LN_1000 / (static_cast<double>(mode.decaySeconds) * Synth::SAMPLE_RATE));
        const double stepRe = fall * std::cos(w);
        const double stepIm = fall * std::sin(w);
        // Starting on the real axis makes the imaginary part begin at 0, so the mode sets in
        // without a click.
        double re = mode.gain;
        double im = 0.0;
        // 60 dB down at its decay time; a little past that nothing is left to hear.
        const std::size_t audible = std::min(out.size(), Synth::FramesFor(mode.decaySeconds * 1.1f));
        for (std::size_t i = 0; i < audible; ++i) {
            out[i] += static_cast<float>(im);
            // Held apart because the next line still needs the old real part.
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
        }
    }
    // The sum of the gains bounds the peak. Gains of 1, 0.45, 0.25 and 0.1 total 1.8, so all is
    // scaled by about 0.56; a total of 1 or less is left alone.
    if (totalGain > 1.0f) Synth::Gain(out, 1.0f / totalGain);
    return out;
}

// Folds the tail over the head, so the result is shorter than the input by the length of the fade.
SoundMaterials::Samples SoundMaterials::MakeLoop(Samples samples, float crossfadeSeconds) {
    // At most half the samples, so the head and the tail being blended never overlap. With a fade
    // of zero the loop is skipped and nothing is divided by it.
    std::size_t fade = std::min(Synth::FramesFor(crossfadeSeconds), samples.size() / 2);
    std::size_t length = samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(fade);
        // Equal power: the noise keeps its loudness through the seam.
        samples[i] = samples[i] * std::sqrt(x) + samples[length + i] * std::sqrt(1.0f - x);
    }
    samples.resize(length);
    return samples;
}

}  // namespace lex
