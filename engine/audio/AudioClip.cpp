/*
 * Builds sound clips and reads them back, whether their samples are floats, 16-bit integers or
 * come from a stream. The factories check the layout and return null on a bad one. Samples are
 * interleaved, and a frame holds one for each channel. Sample and ReadFrames hide the storage from
 * callers, and AsInt16 and InMemory convert through ReadOut, which builds a new clip and leaves
 * the old one alone.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lex {

// The gate for all three factories. It rules out zero channels, by which they divide, and more
// than MAX_CHANNELS, the size of the frame buffer in Sample.
bool AudioClip::CheckLayout(const std::string& name, int channels, int sampleRate) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        Log::Error("Audio clip '{}' has {} channels; only mono and stereo are played", name, channels);
        return false;
    }
    if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) {
        Log::Error("Audio clip '{}' has an unusable sample rate of {} Hz", name, sampleRate);
        return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate) {
    if (!CheckLayout(name, channels, sampleRate)) return nullptr;
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    // NaN and infinities become silence. The clamp also keeps the scaling in ReadFrames within 16
    // bits.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    auto clip = std::make_shared<AudioClip>(Key{});
    clip->_name = std::move(name);
    clip->_format = Format::Float32;
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    // Has to be counted before the samples are moved into the clip on the next line.
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_float = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                      int channels, int sampleRate) {
    if (!CheckLayout(name, channels, sampleRate)) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    auto clip = std::make_shared<AudioClip>(Key{});
    clip->_name = std::move(name);
    clip->_format = Format::Int16;
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_int16 = std::move(samples);
    return clip;
}

// Holds no samples, only the shared source. The frame count is taken from the caller, and the
// format is Int16 because the source delivers 16-bit samples.
std::shared_ptr<const AudioClip> AudioClip::Streamed(std::string name, int channels, int sampleRate,
                                                      std::size_t frames,
                                                      std::shared_ptr<const AudioStreamSource> source) {
    if (!CheckLayout(name, channels, sampleRate)) return nullptr;
    if (!source) {
        Log::Error("Audio clip '{}' has nothing to stream from", name);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Key{});
    clip->_name = std::move(name);
    clip->_format = Format::Int16;
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_frames = frames;
    clip->_stream = std::move(source);
    return clip;
}

AudioClipLoad AudioClip::LoadWav(const std::string& path) { return WavFile::Read(path); }

// A null clip or one already in Int16 comes back as the same pointer. That includes streamed
// clips, which stay streamed; InMemory is the call that loads them.
std::shared_ptr<const AudioClip> AudioClip::AsInt16(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->SampleFormat() == Format::Int16) return clip;
    return ReadOut(clip);
}

std::shared_ptr<const AudioClip> AudioClip::InMemory(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !clip->IsStreamed()) return clip;
    return ReadOut(clip);
}

// Callers have already ruled out null. If fewer frames arrive than the clip claims, the copy is
// cut to those read instead of ending in silence.
std::shared_ptr<const AudioClip> AudioClip::ReadOut(const std::shared_ptr<const AudioClip>& clip) {
    std::vector<std::int16_t> samples(clip->Frames() * static_cast<std::size_t>(clip->Channels()));
    const std::size_t read = clip->ReadFrames(0, clip->Frames(), samples.data());
    samples.resize(read * static_cast<std::size_t>(clip->Channels()));
    return FromInt16(clip->Name(), std::move(samples), clip->Channels(), clip->SampleRate());
}

// One sample as a float; a frame or channel out of range, or a failed stream read, gives 0.
float AudioClip::Sample(std::size_t frame, int channel) const {
    if (frame >= _frames || channel < 0 || channel >= _channels) return 0.0f;
    if (_stream) {
        // A stream read delivers a whole frame, so there must be room for each channel even though
        // one is wanted.
        std::int16_t samples[MAX_CHANNELS] = {};
        if (_stream->Read(frame, 1, samples) != 1) return 0.0f;
        return static_cast<float>(samples[channel]) / 32768.0f;
    }
    std::size_t i = frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    return _format == Format::Float32 ? _float[i] : static_cast<float>(_int16[i]) / 32768.0f;
}

// Returns the number of frames written, which may be below count, so callers must use the result.
// The buffer at out needs room for count times the channel count.
std::size_t AudioClip::ReadFrames(std::size_t first, std::size_t count, std::int16_t* out) const {
    if (first >= _frames) return 0;
    // The check above keeps this subtraction from wrapping. In a clip of 1000 frames, asking for
    // 300 from frame 900 gives 100.
    count = std::min(count, _frames - first);
    if (_stream) return _stream->Read(first, count, out);
    const std::size_t at = first * static_cast<std::size_t>(_channels);
    const std::size_t samples = count * static_cast<std::size_t>(_channels);
    if (_format == Format::Int16) {
        std::copy_n(_int16.begin() + static_cast<std::ptrdiff_t>(at), samples, out);
    } else {
        // Scaling by 32767 sends 1.0 to 32767, the highest 16-bit value; 32768 would not fit.
        for (std::size_t i = 0; i < samples; ++i)
            out[i] = static_cast<std::int16_t>(std::lround(_float[at + i] * 32767.0f));
    }
    return count;
}

}  // namespace lex
