/*
 * Drives one main voice and a list of one-shots on an AudioDevice, all sharing one set of
 * parameters. It holds handles rather than voices, so a call on a sound that has ended simply does
 * nothing. Once constructed, it reaches the device through Device(), which gives null after the
 * device is gone. Setters store their value before pushing it, so settings made while nothing
 * plays apply to the next Play.
 */
#include "engine/audio/AudioSourceCore.h"

#include <algorithm>
#include <cmath>

namespace lex {

AudioSourceCore::AudioSourceCore(AudioDevice& device) : _device(&device), _deviceLifetime(device.Lifetime()) {}

AudioSourceCore::AudioSourceCore(AudioSourceCore&& other) noexcept
    : _device(other._device),
      _deviceLifetime(std::move(other._deviceLifetime)),
      _params(std::move(other._params)),
      _clip(std::move(other._clip)),
      _loop(other._loop),
      _main(other._main),
      _oneShots(std::move(other._oneShots)) {
    // The voices now belong to this object; emptying the other's handles keeps its destructor from
    // stopping them.
    other._device = nullptr;
    other._main = {};
    other._oneShots.clear();
}

AudioSourceCore& AudioSourceCore::operator=(AudioSourceCore&& other) noexcept {
    if (this == &other) return *this;
    // The handles held so far are about to be overwritten, and a loop whose handle is lost could
    // no longer be stopped from here.
    Stop();
    _device = other._device;
    _deviceLifetime = std::move(other._deviceLifetime);
    _params = std::move(other._params);
    _clip = std::move(other._clip);
    _loop = other._loop;
    _main = other._main;
    _oneShots = std::move(other._oneShots);
    other._device = nullptr;
    other._main = {};
    other._oneShots.clear();
    return *this;
}

AudioSourceCore::~AudioSourceCore() { Stop(); }

// The raw pointer cannot show that the device was destroyed, but the weak lifetime token can.
AudioDevice* AudioSourceCore::Device() const { return _deviceLifetime.expired() ? nullptr : _device; }

void AudioSourceCore::SetClip(std::shared_ptr<const AudioClip> clip) {
    _clip = std::move(clip);
    AudioDevice* device = Device();
    // A clip already playing keeps its place. With nothing playing, the new clip just waits for
    // Play.
    if (!device || !device->IsPlaying(_main) || device->Clip(_main) == _clip) return;
    if (_clip) {
        device->SwapClip(_main, _clip);
    } else {
        device->Stop(_main);
    }
}

void AudioSourceCore::SetLoop(bool loop) {
    _loop = loop;
    if (AudioDevice* device = Device()) device->SetLooping(_main, loop);
}

void AudioSourceCore::Play() {
    AudioDevice* device = Device();
    if (!device) return;
    if (device->IsPlaying(_main) && _clip) {
        device->SwapClip(_main, _clip);  // from the start, on the same voice
        device->SetLooping(_main, _loop);
        return;
    }
    device->Stop(_main);
    // With no clip, or no voice to be had, the device returns an empty handle and _main reads as
    // not playing.
    _main = device->Play(_clip, _loop, 1.0f, _params);
}

// If the main voice is already playing, SetClip swaps a different clip onto it or leaves the same
// one running, so Play is needed only for an idle voice or a forced restart.
void AudioSourceCore::PlayLooped(std::shared_ptr<const AudioClip> clip, bool restart) {
    SetLoop(true);
    SetClip(std::move(clip));
    if (restart || !IsClipPlaying()) Play();
}

void AudioSourceCore::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioDevice* device = Device();
    if (!device) return;
    // Pruning before each new shot keeps the list from growing with every sound ever played.
    ForgetFinishedOneShots();
    AudioVoiceHandle voice = device->Play(std::move(clip), false, volumeScale, _params);
    if (voice.Valid()) _oneShots.push_back(voice);
}

void AudioSourceCore::Stop() {
    if (AudioDevice* device = Device()) {
        device->Stop(_main);
        for (AudioVoiceHandle voice : _oneShots) device->Stop(voice);
    }
    _main = {};
    _oneShots.clear();
}

bool AudioSourceCore::IsPlaying() const { return IsClipPlaying() || PlayingOneShots() > 0; }

bool AudioSourceCore::IsClipPlaying() const {
    AudioDevice* device = Device();
    return device && device->IsPlaying(_main);
}

int AudioSourceCore::PlayingOneShots() const {
    AudioDevice* device = Device();
    if (!device) return 0;
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [device](AudioVoiceHandle v) { return device->IsPlaying(v); }));
}

std::shared_ptr<const AudioClip> AudioSourceCore::PlayingClip() const {
    AudioDevice* device = Device();
    return device ? device->Clip(_main) : nullptr;
}

float AudioSourceCore::Time() const {
    AudioDevice* device = Device();
    return device ? device->Time(_main) : 0.0f;
}

void AudioSourceCore::SetTime(float seconds) {
    if (AudioDevice* device = Device()) device->SetTime(_main, seconds);
}

float AudioSourceCore::EffectiveGain() const {
    AudioDevice* device = Device();
    return device ? device->EffectiveGain(_main) : 0.0f;
}

void AudioSourceCore::SetVolume(float volume) {
    _params.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyParams();
}

void AudioSourceCore::SetPitch(float pitch) {
    _params.pitch = std::isfinite(pitch) ? std::clamp(pitch, AudioDevice::MIN_PITCH, AudioDevice::MAX_PITCH) : 1.0f;
    ApplyParams();
}

void AudioSourceCore::SetGroup(std::string group) {
    _params.group = std::move(group);
    ApplyParams();
}

void AudioSourceCore::SetSpatial(bool spatial) {
    _params.spatial = spatial;
    ApplyParams();
}

void AudioSourceCore::SetPosition(const Vec3& position) {
    _params.position = position;
    // The position is stored even for a 2D source, so a later SetSpatial(true) pushes the latest
    // one.
    if (_params.spatial) ApplyParams();
}

void AudioSourceCore::SetDistances(float minDistance, float maxDistance) {
    _params.minDistance = std::isfinite(minDistance) ? std::max(minDistance, 0.01f) : 1.0f;
    // Measured against the minimum just cleaned above: 10 and 4 become 10 and 10.
    _params.maxDistance = std::isfinite(maxDistance) ? std::max(maxDistance, _params.minDistance) : 500.0f;
    ApplyParams();
}

void AudioSourceCore::ApplyParams() {
    AudioDevice* device = Device();
    if (!device) return;
    device->SetParams(_main, _params);
    // Running one-shots follow the change too, each keeping the volume scale it was started with.
    for (AudioVoiceHandle voice : _oneShots) device->SetParams(voice, _params);
}

void AudioSourceCore::ForgetFinishedOneShots() {
    AudioDevice* device = Device();
    // With the device gone, every handle is dropped.
    std::erase_if(_oneShots, [device](AudioVoiceHandle v) { return !device || !device->IsPlaying(v); });
}

}  // namespace lex
