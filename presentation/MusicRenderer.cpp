#include "presentation/MusicRenderer.h"

#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/Math.h"
#include "presentation/SoundMaterials.h"

#include <algorithm>
#include <cmath>
#include <deque>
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

// One voice of the score at unit velocity, ring included, made from the note
// alone: the same note always sounds the same, whenever it is made and
// whether or not it was kept. Voices that repeat exactly (pads, basses,
// bells, drums, shakers) are kept for their next use, in 16 bits at their
// own scale, while they fit in KEPT_BYTES, and let go after their last;
// plucks draw a fresh string for every note, as a lute does.
class VoiceBank {
public:
    using Key = std::tuple<int, int, int>;
    static constexpr std::size_t KEPT_BYTES = std::size_t{6} << 20;

    // uses: the notes in the order they will be asked for.
    VoiceBank(std::uint64_t seed, const std::vector<MusicComposer::Note>& notes, const std::vector<std::size_t>& uses)
        : _seed(seed) {
        for (std::size_t u = 0; u < uses.size(); ++u) {
            const std::size_t i = uses[u];
            if (notes[i].voice != Voice::Pluck) _lastUse[KeyOf(notes[i], i)] = u;
        }
    }

    // The u-th use, note i; good until the next call.
    const Samples& Note(const MusicComposer::Note& n, std::size_t i, std::size_t u) {
        const Key key = KeyOf(n, i);
        auto found = _kept.find(key);
        if (found == _kept.end()) {
            _scratch = Make(n, i);
            const std::size_t bytes = _scratch.size() * sizeof(std::int16_t);
            if (n.voice != Voice::Pluck && _lastUse[key] != u && _keptBytes + bytes <= KEPT_BYTES) {
                _keptBytes += bytes;
                _kept.emplace(key, Kept(_scratch));
            }
            return _scratch;
        }
        found->second.Expand(_scratch);
        if (_lastUse[key] == u) {
            _keptBytes -= found->second.pcm.size() * sizeof(std::int16_t);
            _kept.erase(found);
        }
        return _scratch;
    }

private:
    // Notes of a voice and pitch held within the same millisecond sound the same.
    // Shakers come in three strokes, taken in turn.
    static Key KeyOf(const MusicComposer::Note& n, std::size_t index) {
        if (n.voice == Voice::Shaker) return {static_cast<int>(n.voice), 0, static_cast<int>(index % 3)};
        return {static_cast<int>(n.voice), n.midi, static_cast<int>(std::lround(n.length * 1000.0f))};
    }

private:
    Samples Make(const MusicComposer::Note& n, std::size_t index) {
        const float hz = MusicComposer::MidiToHz(static_cast<float>(n.midi));
        // Whatever is random in a voice comes from its own seed: a pluck's
        // from its note, a drum's or shaker's from what it is.
        const auto [voice, midi, variant] = KeyOf(n, index);
        Synth synth(n.voice == Voice::Pluck ? _seed * 0x9E3779B97F4A7C15ull + index
                                            : _seed * 1000003ull + static_cast<std::uint64_t>(voice * 65536 + midi * 256 + variant));
        switch (n.voice) {
            case Voice::Pad: return Pad(hz, n.length);
            case Voice::Bass: return Bass(hz, n.length);
            case Voice::Pluck: return Pluck(synth, hz, n.length);
            case Voice::Bell: return Bell(hz);
            case Voice::Drum: return Drum(synth, hz);
            case Voice::Shaker: return Shaker(synth);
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
    static Samples Pluck(Synth& synth, float hz, float length) {
        const float total = length + 0.8f;
        Samples string = synth.Pluck(total, hz, 1.6f, 0.5f);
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
    static Samples Drum(Synth& synth, float hz) {
        Samples tone = Synth::Sine(0.6f, Sweep(hz * 2.5f, hz));
        SynthEnvelope::Exponential(0.002f, 0.5f).Apply(tone);
        Samples thump = synth.MakeNoise(Synth::Noise::Brown, 0.12f);
        SynthFilter::LowPass(500.0f).Process(thump);
        SynthEnvelope::Exponential(0.001f, 0.08f).Apply(thump);
        return Synth::Mix({{tone, 1.0f}, {thump, 0.4f}});
    }

    static Samples Shaker(Synth& synth) {
        Samples shake = synth.MakeNoise(Synth::Noise::White, 0.07f);
        SynthFilter::BandPass(5500.0f, 1.5f).Process(shake);
        SynthEnvelope::Exponential(0.004f, 0.06f).Apply(shake);
        return shake;
    }

    // A voice in 16 bits, its loudest sample at full scale: the ear cannot
    // tell it from the float voice, at half the memory.
    struct Kept {
        explicit Kept(const Samples& voice) {
            for (float v : voice) scale = std::max(scale, std::fabs(v));
            if (scale <= 0.0f || !std::isfinite(scale)) scale = 1.0f;
            pcm.reserve(voice.size());
            for (float v : voice) pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v / scale, -1.0f, 1.0f) * 32767.0f)));
        }
        void Expand(Samples& out) const {
            out.resize(pcm.size());
            for (std::size_t k = 0; k < pcm.size(); ++k) out[k] = static_cast<float>(pcm[k]) * (scale / 32767.0f);
        }
        std::vector<std::int16_t> pcm;
        float scale = 0.0f;
    };

    std::uint64_t _seed;
    std::map<Key, Kept> _kept;
    std::size_t _keptBytes = 0;
    std::map<Key, std::size_t> _lastUse;
    Samples _scratch;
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

