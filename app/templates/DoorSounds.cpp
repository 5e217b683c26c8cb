#include "app/templates/DoorSounds.h"

#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"

#include <cmath>
#include <cstddef>

namespace lex::DoorSounds {

namespace {

using Samples = Synth::Samples;

// A loop has no ramps at its ends: it must run on into its own start.
Synth::RenderOptions LoopOptions(float peak) {
    Synth::RenderOptions o;
    o.peak = peak;
    o.fadeInSeconds = 0.0f;
    o.fadeOutSeconds = 0.0f;
    return o;
}

// The chord and its wind before any muffling. Every partial and every swell
// completes whole cycles in LOOP_SECONDS, so the loop has no seam; the wind is
// cross-faded over its own start.
const Samples& Ambience() {
    static const Samples made = [] {
        const std::size_t n = Synth::FramesFor(LOOP_SECONDS);
        Samples out(n, 0.0f);
        // A major chord on A with its ninth, each voice breathing at its own slow pace.
        const struct { float hz, gain, swells; } voices[] = {
            {220.0f, 0.5f, 1.0f}, {277.25f, 0.35f, 2.0f}, {329.75f, 0.35f, 1.0f},
            {440.0f, 0.25f, 3.0f}, {493.75f, 0.12f, 2.0f}, {659.5f, 0.1f, 1.0f}, {880.0f, 0.06f, 4.0f},
        };
        for (const auto& v : voices) {
            for (std::size_t i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / Synth::SAMPLE_RATE;
                const float swell = 0.65f + 0.35f * std::sin(2.0f * 3.14159265f * v.swells * t / LOOP_SECONDS);
                out[i] += v.gain * swell * std::sin(2.0f * 3.14159265f * v.hz * t);
            }
        }
        Synth synth(24);
        const float fade = 0.5f;
        Samples wind = synth.MakeNoise(Synth::Noise::Pink, LOOP_SECONDS + fade);
        SynthFilter::BandPass(Sweep(700.0f), 0.8f).Process(wind);
        const std::size_t tail = Synth::FramesFor(fade);
        for (std::size_t i = 0; i < tail && n + i < wind.size(); ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(tail);
            wind[i] = wind[i] * x + wind[n + i] * (1.0f - x);
        }
        for (std::size_t i = 0; i < n; ++i) out[i] += 0.18f * wind[i];
        return out;
    }();
    return made;
}

// Knocks of iron on wood: the bolt and the hasp jumping in a locked door.
Samples Clank(Synth& synth, float seconds, float pitch) {
    Samples knock = Synth::Modal(seconds, pitch, {{1.0f, 1.0f, 0.15f}, {2.76f, 0.5f, 0.08f}, {5.4f, 0.3f, 0.05f}});
    Samples thud = synth.MakeNoise(Synth::Noise::Brown, seconds);
    SynthEnvelope::Exponential(0.002f, 0.06f).Apply(thud);
    Synth::MixInto(knock, thud, 0.8f);
    return knock;
}

// A hinge under a heavy door: a slowly bending, rough tone.
Samples Creak(float seconds, float from, float to) {
    Samples creak = Synth::Saw(seconds, Sweep(from, to));
    SynthFilter::BandPass(Sweep(from * 4.0f, to * 5.0f), 3.0f).Process(creak);
    SynthEnvelope::Adsr(0.08f, 0.2f, 0.7f, seconds * 0.4f).Apply(creak);
    return creak;
}

}  // namespace

Clip UnmuffledLoop() {
    static const Clip clip = Synth::Render("EscapeDoorOpenLoop", Ambience(), LoopOptions(0.5f));
    return clip;
}

Clip MuffledLoop() {
    static const Clip clip = [] {
        Samples muffled = Ambience();
        // Twice through, so that the filter has settled at the loop's start.
        Samples twice = muffled;
        twice.insert(twice.end(), muffled.begin(), muffled.end());
        SynthFilter::LowPass(Sweep(380.0f), 0.7f).Process(twice);
        muffled.assign(twice.begin() + static_cast<std::ptrdiff_t>(muffled.size()), twice.end());
        return Synth::Render("EscapeDoorMuffledLoop", std::move(muffled), LoopOptions(0.3f));
    }();
    return clip;
}

Clip Locked() {
    static const Clip clip = [] {
        Synth synth(31);
        Samples out;
        const float at[] = {0.0f, 0.09f, 0.2f, 0.27f};
        for (int i = 0; i < 4; ++i) Synth::MixInto(out, Clank(synth, 0.25f, 180.0f + 25.0f * static_cast<float>(i % 2)), 1.0f - 0.15f * static_cast<float>(i), at[i]);
        return Synth::Render("EscapeDoorLocked", std::move(out));
    }();
    return clip;
}

Clip Dissolve() {
    static const Clip clip = [] {
        Synth synth(32);
        const float seconds = 2.9f;
        Samples hiss = synth.MakeNoise(Synth::Noise::White, seconds);
        SynthFilter::BandPass(Sweep(900.0f, 5200.0f), 2.0f).Process(hiss);
        Samples shimmer = Synth::Fm(seconds, Sweep(660.0f, 1320.0f), 1.5f, Sweep(0.5f, 3.0f));
        Samples out = Synth::Mix({{hiss, 0.6f}, {shimmer, 0.3f}});
        SynthEnvelope::Adsr(1.2f, 0.6f, 0.6f, 1.0f).Apply(out);
        return Synth::Render("EscapeDoorDissolve", std::move(out));
    }();
    return clip;
}

Clip Ajar() {
    static const Clip clip = [] {
        Synth synth(33);
        Samples out = Creak(0.8f, 70.0f, 95.0f);
        Synth::MixInto(out, Clank(synth, 0.4f, 110.0f), 0.7f);
        return Synth::Render("EscapeDoorAjar", std::move(out));
    }();
    return clip;
}

Clip FullOpen() {
    static const Clip clip = [] {
        Synth synth(34);
        Samples out = Creak(2.0f, 55.0f, 85.0f);
        Samples rumble = synth.MakeNoise(Synth::Noise::Brown, 2.2f);
        SynthEnvelope::Adsr(0.3f, 0.6f, 0.5f, 1.0f).Apply(rumble);
        Synth::MixInto(out, rumble, 0.6f);
        Synth::MixInto(out, Clank(synth, 0.6f, 80.0f), 0.9f, 1.9f);
        return Synth::Render("EscapeDoorFullOpen", std::move(out));
    }();
    return clip;
}

Clip Angel() {
    static const Clip clip = [] {
        const float seconds = 4.5f;
        Samples out;
        // Voices on a high major chord, each a little detuned pair, swelling in.
        for (const float hz : {440.0f, 554.4f, 659.3f, 880.0f, 1108.7f}) {
            for (const float detune : {0.997f, 1.003f}) {
                Samples voice = Synth::Triangle(seconds, Sweep(hz * detune));
                SynthFilter::LowPass(Sweep(hz * 2.5f), 0.8f).Process(voice);
                Synth::MixInto(out, voice, 0.2f);
            }
        }
        SynthEnvelope::Adsr(1.6f, 0.8f, 0.8f, 1.8f).Apply(out);
        return Synth::Render("EscapeDoorAngel", std::move(out));
    }();
    return clip;
}

}  // namespace lex::DoorSounds
