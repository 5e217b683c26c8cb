#pragma once
// A sound held in memory: interleaved PCM frames (mono or stereo, 16-bit or
// float) with a sample rate and a name. Clips never change once made, so
// every source and the device's buffer cache share one through
// std::shared_ptr<const AudioClip>.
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
    // Reads a RIFF/WAV file; a malformed or unsupported file gives an error, never a crash.
    static AudioClipLoad LoadWav(const std::string& path);

    const std::string& Name() const { return _name; }
    Format SampleFormat() const { return _format; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::size_t Frames() const { return _frames; }
    // Length in seconds at normal pitch.
    float Length() const { return static_cast<float>(static_cast<double>(_frames) / _sampleRate); }

    // Exactly one of these is filled, as SampleFormat() says.
    const std::vector<std::int16_t>& Int16Samples() const { return _int16; }
    const std::vector<float>& FloatSamples() const { return _float; }
    // One sample as a float in [-1, 1], whatever the storage format.
    float Sample(std::size_t frame, int channel) const;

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

    std::string _name;
    Format _format = Format::Int16;
    int _channels = 1;
    int _sampleRate = 44100;
    std::size_t _frames = 0;
    std::vector<std::int16_t> _int16;
    std::vector<float> _float;
};

}  // namespace lex
