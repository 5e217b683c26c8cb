#include "presentation/SoundRecipes.h"

#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "presentation/SoundMaterials.h"

#include <cmath>
#include <initializer_list>

namespace lex {
namespace {

using Samples = Synth::Samples;
using M = SoundMaterials;
using Sound = SoundLibrary::Sound;

float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Variants step around the middle: 1, 1.06, 0.95, 1.11, ...
float Spread(int variant, float step = 0.055f) {
    int k = (variant + 1) / 2;
    return 1.0f + (variant % 2 == 1 ? 1.0f : -1.0f) * step * static_cast<float>(k);
}

// Notes one after another, each a layer at its own time.
template <class Make>
Samples Arpeggio(std::initializer_list<float> midis, float gapSeconds, Make make) {
    Samples out;
    float at = 0.0f;
    float gain = 1.0f;
    for (float midi : midis) {
        Synth::MixInto(out, make(Hz(midi)), gain, at);
        at += gapSeconds;
        gain *= 0.9f;
    }
    return out;
}

void LowPass(Samples& s, float hz) { SynthFilter::LowPass(hz).Process(s); }

}  // namespace

Samples SoundRecipes::Make(Sound sound, int variant, Synth& synth) {
    switch (sound) {
        case Sound::WordCorrect:
        case Sound::WordCorrectLoot:
        case Sound::WordCorrectBonanza:
        case Sound::WordCorrectCursed:
        case Sound::WordWrong:
        case Sound::WordRepeat:
        case Sound::SkillCoin:
        case Sound::LetterReveal:
        case Sound::WordBreak: return WordSound(sound, variant, synth);
        case Sound::DeskScrape:
        case Sound::PlayFieldDrop:
        case Sound::Hint:
        case Sound::EndRound:
        case Sound::LoseLife: return RoundSound(sound, variant, synth);
        case Sound::TilesEnter:
        case Sound::TileMove:
        case Sound::TileWhoosh: return TileSound(sound, variant, synth);
        case Sound::LanternFlameLoop:
        case Sound::LanternChokeLoop:
        case Sound::LanternWarning:
        case Sound::LanternTick:
        case Sound::LanternRefuel:
        case Sound::LanternIgnite: return LanternSound(sound, variant, synth);
        case Sound::ScaleDrop:
        case Sound::ScaleGoalSlide:
        case Sound::ScaleComplete:
        case Sound::ScaleSatisfied:
        case Sound::ScaleUnsatisfied:
        case Sound::GoldRemove:
        case Sound::GoldPieceDrop: return ScaleSound(sound, variant, synth);
        case Sound::UiClick:
        case Sound::MenuOpen:
        case Sound::PageFlip: return InterfaceSound(sound, variant, synth);
        case Sound::WellSplash:
        case Sound::CoinToss: return EventSound(sound, variant, synth);
    }
    return Synth::Silence(0.1f);
}

Samples SoundRecipes::WordSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    switch (sound) {
        case Sound::WordCorrect: {
            // Two rising notes on a wooden bar, a glass ring over the second.
            Samples bars = Arpeggio({74.0f, 81.0f}, 0.09f, [](float hz) { return M::WoodBar(hz, 0.5f); });
            Synth::MixInto(bars, M::Glass(Hz(93.0f), 0.6f), 0.15f, 0.09f);
            return bars;
        }
        case Sound::WordCorrectLoot: {
            // Coins tumbling out over a rising bell triad.
            Samples bells = Arpeggio({74.0f, 78.0f, 81.0f, 86.0f}, 0.07f, [](float hz) { return M::Glass(hz, 0.8f); });
            return Synth::Mix({{bells, 0.6f}, {M::Coins(synth, 7, 0.6f), 0.5f, 0.05f}});
        }
        case Sound::WordCorrectBonanza: {
            // A cascade of glass up the pentatonic scale, and a shimmer of coins.
            Samples run = Arpeggio({72.0f, 74.0f, 76.0f, 79.0f, 81.0f, 84.0f, 86.0f, 88.0f}, 0.06f,
                                   [](float hz) { return M::Glass(hz, 0.9f); });
            return Synth::Mix({{run, 0.6f}, {M::Coins(synth, 10, 0.9f, 2800.0f), 0.3f, 0.2f}});
        }
        case Sound::WordCorrectCursed: {
            // An iron bell, low and sour: its note falls a semitone as a second strike answers.
            Samples low = M::Metal(synth, Hz(45.0f) * s, 2.0f);
            Samples answer = M::Metal(synth, Hz(44.0f) * s * 2.0f, 1.4f);
            Samples breath = M::Swish(synth, 1.2f, Sweep(300.0f, 150.0f), 0.8f);
            Samples cursed = Synth::Mix({{low, 0.8f}, {answer, 0.45f, 0.35f}, {breath, 0.35f}});
            LowPass(cursed, 2500.0f);
            return cursed;
        }
        case Sound::WordWrong: {
            // A dull double knock on a thick board: no, not that.
            return Synth::Mix({{M::Wood(synth, 150.0f, 0.09f), 1.0f}, {M::Wood(synth, 120.0f, 0.12f), 0.85f, 0.13f}});
        }
        case Sound::WordRepeat: {
            // One soft tap and a muted ding: already found.
            Samples tap = M::Wood(synth, 260.0f, 0.08f);
            return Synth::Mix({{tap, 0.8f}, {M::Glass(Hz(76.0f), 0.3f), 0.35f, 0.03f}});
        }
        case Sound::SkillCoin: {
            Samples coin = M::Coin(synth, 2600.0f, 0.7f);
            return Synth::Mix({{coin, 1.0f}, {M::Glass(Hz(96.0f), 0.5f), 0.2f, 0.08f}});
        }
        case Sound::LetterReveal: {
            // A small bright tick of glass, tuned to a different note each variant.
            const float notes[] = {84.0f, 86.0f, 88.0f, 91.0f};
            Samples ting = M::Glass(Hz(notes[v % 4]), 0.25f);
            return Synth::Mix({{ting, 1.0f}, {M::Wood(synth, 600.0f, 0.03f), 0.3f}});
        }
        default: {
            // A found word's tile cracks and crumbles: a stone snap and falling grit.
            Samples crack = M::Stone(synth, 180.0f * s, 0.12f);
            Samples out = Synth::Mix({{crack, 1.0f}});
            for (int i = 0; i < 6; ++i) {
                float at = 0.04f + 0.05f * static_cast<float>(i) * s;
                Synth::MixInto(out, M::Wood(synth, 900.0f + 250.0f * static_cast<float>((i * 7 + v) % 5), 0.03f),
                               0.35f - 0.04f * static_cast<float>(i), at);
            }
            return out;
        }
    }
}

