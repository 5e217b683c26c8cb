/*
 * Plays one randomly drawn reveal clip on the main source at Awake, or nothing without clips or a
 * source.
 */
#include "round/CharRevealSingleAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FxRandom.h"

namespace lex {

void CharRevealSingleAudioManager::Awake() {
    if (_revealClips.empty() || !_mainAudioSource) return;
    _mainAudioSource->clip = _revealClips[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(_revealClips.size())))];
    _mainAudioSource->Play();
}

}  // namespace lex