// One channel's room and filters, carried on from block to block.
struct ChannelFinish {
    ChannelFinish(int spread, float brightness)
        : room(spread),
          filters{SynthFilter::OnePoleHighPass(25.0f), SynthFilter::LowPass(brightness), SynthFilter::LowPass(9000.0f),
                  SynthFilter::LowPass(9000.0f)} {}

    Room room;
    SynthFilter filters[4];
    SynthFilter::State states[4];
};

// The dry mix of a stretch of the timeline, a block at a time: a note is
// added when the timeline reaches its start, into the blocks it rings
// through, so only the blocks between now and the longest ring are held.
class DryBlocks {
public:
    static constexpr std::size_t BLOCK = 8192;

    DryBlocks(std::size_t first, std::size_t end) : _first(first), _end(end) {}

    void Add(const Samples& note, std::size_t at, float gain, float pan) {
        const float angle = (Math::Clamp01((pan + 1.0f) * 0.5f)) * Math::PI * 0.5f;
        const float gl = gain * std::cos(angle) * 1.41421356f;
        const float gr = gain * std::sin(angle) * 1.41421356f;
        std::size_t j = at < _first ? _first - at : 0;
        const std::size_t stop = std::min(note.size(), _end > at ? _end - at : 0);
        while (j < stop) {
            const std::size_t offset = at + j - _first;
            while (offset / BLOCK >= _blocks.size()) _blocks.push_back({Samples(BLOCK, 0.0f), Samples(BLOCK, 0.0f)});
            Stereo& block = _blocks[offset / BLOCK];
            const std::size_t from = offset % BLOCK;
            const std::size_t count = std::min(BLOCK - from, stop - j);
            for (std::size_t k = 0; k < count; ++k) {
                block.left[from + k] += gl * note[j + k];
                block.right[from + k] += gr * note[j + k];
            }
            j += count;
        }
    }

    // The block at the front of the timeline (no note still to come reaches it), then the next.
    std::size_t First() const { return _first; }
    Stereo TakeFirst() {
        Stereo block = _blocks.empty() ? Stereo{Samples(BLOCK, 0.0f), Samples(BLOCK, 0.0f)} : std::move(_blocks.front());
        if (!_blocks.empty()) _blocks.pop_front();
        _first += BLOCK;
        return block;
    }

private:
    std::size_t _first;
    std::size_t _end;
    std::deque<Stereo> _blocks;
};

// The finished loop in 16 bits, its loudness set when the whole is known:
// each stretch is kept at its own scale (a block's loudest sample at full
// scale, so it keeps every bit), and all are brought to one level at the end.
class ScaledPcm {
public:
    explicit ScaledPcm(std::size_t frames) : _pcm(2 * frames) {}

    void Put(std::size_t firstFrame, std::span<const float> left, std::span<const float> right) {
        float peak = 0.0f;
        for (std::size_t i = 0; i < left.size(); ++i) peak = std::max({peak, Finite(left[i]), Finite(right[i])});
        const float scale = peak > 0.0f ? peak : 1.0f;
        for (std::size_t i = 0; i < left.size(); ++i) {
            _pcm[2 * (firstFrame + i)] = Quantise(Finite(left[i], true) / scale);
            _pcm[2 * (firstFrame + i) + 1] = Quantise(Finite(right[i], true) / scale);
        }
        _stretches.push_back({2 * firstFrame, 2 * (firstFrame + left.size()), scale});
        _peak = std::max(_peak, peak);
    }