Samples SoundRecipes::RoundSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    switch (sound) {
        case Sound::DeskScrape: {
            Samples scrape = M::Scrape(synth, 0.9f + 0.15f * static_cast<float>(v), 140.0f * s);
            Synth::MixInto(scrape, M::Wood(synth, 110.0f * s, 0.2f), 0.5f, 0.02f);
            return scrape;
        }
        case Sound::PlayFieldDrop: {
            // A heavy board lands on flagstones and rattles still.
            Samples land = Synth::Mix({{M::Stone(synth, 70.0f * s, 0.4f), 1.0f}, {M::Wood(synth, 95.0f * s, 0.25f), 0.7f}});
            Synth::MixInto(land, M::Wood(synth, 160.0f * s, 0.1f), 0.35f, 0.11f);
            Synth::MixInto(land, M::Wood(synth, 190.0f * s, 0.06f), 0.2f, 0.19f);
            return land;
        }
        case Sound::Hint: {
            // A soft glass shimmer rising, a hint of something found.
            const float base = 79.0f + 2.0f * static_cast<float>(v);
            Samples shimmer = Arpeggio({base, base + 5.0f, base + 12.0f}, 0.11f, [](float hz) { return M::Glass(hz, 1.2f); });
            return Synth::Mix({{shimmer, 0.8f}, {M::Swish(synth, 0.5f, Sweep(2000.0f, 5000.0f), 2.0f), 0.2f}});
        }
        case Sound::EndRound: {
            // A deep bell in the stone: the round is over.
            Samples bell = M::Metal(synth, Hz(50.0f) * s, 3.0f);
            Samples octave = M::Glass(Hz(74.0f) * s, 1.8f);
            Samples end = Synth::Mix({{bell, 0.9f}, {octave, 0.25f, 0.02f}});
            LowPass(end, 3000.0f);
            return end;
        }
        default: {
            // Lose a life: a heavy heartbeat, then a low tone sinking away.
            Samples beat = Synth::Mix({{M::Stone(synth, 55.0f, 0.35f), 1.0f}, {M::Stone(synth, 50.0f, 0.45f), 0.8f, 0.28f}});
            Samples sink = Synth::Sine(1.6f, Sweep(Hz(50.0f), Hz(38.0f)));
            SynthEnvelope::Adsr(0.3f, 0.4f, 0.6f, 0.8f).Apply(sink);
            Samples toll = M::Metal(synth, Hz(38.0f), 2.2f);
            Samples loss = Synth::Mix({{beat, 0.9f}, {sink, 0.35f, 0.5f}, {toll, 0.4f, 0.55f}});
            LowPass(loss, 2000.0f);
            return loss;
        }
    }
}

