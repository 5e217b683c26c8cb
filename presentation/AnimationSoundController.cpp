/*
 * Plays sounds by index, for callers that know only a number: each request is checked against the
 * size of its list, then handed to an audio source. The random choice goes through the one-shot
 * path, so it gets the same check.
 */
#include "presentation/AnimationSoundController.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"

namespace lex {

AnimationSoundController::AnimationSoundController(Setup setup) : _setup(std::move(setup)) {}

void AnimationSoundController::PlaySound(int index) {
    if (index < 0 || index >= static_cast<int>(_setup.soundBank.size())) {
        Log::Warning("No sound {} in the animation's bank of {}", index, _setup.soundBank.size());
        return;
    }
    // The source is looked up at each call; with none set, a valid index plays nothing and logs
    // nothing.
    if (AudioSource* source = _setup.audioSource.Get())
        source->PlayOneShot(_setup.soundBank[static_cast<std::size_t>(index)]);
}

void AnimationSoundController::PlayLooping(int index) {
    if (index < 0 || index >= static_cast<int>(_setup.loopingAudioSources.size())) {
        Log::Warning("No looping source {} on the animation ({} there)", index, _setup.loopingAudioSources.size());
        return;
    }
    if (AudioSource* source = _setup.loopingAudioSources[static_cast<std::size_t>(index)].Get()) source->Play();
}

void AnimationSoundController::PlayRandomBetween(int startIndex, int stopIndex) {
    // FxRandom::Range(int) leaves out its upper end, so the stop index is added back.
    PlaySound(FxRandom::Range(startIndex, stopIndex + 1));
}

}  // namespace lex
