/*
 * Runs a fixed pool of voices through Free, Playing and Draining, with its own clock deciding when
 * a one-shot ends while the backend makes the sound. Play gets a voice from Acquire, cleans and
 * pushes its parameters, then starts the backend; Update moves time on and passes finished
 * one-shots to Finish, which frees them or leaves them draining. Handles reach voices through
 * Find, which compares generations, so whatever ends a playing sound must raise its voice's
 * generation. The backend can be absent from the start or dropped mid-run, so it is checked for
 * null before use.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lex {

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(Options options) : _mixer(options.mixerGroups) {
    int voices = std::clamp(options.voices, 1, 256);
    if (options.silent) {
        Log::Info("Audio is switched off; the game runs silent");
    } else {
        _backend = OpenAlBackend::Open(options.deviceName, voices, MAX_GAIN);
        if (_backend) {
            _deviceName = _backend->DeviceName();
            // The pool takes the backend's own count, which keeps voice i and backend source i the
            // same thing.
            voices = _backend->SourceCount();
            Log::Info("Audio plays on {} with {} voices", _deviceName, voices);
        } else {
            Log::Warning("No audio device could be opened; the game runs silent");
        }
    }
    _voices.resize(static_cast<std::size_t>(voices));
    _mixer.SetChangeListener([this](const std::string& group) { OnGroupChanged(group); });
}

// Out of line so the backend's type is complete here.
AudioDevice::~AudioDevice() = default;

int AudioDevice::PlayingVoiceCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& v) { return v.state == VoiceState::Playing; }));
}

void AudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    _listenerPosition = position;
    if (_backend) _backend->SetListener(position, forward, up);
}

void AudioDevice::Update(float dt) {
    CheckConnection();
    // A negative, infinite or NaN frame time counts as zero, so it cannot corrupt the voices'
    // clocks.
    float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    for (int i = 0; i < VoiceCount(); ++i) {
        Voice& v = _voices[static_cast<std::size_t>(i)];
        // Free leaves the state at Free, so the next check skips this voice.
        if (v.state == VoiceState::Draining && (!_backend || !_backend->IsSounding(i))) Free(i);
        if (v.state != VoiceState::Playing) continue;
        // Time counts seconds of the clip, not of the frame: at pitch 2 a frame of 0.016 s moves
        // it by 0.032 s.
        v.time += step * v.params.pitch;
        float length = v.clip->Length();
        if (v.loop) {
            // Keeps the overshoot: a 2 s loop that reaches 2.03 s goes on from 0.03 s.
            v.time = std::fmod(v.time, length);
        } else if (v.time >= length) {
            Finish(i);
        }
    }
    if (_backend) {
        _backend->ServiceStreams();
        _backend->PurgeBuffers();
    }
}

void AudioDevice::CheckConnection() {
    if (!_backend || _backend->Connected()) return;
    Log::Warning("The audio device ({}) was disconnected; the game runs silent", _deviceName);
    // Playing voices stay as they are and run on by the clock alone. Draining ones existed only
    // for the backend's sake, so they are freed here without a Release.
    _backend.reset();
    for (Voice& v : _voices) {
        if (v.state == VoiceState::Draining) {
            v.state = VoiceState::Free;
            v.clip.reset();
        }
    }
}

AudioVoiceHandle AudioDevice::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale,
                                   const AudioVoiceParams& params) {
    // An empty clip has length 0, which would turn the fmod in Update into NaN for a loop.
    if (!clip || clip->Frames() == 0) return {};
    int index = Acquire();
    if (index < 0) return {};
    Voice& v = _voices[static_cast<std::size_t>(index)];
    v.state = VoiceState::Playing;
    v.clip = std::move(clip);
    v.loop = loop;
    v.time = 0.0f;
    v.volumeScale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, MAX_VOLUME_SCALE) : 0.0f;
    v.startOrder = _nextStartOrder++;
    v.params = params;
    // Set before Start, so the source does not begin with the settings of the voice's previous
    // sound.
    PushParams(index);
    if (_backend) _backend->Start(index, v.clip, loop, 0.0f);
    // The generation is read after Acquire, which may have raised it while evicting an older
    // sound.
    return {static_cast<std::uint32_t>(index), v.generation};
}

// Picks a free voice first, then the oldest draining one, then the oldest playing one-shot;
// playing loops are never taken. With voices started 5th and 9th draining and the 2nd still
// playing, the 5th goes, because its sound has already ended by the clock. Returns -1 when only
// loops are left.
int AudioDevice::Acquire() {
    int draining = -1;
    int oldestOneShot = -1;
    for (int i = 0; i < VoiceCount(); ++i) {
        const Voice& v = _voices[static_cast<std::size_t>(i)];
        if (v.state == VoiceState::Free) return i;
        auto older = [&](int other) { return other < 0 || v.startOrder < _voices[static_cast<std::size_t>(other)].startOrder; };
        if (v.state == VoiceState::Draining && older(draining)) draining = i;
        if (v.state == VoiceState::Playing && !v.loop && older(oldestOneShot)) oldestOneShot = i;
    }
    int taken = draining >= 0 ? draining : oldestOneShot;
    if (taken < 0 || draining < 0) {
        if (!_busyLogged) {
            Log::Warning("All {} audio voices are busy; {}", VoiceCount(),
                         taken < 0 ? "a sound was dropped" : "the oldest one-shot was cut short");
        }
        // Nothing clears this flag, so the warning appears once in the device's life.
        _busyLogged = true;
    }
    if (taken < 0) return -1;
    // Finish raises the generation, so the evicted sound's handle stops matching. It may leave the
    // voice draining, hence the Free that follows.
    if (_voices[static_cast<std::size_t>(taken)].state == VoiceState::Playing) Finish(taken);
    Free(taken);
    return taken;
}

void AudioDevice::Finish(int index) {
    Voice& v = _voices[static_cast<std::size_t>(index)];
    ++v.generation;  // every handle to this sound now reads as not playing
    if (_backend && _backend->IsSounding(index)) {
        // The clip stays on the voice while it drains and is let go in Free.
        v.state = VoiceState::Draining;
    } else {
        Free(index);
    }
}

// Does not raise the generation: a caller freeing a playing voice must do that first, as Stop and
// Finish do, or the old handle would match the voice's next sound.
void AudioDevice::Free(int index) {
    Voice& v = _voices[static_cast<std::size_t>(index)];
    if (_backend) _backend->Release(index);
    v.state = VoiceState::Free;
    v.clip.reset();
}

AudioDevice::Voice* AudioDevice::Find(AudioVoiceHandle voice) {
    // Also turns away empty handles, since NONE is far larger than any pool index.
    if (voice.index >= _voices.size()) return nullptr;
    Voice& v = _voices[voice.index];
    return v.state == VoiceState::Playing && v.generation == voice.generation ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(AudioVoiceHandle voice) const {
    return const_cast<AudioDevice*>(this)->Find(voice);
}

bool AudioDevice::IsPlaying(AudioVoiceHandle voice) const { return Find(voice) != nullptr; }

// Frees the voice at once, without the draining that Finish allows.
void AudioDevice::Stop(AudioVoiceHandle voice) {
    if (!Find(voice)) return;
    ++_voices[voice.index].generation;
    Free(static_cast<int>(voice.index));
}

float AudioDevice::GainOf(const Voice& v) const {
    // Volume 0.5, scale 1 and a group at -20 dB (gain 0.1) give 0.05. Volume 1, scale 10 and a
    // group at +20 dB would give 100 and are held at MAX_GAIN.
    float gain = v.params.volume * v.volumeScale * _mixer.GroupGain(v.params.group);
    return std::clamp(gain, 0.0f, MAX_GAIN);
}

// Cleans the voice's stored parameters in place, even when silent, so GainOf can later rely on
// them. maxDistance comes after minDistance because it is raised to at least that: 10 and 5 become
// 10 and 10.
void AudioDevice::PushParams(int index) {
    Voice& v = _voices[static_cast<std::size_t>(index)];
    AudioVoiceParams& p = v.params;
    p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, MIN_PITCH, MAX_PITCH) : 1.0f;
    p.minDistance = std::isfinite(p.minDistance) ? std::max(p.minDistance, 0.01f) : 1.0f;
    p.maxDistance = std::isfinite(p.maxDistance) ? std::max(p.maxDistance, p.minDistance) : 500.0f;
    if (!_backend) return;
    _backend->SetGain(index, GainOf(v));
    _backend->SetPitch(index, p.pitch);
    _backend->SetPlacement(index, p.spatial, p.position, p.minDistance, p.maxDistance);
}

void AudioDevice::SetParams(AudioVoiceHandle voice, const AudioVoiceParams& params) {
    Voice* v = Find(voice);
    if (!v) return;
    v->params = params;
    PushParams(static_cast<int>(voice.index));
}

void AudioDevice::SetLooping(AudioVoiceHandle voice, bool loop) {
    Voice* v = Find(voice);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    if (_backend) _backend->SetLooping(static_cast<int>(voice.index), loop);
}

void AudioDevice::SwapClip(AudioVoiceHandle voice, std::shared_ptr<const AudioClip> clip) {
    Voice* v = Find(voice);
    if (!v) return;
    if (!clip || clip->Frames() == 0) {
        Stop(voice);
        return;
    }
    v->clip = std::move(clip);
    // The generation is left alone, so the caller's handle stays good for the new clip.
    v->time = 0.0f;
    if (_backend) _backend->Start(static_cast<int>(voice.index), v->clip, v->loop, 0.0f);
}

std::shared_ptr<const AudioClip> AudioDevice::Clip(AudioVoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->clip : nullptr;
}

float AudioDevice::Time(AudioVoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->time : 0.0f;
}

void AudioDevice::SetTime(AudioVoiceHandle voice, float seconds) {
    Voice* v = Find(voice);
    if (!v || !std::isfinite(seconds)) return;
    float length = v->clip->Length();
    // On a 3 s clip, seeking to 7.5 s lands a loop at 1.5 s, while a one-shot is clamped to 3 s
    // and so finishes.
    v->time = v->loop ? std::fmod(std::max(seconds, 0.0f), length) : std::clamp(seconds, 0.0f, length);
    if (!v->loop && v->time >= length) {
        Finish(static_cast<int>(voice.index));
        return;
    }
    if (_backend) _backend->SetOffset(static_cast<int>(voice.index), v->time);
}

float AudioDevice::EffectiveGain(AudioVoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? GainOf(*v) : 0.0f;
}

void AudioDevice::OnGroupChanged(const std::string& group) {
    if (!_backend) return;
    for (int i = 0; i < VoiceCount(); ++i) {
        const Voice& v = _voices[static_cast<std::size_t>(i)];
        // A voice that names no group follows the default one, the same rule GroupGain uses to
        // look up its level.
        const bool inGroup = v.params.group == group || (v.params.group.empty() && group == _mixer.DefaultGroup());
        if (v.state == VoiceState::Playing && inGroup) _backend->SetGain(i, GainOf(v));
    }
}

}  // namespace lex