    // Every stretch at the one gain that puts the loudest sample at peak.
    std::vector<std::int16_t> Finish(float peak) {
        const float gain = _peak > 0.0f ? peak / _peak : 0.0f;
        for (const Stretch& s : _stretches) {
            const float factor = s.scale * gain;
            for (std::size_t i = s.begin; i < s.end; ++i) _pcm[i] = Quantise(static_cast<float>(_pcm[i]) / 32767.0f * factor);
        }
        return std::move(_pcm);
    }

private:
    struct Stretch {
        std::size_t begin, end;
        float scale;
    };
    // Anything not finite is silence; magnitude unless signed.
    static float Finite(float v, bool keepSign = false) {
        if (!std::isfinite(v)) return 0.0f;
        return keepSign ? v : std::fabs(v);
    }
    static std::int16_t Quantise(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

    std::vector<std::int16_t> _pcm;
    std::vector<Stretch> _stretches;
    float _peak = 0.0f;
};

// Every note of the score twice, once a loop apart, in the order they start
// on a timeline of two loops; of the first loop only the notes that ring
// into its last WARM_SECONDS. The effects run through that end of the first
// loop to settle, then through the whole second, which is the finished loop:
// notes ringing past the first loop's end come into the second's start, as
// they do each time the loop comes round.
struct Use {
    std::size_t at;
    std::size_t note;
};
constexpr double WARM_SECONDS = 4.0;       // the room's tail dies away in about one
constexpr double RING_SECONDS = 3.0;       // the longest any voice rings past its note

std::vector<Use> Timeline(const MusicComposer::Score& score, std::size_t period, std::size_t warmFrom) {
    float longest = 0.0f;
    for (const MusicComposer::Note& n : score.notes) longest = std::max(longest, n.length);
    const auto reach = static_cast<std::size_t>((longest + RING_SECONDS) * WORK_RATE);
    std::vector<Use> uses;
    uses.reserve(score.notes.size() * 2);
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(std::llround(score.notes[i].start * WORK_RATE)) % period;
        if (at + reach > warmFrom) uses.push_back({at, i});
        uses.push_back({at + period, i});
    }
    std::stable_sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.at < b.at; });
    return uses;
}

}  // namespace

std::shared_ptr<const AudioClip> MusicRenderer::Render(const MusicComposer::Score& score, std::string name,
                                                       std::uint64_t seed, const std::atomic<bool>* cancel) {
    std::size_t period = static_cast<std::size_t>(std::llround(score.seconds * WORK_RATE));
    period -= period % DECIMATION;
    if (period == 0) return nullptr;
    const auto warm = static_cast<std::size_t>(WARM_SECONDS * WORK_RATE);
    const std::size_t warmFrom = period > warm ? period - warm : 0;
    const std::vector<Use> uses = Timeline(score, period, warmFrom);
    std::vector<std::size_t> order;
    order.reserve(uses.size());
    for (const Use& use : uses) order.push_back(use.note);
    VoiceBank bank(seed, score.notes, order);

    // The room hears both channels; each channel has its own filters and tone
    // control, then the filter before the rate is lowered.
    const std::size_t frames = period / DECIMATION;
    ChannelFinish sides[2] = {ChannelFinish(0, score.brightness), ChannelFinish(23, score.brightness)};
    DryBlocks dry(warmFrom, 2 * period);
    ScaledPcm out(frames);
    Samples decimated[2];
    std::size_t next = 0;
    while (dry.First() < 2 * period) {
        if (Cancelled(cancel)) return nullptr;
        const std::size_t begin = dry.First();
        const std::size_t n = std::min(DryBlocks::BLOCK, 2 * period - begin);
        for (; next < uses.size() && uses[next].at < begin + n; ++next) {
            // The first block gathers every note sounding into the loop's start: checked note by note.
            if (Cancelled(cancel)) return nullptr;
            const MusicComposer::Note& note = score.notes[uses[next].note];
            const float gain = VoiceGain(note.voice) * std::pow(note.velocity, 1.5f);
            dry.Add(bank.Note(note, uses[next].note, next), uses[next].at, gain, note.pan);
        }
        Stereo block = dry.TakeFirst();
        Samples* channels[2] = {&block.left, &block.right};
        for (std::size_t j = 0; j < n; ++j) {
            const float roomIn = 0.5f * (block.left[j] + block.right[j]);
            for (int c = 0; c < 2; ++c) (*channels[c])[j] += 0.3f * sides[c].room.Process(roomIn);
        }
        std::size_t firstFrame = 0;
        for (int c = 0; c < 2; ++c) {
            const std::span<float> piece(channels[c]->data(), n);
            for (std::size_t f = 0; f < std::size(sides[c].filters); ++f) sides[c].filters[f].Process(piece, sides[c].states[f]);
            decimated[c].clear();
            for (std::size_t j = 0; j < n; ++j) {
                const std::size_t t = begin + j;
                if (t < period || (t - period) % DECIMATION != 0 || (t - period) / DECIMATION >= frames) continue;
                if (decimated[c].empty()) firstFrame = (t - period) / DECIMATION;
                decimated[c].push_back(piece[j]);
            }
        }
        if (!decimated[0].empty()) out.Put(firstFrame, decimated[0], decimated[1]);
    }
    return AudioClip::FromInt16(std::move(name), out.Finish(PEAK), 2, SAMPLE_RATE);
}

}  // namespace lex
