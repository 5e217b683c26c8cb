/*
 * Measures generated sound by numbers instead of by ear: level through Rms, pitch through zero
 * crossings or a frequency scan, and filtering as a ratio of levels before and after. Raw sample
 * buffers are made by oscillators, noise and plucked strings, changed in place by filters, gain
 * and the limiter, and turned into clips by rendering. Seeded Synth objects carry their own random
 * state, so results repeat only when the same calls are made in the same order.
 */
#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace lex {
namespace {

// Root mean square level from sample from onwards; a later start leaves out an onset or a filter
// settling. The sum is kept in double so that many small squares are not lost, and an empty range
// gives 0 instead of dividing by zero.
float Rms(const Synth::Samples& s, std::size_t from = 0) {
    double sum = 0.0;
    for (std::size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return s.size() > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from))) : 0.0f;
}

int ZeroCrossings(const Synth::Samples& s) {
    int n = 0;
    // Zero counts as positive, so a sample of exactly 0 between two signs makes one crossing, not
    // two. Starting at 1 also makes empty and single-sample input give 0.
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

// Clips a sound-assets recipe might make: the examples, and mixes that are
// far too loud on purpose.
std::vector<std::shared_ptr<const AudioClip>> ClipsToCheck() {
    std::vector<std::shared_ptr<const AudioClip>> clips = Synth::Examples(3);
    Synth synth(9);
    Synth::Samples hot;
    // Eight full-level saws starting at 110, 220 and so on up to 880 Hz, each gliding to 55 Hz;
    // added together they go well past full scale.
    for (int i = 0; i < 8; ++i) Synth::MixInto(hot, Synth::Saw(0.4f, Sweep(110.0f * (i + 1), 55.0f)), 1.0f);
    // With normalising off, the overload is not simply scaled away, and rendering has to bring it
    // into range by other means.
    Synth::RenderOptions raw{.normalise = false};
    clips.push_back(Synth::Render("hot_saws", hot, raw));
    Synth::Samples noise = synth.MakeNoise(Synth::Noise::White, 0.3f);
    Synth::Gain(noise, 40.0f);
    clips.push_back(Synth::Render("hot_noise", noise, raw));
    Synth::Samples resonant = synth.MakeNoise(Synth::Noise::Brown, 0.5f);
    SynthFilter::LowPass(Sweep(200.0f, 4000.0f), 20.0f).Process(resonant);
    clips.push_back(Synth::Render("resonant_sweep", resonant));
    // The sides differ in length, so the checks on the last frames also cover a channel whose
    // sound stopped 0.1 s earlier.
    clips.push_back(Synth::RenderStereo("stereo", Synth::Sine(0.3f, 300.0f), Synth::Square(0.2f, 450.0f)));
    return clips;
}

TEST(Synth, RenderedClipsStayInRangeAndStartAndEndAtRest) {
    for (const auto& clip : ClipsToCheck()) {
        ASSERT_TRUE(clip);
        ASSERT_GT(clip->Frames(), 100u) << clip->Name();
        EXPECT_EQ(clip->SampleRate(), 44100);
        float peak = 0.0f;
        for (float s : clip->FloatSamples()) {
            // Must come before the peak: std::max(peak, NaN) returns peak, so a NaN would
            // otherwise slip through unseen.
            ASSERT_TRUE(std::isfinite(s)) << clip->Name();
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f) << clip->Name();
        // A silent clip would satisfy every other check here.
        EXPECT_GT(peak, 0.1f) << clip->Name();
        for (int c = 0; c < clip->Channels(); ++c) {
            // A clip that starts or stops away from zero clicks. The neighbouring frame is held to
            // 0.02 as well, so zeroing just the outermost sample is not enough.
            EXPECT_NEAR(clip->Sample(0, c), 0.0f, 1e-3f) << clip->Name();
            EXPECT_NEAR(clip->Sample(1, c), 0.0f, 0.02f) << clip->Name();
            EXPECT_NEAR(clip->Sample(clip->Frames() - 1, c), 0.0f, 1e-3f) << clip->Name();
            EXPECT_NEAR(clip->Sample(clip->Frames() - 2, c), 0.0f, 0.02f) << clip->Name();
        }
    }
}

TEST(Synth, LimiterLeavesQuietSamplesAloneAndTamesLoudOnes) {
    // Two values that must pass unchanged, one just inside the bent part of the curve, two far
    // beyond full scale, and a NaN, which must become 0.
    Synth::Samples s = {0.0f, 0.5f, -0.85f, 0.95f, 3.0f, -1e9f, NAN};
    Synth::Limit(s);
    EXPECT_FLOAT_EQ(s[1], 0.5f);
    EXPECT_FLOAT_EQ(s[2], -0.85f);
    EXPECT_GT(s[3], 0.9f);
    EXPECT_LT(s[3], 0.95f);
    // Louder input must still come out louder: 3.0 lands above the result for 0.95 yet within 1.
    EXPECT_GT(s[4], s[3]);
    EXPECT_LE(s[4], 1.0f);
    EXPECT_GE(s[5], -1.0f);
    EXPECT_FLOAT_EQ(s[6], 0.0f);
}

TEST(Synth, SameSeedSameSoundAndTheGameRandomIsUntouched) {
    // Notes the first value after seeding, then seeds again. If any synth call below drew from the
    // shared Random, the final Value would no longer match.
    Random::Seed(77);
    float expected = Random::Value();
    Random::Seed(77);
    Synth a(5);
    Synth b(5);
    Synth c(6);
    // Noise uses up random state, so a and b must make the same calls in step; the Pluck
    // comparison holds only because each has made one noise before it.
    Synth::Samples first = a.MakeNoise(Synth::Noise::Pink, 0.1f);
    EXPECT_EQ(first, b.MakeNoise(Synth::Noise::Pink, 0.1f));
    EXPECT_NE(first, c.MakeNoise(Synth::Noise::Pink, 0.1f));
    EXPECT_EQ(a.Pluck(0.2f, 330.0f), b.Pluck(0.2f, 330.0f));
    EXPECT_FLOAT_EQ(Random::Value(), expected);

    const auto one = Synth::Examples(1);
    const auto again = Synth::Examples(1);
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i]->FloatSamples(), again[i]->FloatSamples());
}

