#pragma once
// Sits on the template of a letter-reveal effect: when the effect is
// created it plays one of its reveal sounds, drawn at random.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace lex {

class AudioSource;

class CharRevealSingleAudioManager : public Component {
public:
    struct Setup {
        std::vector<std::shared_ptr<const AudioClip>> revealClips;
        Ref<AudioSource> mainAudioSource;
    };

    explicit CharRevealSingleAudioManager(Setup setup)
        : _revealClips(std::move(setup.revealClips)), _mainAudioSource(setup.mainAudioSource) {}

protected:
    void Awake() override;

private:
    std::vector<std::shared_ptr<const AudioClip>> _revealClips;
    Ref<AudioSource> _mainAudioSource;
};

}  // namespace lex
