#pragma once
// A sound-emitting component: a main clip (once or looped), overlapping
// one-shots, volume, pitch and a mixer group. Spatial sources follow their
// object; others are heard the same wherever they are.
#include "engine/audio/AudioSourceCore.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace lex {

class AudioSource : public Component {
public:
    AudioSource();

    // Set before Awake (in a template) or any time after.
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    std::string group;  // empty: the mixer's default group
    bool spatial = false;

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Loops the clip; the same clip already looping keeps its place.
    void PlayLooped(std::shared_ptr<const AudioClip> looped);
    void Stop();
    bool IsPlaying() const { return _core.IsPlaying(); }
    // The clip playing now as the main clip, or null.
    std::shared_ptr<const AudioClip> PlayingClip() const { return _core.PlayingClip(); }
    float PlaybackTime() const { return _core.Time(); }

    void SetVolume(float v);
    void SetPitch(float p);
    void SetGroup(const std::string& g);
    AudioSourceCore& Core() { return _core; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply();
    AudioSourceCore _core;
};

}  // namespace lex