Samples SoundRecipes::TileSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    switch (sound) {
        case Sound::TilesEnter: {
            // The row of tiles slides in on cloth and settles with a clack.
            Samples slide = M::Swish(synth, 0.35f, Sweep(600.0f, 1400.0f), 1.0f);
            return Synth::Mix({{slide, 0.6f}, {M::Wood(synth, 420.0f, 0.06f), 0.8f, 0.3f}});
        }
        case Sound::TileMove: {
            // A small wooden tile picked up and set down.
            Samples lift = M::Wood(synth, 480.0f * s, 0.05f);
            return Synth::Mix({{lift, 1.0f}, {M::Swish(synth, 0.08f, 1800.0f, 1.2f), 0.25f}});
        }
        default: {
            // A tile swept through the air.
            float length = 0.28f + 0.04f * static_cast<float>(v);
            return M::Swish(synth, length, Sweep(500.0f * s, 1600.0f * s), 1.4f);
        }
    }
}

Samples SoundRecipes::LanternSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    switch (sound) {
        case Sound::LanternFlameLoop: return M::MakeLoop(M::Fire(synth, 4.5f, 5.0f), 0.5f);
        case Sound::LanternChokeLoop: return M::MakeLoop(M::Fire(synth, 3.5f, 9.0f, 0.95f), 0.4f);
        case Sound::LanternWarning: {
            // The lantern's iron cage rattles and a small bell warns.
            Samples rattle;
            for (int i = 0; i < 4; ++i)
                Synth::MixInto(rattle, M::Metal(synth, 900.0f * s + 60.0f * static_cast<float>(i), 0.12f), 0.5f, 0.045f * static_cast<float>(i));
            Samples bell = Arpeggio({81.0f, 80.0f}, 0.22f, [s](float hz) { return M::Glass(hz * s, 0.8f); });
            return Synth::Mix({{rattle, 0.6f}, {bell, 0.8f, 0.15f}});
        }
        case Sound::LanternTick: {
            Samples tick = M::Metal(synth, 1900.0f, 0.05f);
            return Synth::Mix({{tick, 1.0f}, {M::Wood(synth, 700.0f, 0.03f), 0.4f}});
        }
        case Sound::LanternRefuel: {
            // Oil glugs into the reservoir, then the flame rises with a breath.
            Samples glugs;
            for (int i = 0; i < 3 + v % 2; ++i) {
                Samples glug = Synth::Sine(0.09f, Sweep(220.0f * s + 30.0f * static_cast<float>(i), 480.0f * s));
                SynthEnvelope::Adsr(0.01f, 0.03f, 0.5f, 0.04f).Apply(glug);
                Synth::MixInto(glugs, glug, 0.6f, 0.13f * static_cast<float>(i));
            }
            Samples rise = M::Swish(synth, 0.8f, Sweep(250.0f, 900.0f), 0.7f);
            return Synth::Mix({{glugs, 0.8f}, {rise, 0.7f, 0.35f}});
        }
        default: {
            // A match strikes and the wick catches with a soft whump.
            Samples strike = M::Swish(synth, 0.12f, Sweep(3000.0f, 1500.0f), 1.5f);
            Samples whump = synth.MakeNoise(Synth::Noise::Brown, 0.7f);
            LowPass(whump, 600.0f);
            SynthEnvelope::Adsr(0.08f, 0.2f, 0.4f, 0.4f).Apply(whump);
            return Synth::Mix({{strike, 0.5f}, {whump, 1.0f, 0.1f}, {M::Fire(synth, 0.8f, 8.0f), 0.3f, 0.2f}});
        }
    }
}

