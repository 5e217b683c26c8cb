#pragma once
// Everything a sound-emitting object does, without the object: a main clip
// that plays once or loops, any number of overlapping one-shots each with its
// own volume scale, and volume, pitch, mixer group and placement shared by
// all of them and applied live. The AudioSource component wraps one of these.
//
// The source borrows voices from the device and gives them back when it goes;
// if the device has already gone, the source quietly does nothing.
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class AudioSourceCore {
public:
    explicit AudioSourceCore(AudioDevice& device);
    AudioSourceCore(const AudioSourceCore&) = delete;
    AudioSourceCore& operator=(const AudioSourceCore&) = delete;
    AudioSourceCore(AudioSourceCore&& other) noexcept;
    AudioSourceCore& operator=(AudioSourceCore&& other) noexcept;
    ~AudioSourceCore();

    // The main clip. Setting the clip that is already playing changes
    // nothing (music keeps its place); setting another one while playing
    // switches to it from its start; when nothing plays it waits for Play().
    // Setting no clip (null) stops the main clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Looping applies at once to a main clip already playing.
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }

    // Plays the main clip from its start, restarting it if it plays.
    void Play();
    // Loops clip; the same clip already playing keeps its place unless restart.
    void PlayLooped(std::shared_ptr<const AudioClip> clip, bool restart = false);
    // Plays clip once over whatever else plays, at Volume() * volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();

    // The main clip or any one-shot is sounding.
    bool IsPlaying() const;
    bool IsClipPlaying() const;
    int PlayingOneShots() const;
    // The main clip as it plays now; null when it does not.
    std::shared_ptr<const AudioClip> PlayingClip() const;
    // Seconds into the playing main clip.
    float Time() const;
    void SetTime(float seconds);
    // What OpenAL is given for the main clip: volume * group gain (0 when not playing).
    float EffectiveGain() const;

    void SetVolume(float volume);
    float Volume() const { return _params.volume; }
    void SetPitch(float pitch);
    float Pitch() const { return _params.pitch; }
    // Routes every voice of the source through a mixer group ("" for none).
    void SetGroup(std::string group);
    const std::string& Group() const { return _params.group; }
    // 3D placement; sources are 2D (relative to the listener) until made
    // spatial. Stereo clips always play as 2D: OpenAL places only mono sound.
    void SetSpatial(bool spatial);
    bool Spatial() const { return _params.spatial; }
    void SetPosition(const Vec3& position);
    const Vec3& Position() const { return _params.position; }
    // Full volume up to minDistance, fading beyond it until maxDistance.
    void SetDistances(float minDistance, float maxDistance);

private:
    AudioDevice* Device() const;
    void ApplyParams();
    void ForgetFinishedOneShots();

    AudioDevice* _device = nullptr;
    std::weak_ptr<const int> _deviceLifetime;
    AudioVoiceParams _params;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    AudioVoiceHandle _main;
    std::vector<AudioVoiceHandle> _oneShots;
};

}  // namespace lex
