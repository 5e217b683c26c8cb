#pragma once
// The game's sound output: the OpenAL device and context, a pool of voices
// (one sound playing on one OpenAL source each), the mixer and the listener.
//
// When no device opens, the game runs silent and says so once; every call
// still works and keeps honest state. Either way a voice's playing state and
// position follow the device's own clock, advanced by Update(dt) once a frame,
// so a headless run at any speed sees the same states as a real one. A voice
// that has run out by that clock still lets OpenAL sound its last few
// milliseconds before its source is reused.
//
// Sources (AudioSourceCore) hold voices by handle: a handle whose voice has
// finished, been stopped or been taken for a newer sound simply reads as not
// playing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lex {

class OpenAlBackend;

struct AudioVoiceHandle {
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    std::uint32_t index = NONE;
    std::uint32_t generation = 0;
    bool Valid() const { return index != NONE; }
    bool operator==(const AudioVoiceHandle&) const = default;
};

// What a source sets on each of its voices.
struct AudioVoiceParams {
    float volume = 1.0f;     // clamped to [0, 1]
    float pitch = 1.0f;      // clamped to [AudioDevice::MIN_PITCH, AudioDevice::MAX_PITCH]
    std::string group{};     // mixer group; "" for none
    bool spatial = false;    // false: 2D, relative to the listener
    Vec3 position{0.0f};     // world position when spatial
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

class AudioDevice {
public:
    static constexpr int DEFAULT_VOICES = 32;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 8.0f;
    static constexpr float MAX_VOLUME_SCALE = 10.0f;
    // Highest effective gain of a voice (+20 dB), matching AudioMixer::MAX_DB.
    static constexpr float MAX_GAIN = 10.0f;

    struct Options {
        bool silent = false;     // run without a device even if one would open
        std::string deviceName{};  // empty: the system's default device
        int voices = DEFAULT_VOICES;
        std::vector<std::string> mixerGroups{};  // the first: for sounds that name none
    };

    AudioDevice();
    explicit AudioDevice(Options options);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsSilent() const { return _backend == nullptr; }
    const std::string& DeviceName() const { return _deviceName; }
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    int PlayingVoiceCount() const;

    AudioMixer& Mixer() { return _mixer; }
    const AudioMixer& Mixer() const { return _mixer; }

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
    const Vec3& ListenerPosition() const { return _listenerPosition; }

    // Once a frame with the real (unscaled) frame time: advances the voices'
    // clock, ends one-shots that have run out and recycles their sources.
    void Update(float dt);

    // Starts clip on a free voice. When all are busy the oldest one-shot is
    // cut short; when all are looping nothing plays and the handle is empty.
    AudioVoiceHandle Play(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale,
                          const AudioVoiceParams& params);
    bool IsPlaying(AudioVoiceHandle voice) const;
    void Stop(AudioVoiceHandle voice);
    void SetParams(AudioVoiceHandle voice, const AudioVoiceParams& params);
    void SetLooping(AudioVoiceHandle voice, bool loop);
    // Puts another clip on a playing voice, from its start.
    void SwapClip(AudioVoiceHandle voice, std::shared_ptr<const AudioClip> clip);
    // The clip of a playing voice, null otherwise.
    std::shared_ptr<const AudioClip> Clip(AudioVoiceHandle voice) const;
    // Seconds into the clip (at its own rate); 0 for a voice not playing.
    float Time(AudioVoiceHandle voice) const;
    void SetTime(AudioVoiceHandle voice, float seconds);
    // volume * volumeScale * group gain, as handed to OpenAL; 0 when not playing.
    float EffectiveGain(AudioVoiceHandle voice) const;

    // The device outlives nothing: sources check this before they touch it.
    std::weak_ptr<const int> Lifetime() const { return _lifetime; }

private:
    enum class VoiceState { Free, Playing, Draining };
    struct Voice {
        VoiceState state = VoiceState::Free;
        std::uint32_t generation = 1;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float time = 0.0f;
        float volumeScale = 1.0f;
        AudioVoiceParams params;
        std::uint64_t startOrder = 0;
    };

    Voice* Find(AudioVoiceHandle voice);
    const Voice* Find(AudioVoiceHandle voice) const;
    int Acquire();
    void Finish(int index);
    void Free(int index);
    float GainOf(const Voice& voice) const;
    void PushParams(int index);
    void OnGroupChanged(const std::string& group);
    void CheckConnection();

    std::unique_ptr<OpenAlBackend> _backend;
    std::string _deviceName;
    std::vector<Voice> _voices;
    AudioMixer _mixer;
    Vec3 _listenerPosition{0.0f};
    std::uint64_t _nextStartOrder = 1;
    bool _busyLogged = false;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

}  // namespace lex
