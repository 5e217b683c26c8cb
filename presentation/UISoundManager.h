#pragma once
// Interface sounds of a scene: clicks, panels opening and pages turning.
// The active scene's manager (the one awoken last) is the Instance that
// menus, tooltips and panels call.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace lex {

class UISoundManager : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    enum class SoundBite { Click = 0, MenuOpen = 1, Flip = 2 };

    // Scene-set values.
    struct Setup {
        Ref<AudioSource> audioSource;
        std::vector<Clip> clickClips;
        std::vector<Clip> menuOpenClips;
        std::vector<Clip> menuFlipClips;
    };

    explicit UISoundManager(Setup setup);
    ~UISoundManager() override;

    // The most recently created manager still alive; null when there is none.
    static UISoundManager* Instance();

    void Awake() override;

    // A random clip of the bite's list, one-shot. An empty list logs
    // "No sounds found"; a value outside the enumeration plays nothing.
    void PlaySound(SoundBite snd);

    const Setup& Values() const { return _setup; }

private:
    Setup _setup;
};

}  // namespace lex
