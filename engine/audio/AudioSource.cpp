/*
 * Copies the component's public fields into its AudioSourceCore and forwards playback to it.
 * Fields can be written directly, so each play call runs Apply first; between plays, a changed
 * field reaches sounding voices through its Set method, and LateUpdate keeps spatial positions
 * current.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"

namespace lex {

AudioSource::AudioSource() : _core(AudioModule::CurrentDevice()) {}

void AudioSource::Apply() {
    _core.SetVolume(volume);
    _core.SetPitch(pitch);
    _core.SetGroup(group);
    _core.SetSpatial(spatial);
    _core.SetLoop(loop);
    if (spatial) _core.SetPosition(transform().Position());
}

void AudioSource::Awake() {
    Apply();
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    Apply();
    _core.SetClip(clip);
    _core.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    Apply();
    _core.PlayOneShot(std::move(oneShot), volumeScale);
}

void AudioSource::PlayLooped(std::shared_ptr<const AudioClip> looped) {
    // Both fields are stored so that Apply, here or in a later call, does not switch looping back
    // off.
    clip = looped;
    loop = true;
    Apply();
    _core.PlayLooped(std::move(looped));
}

void AudioSource::Stop() { _core.Stop(); }

void AudioSource::SetVolume(float v) {
    volume = v;
    _core.SetVolume(v);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    _core.SetPitch(p);
}

void AudioSource::SetGroup(const std::string& g) {
    group = g;
    _core.SetGroup(g);
}

void AudioSource::LateUpdate() {
    if (spatial) _core.SetPosition(transform().Position());
}

void AudioSource::OnDisable() { _core.Stop(); }

}  // namespace lex