Samples SoundRecipes::ScaleSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    switch (sound) {
        case Sound::ScaleDrop: return Synth::Mix({{M::Metal(synth, 420.0f, 0.5f), 0.8f}, {M::Wood(synth, 200.0f, 0.1f), 0.6f}});
        case Sound::ScaleGoalSlide: {
            // The goal marker slides round the brass dial.
            Samples slide = M::Swish(synth, 0.4f, Sweep(1200.0f, 2200.0f), 3.0f);
            return Synth::Mix({{slide, 0.7f}, {M::Metal(synth, 1300.0f, 0.2f), 0.3f, 0.35f}});
        }
        case Sound::ScaleComplete:
            return Arpeggio({74.0f, 78.0f, 81.0f, 86.0f}, 0.05f, [](float hz) { return M::Glass(hz, 1.5f); });
        case Sound::ScaleSatisfied: {
            const float base = 76.0f + static_cast<float>(v);
            return Arpeggio({base, base + 7.0f}, 0.1f, [](float hz) { return M::Glass(hz, 0.9f); });
        }
        case Sound::ScaleUnsatisfied: {
            Samples clunk = M::Metal(synth, 260.0f * s, 0.4f);
            Samples fall = Arpeggio({64.0f, 61.0f}, 0.16f, [s](float hz) { return M::WoodBar(hz * s, 0.5f); });
            return Synth::Mix({{clunk, 0.7f}, {fall, 0.7f, 0.05f}});
        }
        case Sound::GoldRemove: return M::Coins(synth, 14 + 3 * v, 1.0f + 0.1f * static_cast<float>(v), 2100.0f * s);
        default: {
            // One gold piece landing on the brass pan.
            Samples coin = M::Coin(synth, 2200.0f * s, 0.3f);
            return Synth::Mix({{coin, 1.0f}, {M::Metal(synth, 500.0f * s, 0.15f), 0.3f}});
        }
    }
}

Samples SoundRecipes::InterfaceSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    switch (sound) {
        case Sound::UiClick: return M::Wood(synth, 700.0f * s, 0.04f);
        case Sound::MenuOpen: {
            // Heavy cloth unrolled, ending on a soft knock.
            Samples unroll = M::Swish(synth, 0.35f, Sweep(400.0f * s, 1100.0f * s), 0.9f);
            return Synth::Mix({{unroll, 0.8f}, {M::Wood(synth, 240.0f * s, 0.08f), 0.5f, 0.3f}});
        }
        default: return M::Paper(synth, 0.28f + 0.04f * static_cast<float>(v));
    }
}

Samples SoundRecipes::EventSound(Sound sound, int v, Synth& synth) {
    const float s = Spread(v);
    if (sound == Sound::CoinToss) {
        // A flick of the thumb: the coin's ting, and its spin whirring off through the air.
        Samples flick = M::Coin(synth, 2900.0f * s, 0.25f);
        Samples spin = M::Swish(synth, 0.45f, Sweep(2400.0f * s, 900.0f), 3.0f);
        return Synth::Mix({{flick, 0.9f}, {spin, 0.3f, 0.03f}});
    }
    // A coin into deep water: the slap on the surface, the water closing over
    // it with a falling gulp, and a few bubbles rising back far below.
    Samples slap = synth.MakeNoise(Synth::Noise::White, 0.18f);
    SynthFilter::BandPass(Sweep(1800.0f * s, 500.0f), 1.4f).Process(slap);
    SynthEnvelope::Exponential(0.003f, 0.05f).Apply(slap);
    Samples gulp = Synth::Sine(0.22f, Sweep(900.0f * s, 260.0f));
    SynthEnvelope::Exponential(0.01f, 0.07f).Apply(gulp);
    Samples out = Synth::Mix({{slap, 0.8f}, {gulp, 0.5f, 0.02f}});
    for (int i = 0; i < 4; ++i) {
        Samples bubble = Synth::Sine(0.06f, Sweep((500.0f + 180.0f * static_cast<float>((i * 3 + v) % 4)) * s,
                                                  (900.0f + 200.0f * static_cast<float>(i)) * s));
        SynthEnvelope::Exponential(0.004f, 0.025f).Apply(bubble);
        Synth::MixInto(out, bubble, 0.25f - 0.04f * static_cast<float>(i), 0.18f + 0.09f * static_cast<float>(i) * s);
    }
    LowPass(out, 5000.0f);
    return out;
}

}  // namespace lex
