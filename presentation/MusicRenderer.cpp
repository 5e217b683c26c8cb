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
    using Key = std::tuple<int, int, int>;

    // The score's notes, in the order they are asked for: each made note is
    // let go after the last note that uses it.
    VoiceBank(std::uint64_t seed, const std::vector<MusicComposer::Note>& notes) : _synth(seed) {
        int shakers = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (notes[i].voice != Voice::Pluck) _lastUse[KeyOf(notes[i], shakers)] = i;
        }
    }

    // The i-th note of the score as a mono buffer, ring included, at unit
    // velocity; good until the next call.
    const Samples& Note(const MusicComposer::Note& n, std::size_t i) {
        // Pads, basses, bells and drums repeat exactly, so each is made once;
        // plucks draw a fresh string every time, as a lute does.
        Release();
        if (n.voice == Voice::Pluck) {
            _scratch = Make(n);
            return _scratch;
        }
        const Key key = KeyOf(n, _shakers);
        auto found = _cache.find(key);
        if (found == _cache.end()) found = _cache.emplace(key, Make(n)).first;
        if (_lastUse[key] == i) _done = found;
        return found->second;
    }

private:
    // Notes of a voice and pitch held within the same millisecond sound the same.
    static Key KeyOf(const MusicComposer::Note& n, int& shakers) {
        if (n.voice == Voice::Shaker) return {static_cast<int>(n.voice), 0, shakers++ % 3};
        return {static_cast<int>(n.voice), n.midi, static_cast<int>(std::lround(n.length * 1000.0f))};
    }

    void Release() {
        if (_done == _cache.end()) return;
        _cache.erase(_done);
        _done = _cache.end();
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
        // Layer by layer, so one layer is held beside the mix, not three.
        Samples pad;
        Synth::MixInto(pad, Synth::Triangle(total, hz * 1.0025f), 0.35f, 0.0f);
        Synth::MixInto(pad, Synth::Triangle(total, hz * 0.9975f), 0.35f, 0.0f);
        Synth::MixInto(pad, Synth::Sine(total, hz), 0.5f, 0.0f);
        SynthFilter::OnePoleLowPass(std::min(2400.0f, hz * 6.0f)).Process(pad);
        SynthEnvelope::Adsr(std::min(0.9f, length * 0.4f), 0.6f, 0.75f, release).Apply(pad);
        return pad;
    }

    static Samples Bass(float hz, float length) {
        const float total = length + 0.25f;
        Samples bass;
        Synth::MixInto(bass, Synth::Sine(total, hz), 1.0f, 0.0f);
        Synth::MixInto(bass, Synth::Triangle(total, hz), 0.3f, 0.0f);
        Synth::MixInto(bass, Synth::Sine(total, hz * 2.0f), 0.12f, 0.0f);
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
    std::map<Key, Samples> _cache;
    std::map<Key, std::size_t> _lastUse;
    std::map<Key, Samples>::iterator _done = _cache.end();
    Samples _scratch;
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

float PeakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::isfinite(s) ? std::fabs(s) : 0.0f);
    return peak;
}

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// One channel's room and filters, carried on from block to block.
struct ChannelFinish {
    ChannelFinish(int spread, float brightness)
        : room(spread),
          filters{SynthFilter::OnePoleHighPass(25.0f), SynthFilter::LowPass(brightness), SynthFilter::LowPass(9000.0f),
                  SynthFilter::LowPass(9000.0f)} {}

    Room room;
    SynthFilter filters[4];
    SynthFilter::State states[4];
    Samples block;
};

// Twice round the loop: the room, a gentle tone control and the filter
// before the rate is halved; the second pass is the loop, tails and all.
// Both channels go together, a block at a time, and each finished, halved
// channel is written over the front of its own dry channel: a sample is
// written only where the dry loop has already been read for the last time,
// so nothing but the dry loop is held. Afterwards the channels' first halves
// are the finished loop. False when cancelled.
bool FinishInPlace(Stereo& dry, float brightness, const std::atomic<bool>* cancel) {
    constexpr std::size_t BLOCK = 8192;
    const std::size_t period = dry.left.size();
    const std::size_t frames = period / DECIMATION;
    ChannelFinish sides[2] = {ChannelFinish(0, brightness), ChannelFinish(23, brightness)};
    Samples* channels[2] = {&dry.left, &dry.right};
    for (ChannelFinish& side : sides) side.block.resize(BLOCK);
    for (std::size_t begin = 0; begin < 2 * period; begin += BLOCK) {
        if (Cancelled(cancel)) return false;
        const std::size_t n = std::min(BLOCK, 2 * period - begin);
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t k = (begin + j) % period;
            const float roomIn = 0.5f * (dry.left[k] + dry.right[k]);
            for (int c = 0; c < 2; ++c) sides[c].block[j] = (*channels[c])[k] + 0.3f * sides[c].room.Process(roomIn);
        }
        for (int c = 0; c < 2; ++c) {
            ChannelFinish& side = sides[c];
            const std::span<float> piece(side.block.data(), n);
            for (std::size_t f = 0; f < std::size(side.filters); ++f) side.filters[f].Process(piece, side.states[f]);
            Samples& out = *channels[c];
            for (std::size_t j = 0; j < n; ++j) {
                const std::size_t i = begin + j;
                if (i >= period && (i - period) % DECIMATION == 0 && (i - period) / DECIMATION < frames)
                    out[(i - period) / DECIMATION] = side.block[j];
            }
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const AudioClip> MusicRenderer::Render(const MusicComposer::Score& score, std::string name,
                                                       std::uint64_t seed, const std::atomic<bool>* cancel) {
    std::size_t period = static_cast<std::size_t>(std::llround(score.seconds * WORK_RATE));
    period -= period % DECIMATION;
    if (period == 0) return nullptr;
    Stereo dry{Samples(period, 0.0f), Samples(period, 0.0f)};
    {
        VoiceBank bank(seed, score.notes);  // its notes go before the loop is finished
        for (std::size_t i = 0; i < score.notes.size(); ++i) {
            if (Cancelled(cancel)) return nullptr;
            const MusicComposer::Note& note = score.notes[i];
            const float gain = VoiceGain(note.voice) * std::pow(note.velocity, 1.5f);
            WrapMix(dry, bank.Note(note, i), note.start, gain, note.pan);
        }
    }
    if (!FinishInPlace(dry, score.brightness, cancel)) return nullptr;
    // The right channel moves in behind the left, so its dry loop can go
    // before the samples are made.
    const std::size_t frames = period / DECIMATION;
    std::copy(dry.right.begin(), dry.right.begin() + static_cast<std::ptrdiff_t>(frames),
              dry.left.begin() + static_cast<std::ptrdiff_t>(frames));
    dry.right = Samples{};
    const std::span<const float> left(dry.left.data(), frames);
    const std::span<const float> right(dry.left.data() + frames, frames);

    float peak = std::max(PeakOf(left), PeakOf(right));
    float gain = peak > 0.0f ? PEAK / peak : 0.0f;
    std::vector<std::int16_t> pcm(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        pcm[2 * i] = static_cast<std::int16_t>(std::lround(std::clamp(left[i] * gain, -1.0f, 1.0f) * 32767.0f));
        pcm[2 * i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(right[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    dry = {};
    return AudioClip::FromInt16(std::move(name), std::move(pcm), 2, SAMPLE_RATE);
}

}  // namespace lex