TEST(Synth, OscillatorsAndSweepsHitTheirPitch) {
    struct Case {
        const char* what;
        Synth::Samples samples;
        int crossings;  // two per cycle
    };
    // Over one second the count is twice the mean frequency: 440 Hz gives 880, and a linear sweep
    // from 200 to 600 Hz averages 400 and gives 800. For the exponential one, 400 / 1.0986 is 364
    // Hz, hence 728.
    const std::vector<Case> cases = {
        {"sine", Synth::Sine(1.0f, 440.0f), 880},
        {"triangle", Synth::Triangle(1.0f, 440.0f), 880},
        {"saw", Synth::Saw(1.0f, 440.0f), 880},
        {"square", Synth::Square(1.0f, 440.0f, 0.3f), 880},
        {"linear sweep", Synth::Sine(1.0f, Sweep(200.0f, 600.0f, Sweep::Shape::Linear)), 800},
        // exponential: mean frequency (600 - 200) / ln 3
        {"exponential sweep", Synth::Sine(1.0f, Sweep(200.0f, 600.0f)), 728},
        {"fm", Synth::Fm(1.0f, 300.0f, 1.0f, 0.5f), 600},
    };
    for (const Case& c : cases) {
        // A few crossings of leeway cover the edges of the buffer, where one may fall just inside
        // or outside.
        EXPECT_NEAR(ZeroCrossings(c.samples), c.crossings, 3) << c.what;
        EXPECT_LE(Synth::Peak(c.samples), 1.1f) << c.what;  // band-limited edges may ring a touch
    }
}

