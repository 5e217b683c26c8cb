#include "presentation/MusicRenderer.h"

#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/Math.h"
#include "presentation/SoundMaterials.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <tuple>

namespace lex {
namespace {

using Samples = Synth::Samples;
using Voice = MusicComposer::Voice;
constexpr int WORK_RATE = Synth::SAMPLE_RATE;  // voices are made at the synth's rate
constexpr int DECIMATION = WORK_RATE / MusicRenderer::SAMPLE_RATE;

struct Stereo {
    Samples left;
    Samples right;
};

// Adds a note into a loop of period frames, wrapping what runs past the end.
void WrapMix(Stereo& loop, const Samples& note, double startSeconds, float gain, float pan) {
    const std::size_t period = loop.left.size();
    if (period == 0) return;
    const float angle = (Math::Clamp01((pan + 1.0f) * 0.5f)) * Math::PI * 0.5f;
    const float gl = gain * std::cos(angle) * 1.41421356f;
    const float gr = gain * std::sin(angle) * 1.41421356f;
    std::size_t at = static_cast<std::size_t>(std::llround(startSeconds * WORK_RATE)) % period;
    for (float s : note) {
        loop.left[at] += gl * s;
        loop.right[at] += gr * s;
        if (++at == period) at = 0;
    }
}

class VoiceBank {
public:
    explicit VoiceBank(std::uint64_t seed) : _synth(seed) {}

    // The note as a mono buffer, ring included, at unit velocity.
    const Samples& Note(const MusicComposer::Note& n) {
        // Pads, basses, bells and drums repeat exactly, so each is made once;
        // plucks draw a fresh string every time, as a lute does.
        int lengthMs = static_cast<int>(std::lround(n.length * 1000.0f));
        auto key = std::make_tuple(static_cast<int>(n.voice), n.midi, n.voice == Voice::Pluck ? _plucks++ : lengthMs);
        if (n.voice == Voice::Shaker) key = std::make_tuple(static_cast<int>(n.voice), 0, _shakers++ % 3);
        auto found = _cache.find(key);
        if (found != _cache.end()) return found->second;
        Samples made = Make(n);
        if (n.voice == Voice::Pluck) {
            _scratch = std::move(made);
            return _scratch;
        }
        return _cache.emplace(key, std::move(made)).first->second;
    }

private:
    Samples Make(const MusicComposer::Note& n) {
        const float hz = MusicComposer::MidiToHz(static_cast<float>(n.midi));
        switch (n.voice) {
            case Voice::Pad: return Pad(hz, n.length);
            case Voice::Bass: return Bass(hz, n.length);
            case Voice::Pluck: return Pluck(hz, n.length);
            case Voice::Bell: return Bell(hz);
            case Voice::Drum: return Drum(hz);
            case Voice::Shaker: return Shaker();
        }
        return {};
    }

    // Two slightly detuned triangles over a sine: a soft, slowly swelling choir.
    static Samples Pad(float hz, float length) {
        const float release = 1.6f;
        const float total = length + release;
        Samples pad = Synth::Mix({{Synth::Triangle(total, hz * 1.0025f), 0.35f},
                                  {Synth::Triangle(total, hz * 0.9975f), 0.35f},
                                  {Synth::Sine(total, hz), 0.5f}});
        SynthFilter::OnePoleLowPass(std::min(2400.0f, hz * 6.0f)).Process(pad);
        SynthEnvelope::Adsr(std::min(0.9f, length * 0.4f), 0.6f, 0.75f, release).Apply(pad);
        return pad;
    }

    static Samples Bass(float hz, float length) {
        const float total = length + 0.25f;
        Samples bass = Synth::Mix({{Synth::Sine(total, hz), 1.0f},
                                   {Synth::Triangle(total, hz), 0.3f},
                                   {Synth::Sine(total, hz * 2.0f), 0.12f}});
        SynthFilter::LowPass(700.0f).Process(bass);
        SynthEnvelope::Adsr(0.008f, std::min(0.4f, length), 0.55f, 0.2f).Apply(bass);
        return bass;
    }

    // A plucked gut string, damped gently when the note is let go.
    Samples Pluck(float hz, float length) {
        const float total = length + 0.8f;
        Samples string = _synth.Pluck(total, hz, 1.6f, 0.5f);
        SynthFilter::LowPass(4000.0f).Process(string);
        SynthEnvelope::Adsr(0.002f, 0.0f, 1.0f, 0.6f).Apply(string);
        return string;
    }

    // A glass bell: nearly harmonic modes, the upper ones dying first.
    static Samples Bell(float hz) {
        Samples bell = SoundMaterials::Modes(2.6f, hz, {{1.0f, 1.0f, 2.4f}, {2.0f, 0.3f, 1.3f}, {3.0f, 0.12f, 0.7f}, {4.17f, 0.05f, 0.4f}});
        SynthEnvelope::Adsr(0.003f, 0.0f, 1.0f, 0.3f).Apply(bell);
        return bell;
    }

    // A frame drum: a falling low tone and a soft thump of skin.
    Samples Drum(float hz) {
        Samples tone = Synth::Sine(0.6f, Sweep(hz * 2.5f, hz));
        SynthEnvelope::Exponential(0.002f, 0.5f).Apply(tone);
        Samples thump = _synth.MakeNoise(Synth::Noise::Brown, 0.12f);
        SynthFilter::LowPass(500.0f).Process(thump);
        SynthEnvelope::Exponential(0.001f, 0.08f).Apply(thump);
        return Synth::Mix({{tone, 1.0f}, {thump, 0.4f}});
    }

