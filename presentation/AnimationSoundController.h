#pragma once
// Lets a model's animation events play sounds: a one-shot from a bank by
// index, a random one from a range of the bank, or one of its looping sources.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace lex {

class AnimationSoundController : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    // Scene-set values.
    struct Setup {
        Ref<AudioSource> audioSource;
        std::vector<Ref<AudioSource>> loopingAudioSources;
        std::vector<Clip> soundBank;
    };

    explicit AnimationSoundController(Setup setup);

    // An index outside the bank (or the sources) is logged and skipped.
    void PlaySound(int index);
    void PlayLooping(int index);
    // A uniformly random entry from startIndex to stopIndex, both included.
    void PlayRandomBetween(int startIndex, int stopIndex);

    const Setup& Values() const { return _setup; }

private:
    Setup _setup;
};

}  // namespace lex