// The frequency near guess where the sound is strongest, to a tenth of a
// cent or so (a fine scan of its frequency content over the first half second).
double StrongestNear(const Synth::Samples& s, double guess) {
    double best = guess;
    // Below any possible power, so the first candidate is always taken, even for silence.
    double bestPower = -1.0;
    std::size_t count = std::min<std::size_t>(s.size(), Synth::SAMPLE_RATE / 2);
    // Tries 3 % either side of the guess in steps of 0.02 %. For 110 Hz that is about 106.7 to
    // 113.3 Hz in steps of 0.022 Hz.
    for (double hz = guess * 0.97; hz < guess * 1.03; hz += guess * 0.0002) {
        double re = 0.0;
        double im = 0.0;
        double step = 2.0 * 3.14159265358979 * hz / Synth::SAMPLE_RATE;
        for (std::size_t i = 0; i < count; ++i) {
            // Correlates the sound with a cosine and a sine of the candidate frequency. The sum of
            // the two squares does not depend on the phase in which the string happens to start.
            re += s[i] * std::cos(step * static_cast<double>(i));
            im += s[i] * std::sin(step * static_cast<double>(i));
        }
        if (re * re + im * im > bestPower) {
            bestPower = re * re + im * im;
            best = hz;
        }
    }
    return best;
}

TEST(Synth, PluckedStringIsInTuneAndDiesAway) {
    for (float hz : {110.0f, 220.0f, 660.0f}) {
        Synth synth(2);
        Synth::Samples s = synth.Pluck(1.0f, hz, 0.5f, 0.7f);
        // 0.0006 is three steps of the scan.
        EXPECT_NEAR(StrongestNear(s, hz) / hz, 1.0, 0.0006) << hz << " Hz";  // within a cent
        // Sample 40000 is about 0.91 s in, so the last tenth of a second must lie at least 40 dB
        // below the level of the whole note.
        EXPECT_LT(Rms(s, 40000), Rms(s) * 0.01f) << hz << " Hz";
    }
}

TEST(Synth, FiltersPassAndStopWhereTheyShould) {
    struct Case {
        const char* what;
        SynthFilter filter;
        float toneHz;
        float minGain;
        float maxGain;
    };
    const std::vector<Case> cases = {
        {"low-pass keeps lows", SynthFilter::LowPass(1000.0f), 100.0f, 0.95f, 1.05f},
        {"low-pass stops highs", SynthFilter::LowPass(1000.0f), 10000.0f, 0.0f, 0.02f},
        {"high-pass keeps highs", SynthFilter::HighPass(1000.0f), 10000.0f, 0.95f, 1.05f},
        {"high-pass stops lows", SynthFilter::HighPass(1000.0f), 100.0f, 0.0f, 0.02f},
        {"band-pass keeps its band", SynthFilter::BandPass(1000.0f, 2.0f), 1000.0f, 0.95f, 1.05f},
        {"band-pass stops below", SynthFilter::BandPass(1000.0f, 2.0f), 100.0f, 0.0f, 0.06f},
        {"band-pass stops above", SynthFilter::BandPass(1000.0f, 2.0f), 10000.0f, 0.0f, 0.06f},
        {"one-pole low keeps lows", SynthFilter::OnePoleLowPass(1000.0f), 100.0f, 0.95f, 1.0f},
        {"one-pole low softens highs", SynthFilter::OnePoleLowPass(1000.0f), 10000.0f, 0.05f, 0.15f},
        {"one-pole high stops lows", SynthFilter::OnePoleHighPass(1000.0f), 50.0f, 0.0f, 0.1f},
        {"sweep ends open", SynthFilter::LowPass(Sweep(100.0f, 10000.0f)), 3000.0f, 0.0f, 1.05f},
    };
    for (const Case& c : cases) {
        Synth::Samples tone = Synth::Sine(0.5f, c.toneHz);
        // The first 4410 samples, 0.1 s, are left out while the filter settles. The same window is
        // measured before and after, so the ratio is the filter's gain alone.
        float before = Rms(tone, 4410);
        c.filter.Process(tone);
        float gain = Rms(tone, 4410) / before;
        EXPECT_GE(gain, c.minGain) << c.what;
        EXPECT_LE(gain, c.maxGain) << c.what;
    }
    // The sweep: shut at the start, open at the end.
    Synth::Samples tone = Synth::Sine(1.0f, 3000.0f);
    SynthFilter::LowPass(Sweep(100.0f, 10000.0f)).Process(tone);
    // Samples 1000 to 5000 are roughly 0.02 to 0.11 s, when the cutoff is still far below the 3000
    // Hz tone. A full-level sine has an Rms of 0.707, so 0.6 at the end means it passes almost
    // whole.
    Synth::Samples start(tone.begin() + 1000, tone.begin() + 5000);
    Synth::Samples end(tone.end() - 4000, tone.end());
    EXPECT_LT(Rms(start), 0.05f);
    EXPECT_GT(Rms(end), 0.6f);
}