    Samples Shaker() {
        Samples shake = _synth.MakeNoise(Synth::Noise::White, 0.07f);
        SynthFilter::BandPass(5500.0f, 1.5f).Process(shake);
        SynthEnvelope::Exponential(0.004f, 0.06f).Apply(shake);
        return shake;
    }

    Synth _synth;
    std::map<std::tuple<int, int, int>, Samples> _cache;
    Samples _scratch;
    int _plucks = 0;
    int _shakers = 0;
};

float VoiceGain(Voice voice) {
    switch (voice) {
        case Voice::Pad: return 0.16f;
        case Voice::Bass: return 0.26f;
        case Voice::Pluck: return 0.6f;
        case Voice::Bell: return 0.6f;
        case Voice::Drum: return 0.5f;
        case Voice::Shaker: return 0.06f;
    }
    return 0.0f;
}

// A small Schroeder room (four damped combs, two all-passes): the stone cellar the music plays in.
class Room {
public:
    explicit Room(int spread) {
        for (int length : {1116, 1188, 1277, 1356}) _combs.push_back({Samples(static_cast<std::size_t>(length + spread)), 0, 0.0f});
        for (int length : {556, 441}) _passes.push_back({Samples(static_cast<std::size_t>(length + spread)), 0, 0.0f});
    }

    float Process(float in) {
        float out = 0.0f;
        for (Line& c : _combs) {
            float delayed = c.buffer[c.at];
            c.memory = delayed * (1.0f - DAMP) + c.memory * DAMP;
            c.buffer[c.at] = in + c.memory * FEEDBACK;
            c.at = (c.at + 1) % c.buffer.size();
            out += delayed;
        }
        for (Line& p : _passes) {
            float delayed = p.buffer[p.at];
            p.buffer[p.at] = out + delayed * 0.5f;
            out = delayed - out;
            p.at = (p.at + 1) % p.buffer.size();
        }
        return out * 0.25f;
    }

private:
    static constexpr float FEEDBACK = 0.8f;
    static constexpr float DAMP = 0.35f;
    struct Line {
        Samples buffer;
        std::size_t at;
        float memory;
    };
    std::vector<Line> _combs;
    std::vector<Line> _passes;
};

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Twice round the loop: the room, a gentle tone control and the filter
// before the rate is halved; the second pass is the loop, tails and all.
// The passes run a block at a time with the filters carrying on from block
// to block, so only the finished, halved channel is kept whole. Empty when
// cancelled.
Samples FinishChannel(const Stereo& dry, bool right, float brightness, int spread, const std::atomic<bool>* cancel) {
    constexpr std::size_t BLOCK = 8192;
    const Samples& side = right ? dry.right : dry.left;
    const std::size_t period = side.size();
    Room room(spread);
    const SynthFilter filters[] = {SynthFilter::OnePoleHighPass(25.0f), SynthFilter::LowPass(brightness),
                                   SynthFilter::LowPass(9000.0f), SynthFilter::LowPass(9000.0f)};
    SynthFilter::State states[std::size(filters)];
    Samples out(period / DECIMATION);
    Samples block(BLOCK);
    for (std::size_t begin = 0; begin < 2 * period; begin += BLOCK) {
        if (Cancelled(cancel)) return {};
        const std::size_t n = std::min(BLOCK, 2 * period - begin);
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t k = (begin + j) % period;
            const float roomIn = 0.5f * (dry.left[k] + dry.right[k]);
            block[j] = side[k] + 0.3f * room.Process(roomIn);
        }
        const std::span<float> piece(block.data(), n);
        for (std::size_t f = 0; f < std::size(filters); ++f) filters[f].Process(piece, states[f]);
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t i = begin + j;
            if (i >= period && (i - period) % DECIMATION == 0 && (i - period) / DECIMATION < out.size())
                out[(i - period) / DECIMATION] = block[j];
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const AudioClip> MusicRenderer::Render(const MusicComposer::Score& score, std::string name,
                                                       std::uint64_t seed, const std::atomic<bool>* cancel) {
    std::size_t period = static_cast<std::size_t>(std::llround(score.seconds * WORK_RATE));
    period -= period % DECIMATION;
    if (period == 0) return nullptr;
    Stereo dry{Samples(period, 0.0f), Samples(period, 0.0f)};
    {
        VoiceBank bank(seed);  // its notes go before the loop is finished
        for (const MusicComposer::Note& note : score.notes) {
            if (Cancelled(cancel)) return nullptr;
            const float gain = VoiceGain(note.voice) * std::pow(note.velocity, 1.5f);
            WrapMix(dry, bank.Note(note), note.start, gain, note.pan);
        }
    }
    Samples left = FinishChannel(dry, false, score.brightness, 0, cancel);
    Samples right = FinishChannel(dry, true, score.brightness, 23, cancel);
    if (Cancelled(cancel)) return nullptr;
    dry = {};

    float peak = std::max(Synth::Peak(left), Synth::Peak(right));
    float gain = peak > 0.0f ? PEAK / peak : 0.0f;
    std::vector<std::int16_t> pcm(2 * left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        pcm[2 * i] = static_cast<std::int16_t>(std::lround(std::clamp(left[i] * gain, -1.0f, 1.0f) * 32767.0f));
        pcm[2 * i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(right[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::FromInt16(std::move(name), std::move(pcm), 2, SAMPLE_RATE);
}

}  // namespace lex
