#pragma once
// A sound: interleaved PCM frames (mono or stereo, 16-bit or float) with a
// sample rate and a name, held in memory or, for long music, streamed: its
// 16-bit frames stay with an AudioStreamSource (a WAV file) and the device
// reads them a little ahead of where it plays. Clips never change once made,
// so every source and the device's buffer cache share one through
// std::shared_ptr<const AudioClip>.
#include "engine/audio/AudioStreamSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lex {

class AudioClip;

// What loading a clip from outside gives back: a clip, or why there is none.
struct AudioClipLoad {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip {
public:
    enum class Format { Int16, Float32 };

    static constexpr int MAX_CHANNELS = 2;
    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 384000;

    // Interleaved samples (L R L R ... for stereo). Float samples are clamped
    // to [-1, 1] and anything not finite becomes 0. A trailing half frame is
    // dropped. Returns nullptr (and logs why) for a channel count other than 1
    // or 2 or a sample rate outside [MIN_SAMPLE_RATE, MAX_SAMPLE_RATE].
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                      int channels, int sampleRate);
    // A 16-bit clip of frames frames whose samples source keeps; null (and
    // logged) for a layout FromInt16 refuses or a missing source.
    static std::shared_ptr<const AudioClip> Streamed(std::string name, int channels, int sampleRate, std::size_t frames,
                                                     std::shared_ptr<const AudioStreamSource> source);
    // Reads a RIFF/WAV file; a malformed or unsupported file gives an error, never a crash.
    static AudioClipLoad LoadWav(const std::string& path);
    // The clip with every frame in memory: itself unless it is streamed.
    static std::shared_ptr<const AudioClip> InMemory(const std::shared_ptr<const AudioClip>& clip);
    // The clip in 16 bits: half the memory of float samples, here and in the
    // sound card's copy, and nothing the ear can tell. Itself when it already is.
    static std::shared_ptr<const AudioClip> AsInt16(const std::shared_ptr<const AudioClip>& clip);

    const std::string& Name() const { return _name; }
    Format SampleFormat() const { return _format; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::size_t Frames() const { return _frames; }
    // Length in seconds at normal pitch.
    float Length() const { return static_cast<float>(static_cast<double>(_frames) / _sampleRate); }

    bool IsStreamed() const { return _stream != nullptr; }

    // For a clip in memory exactly one of these is filled, as SampleFormat()
    // says; a streamed clip has neither.
    const std::vector<std::int16_t>& Int16Samples() const { return _int16; }
    const std::vector<float>& FloatSamples() const { return _float; }
    // One sample as a float in [-1, 1], whatever the storage (slow for a streamed clip).
    float Sample(std::size_t frame, int channel) const;
    // Interleaved 16-bit frames [first, first + count) into out, whatever the
    // storage; returns how many frames were copied.
    std::size_t ReadFrames(std::size_t first, std::size_t count, std::int16_t* out) const;

private:
    // Only the factories make clips; the private key keeps the constructor
    // theirs while still letting std::make_shared call it.
    struct Key {
        explicit Key() = default;
    };

public:
    explicit AudioClip(Key) {}

private:
    static bool CheckLayout(const std::string& name, int channels, int sampleRate);
    // Every frame read out as 16 bits into a clip of its own.
    static std::shared_ptr<const AudioClip> ReadOut(const std::shared_ptr<const AudioClip>& clip);

    std::string _name;
    Format _format = Format::Int16;
    int _channels = 1;
    int _sampleRate = 44100;
    std::size_t _frames = 0;
    std::vector<std::int16_t> _int16;
    std::vector<float> _float;
    std::shared_ptr<const AudioStreamSource> _stream;
};

}  // namespace lex