TEST(Synth, NoiseColoursSpreadTheirEnergyAsTheyShould) {
    // Share of the level above 2 kHz: white is flat (most of the band lies
    // up there), pink has equal energy per octave (about a third of the
    // octaves), brown falls steeply.
    Synth synth(4);
    // Takes the samples by value because Process works in place; the total is measured first, on
    // the unfiltered sound.
    auto highShare = [](Synth::Samples s) {
        float total = Rms(s);
        SynthFilter::HighPass(2000.0f).Process(s);
        return Rms(s) / total;
    };
    // White noise has about 20 of its 22 kHz above the cutoff, so 91 % of its power and 95 % of
    // its level.
    EXPECT_GT(highShare(synth.MakeNoise(Synth::Noise::White, 1.0f)), 0.85f);
    float pink = highShare(synth.MakeNoise(Synth::Noise::Pink, 1.0f));
    EXPECT_GT(pink, 0.3f);
    EXPECT_LT(pink, 0.8f);
    EXPECT_LT(highShare(synth.MakeNoise(Synth::Noise::Brown, 1.0f)), 0.15f);
}

TEST(SynthEnvelope, ShapesLoudnessOverTheSound) {
    struct Case {
        const char* what;
        SynthEnvelope envelope;
        float t;
        float total;
        float level;
    };
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. The release is counted back
    // from the total: in a 2 s sound it starts at 1.6 s, so 1.8 s is half way down from 0.5.
    const auto adsr = SynthEnvelope::Adsr(0.1f, 0.2f, 0.5f, 0.4f);
    // After a 0.01 s attack it falls 60 dB in one second, so 20 dB takes a third of a second.
    const auto exp = SynthEnvelope::Exponential(0.01f, 1.0f);
    // In the 0.2 s note, attack and release together want 0.5 s and are scaled by 0.4. At 0.15 s,
    // 0.05 of the 0.16 s release remains, which gives 0.3125.
    const std::vector<Case> cases = {
        {"attack half way", adsr, 0.05f, 2.0f, 0.5f},
        {"attack top", adsr, 0.1f, 2.0f, 1.0f},
        {"decay half way", adsr, 0.2f, 2.0f, 0.75f},
        {"sustain", adsr, 1.0f, 2.0f, 0.5f},
        {"release half way", adsr, 1.8f, 2.0f, 0.25f},
        {"end", adsr, 2.0f, 2.0f, 0.0f},
        // too short for attack and release: both shrink to 0.04 and 0.16 s
        {"short note at its top", adsr, 0.04f, 0.2f, 1.0f},
        {"short note releasing", adsr, 0.15f, 0.2f, 0.3125f},
        {"after the end", adsr, 2.5f, 2.0f, 0.0f},
        {"exponential 60 dB down", exp, 1.01f, 3.0f, 0.001f},
        {"exponential 20 dB down", exp, 0.01f + 1.0f / 3.0f, 3.0f, 0.1f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.envelope.At(c.t, c.total), c.level, 1e-3f) << c.what;
}

}  // namespace
}  // namespace lex
