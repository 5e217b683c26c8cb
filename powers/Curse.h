#pragma once
// One of the six curses. It is laid on the player for three rounds
// (ActivateCurse), strikes once at each round start while it has rounds left
// (UseCurse: shows its icon on the curse panel with the rounds counted down,
// an attention marker at the first strike, and its sound; the kind adds its
// own harm), and is lifted at the round end that finds none left
// (RemoveCurse). The curse manager decides when; the curse only does.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace lex {

class CurseDirector;
class GameObject;
class RuneManager;
class UiText;

class Curse : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int BASE_CHARGES = 3;

    // Scene-set values: the curse's icon on the curse panel and its sound.
    struct Setup {
        Ref<GameObject> visualMainObject;  // shown on each strike, hidden when lifted
        Ref<UiText> curseCountText;        // the rounds on the icon
        Ref<GameObject> myAttentionGrabber;  // shown at the first strike
        Clip activationSound;
        Ref<AudioSource> mainAudioSource;
    };

    Curse(Setup setup, std::string curseName);

    virtual void ActivateCurse();
    virtual void RemoveCurse();
    virtual void UseCurse();
    // Still working through its strike (the dumb-word curse takes its time).
    virtual bool StillStriking() const { return false; }
    const std::string& GetCurseName() const { return _curseName; }
    int BaseCharges() const { return _baseCharges; }

    int RemainingCharges = 0;
    bool IsActive = false;

protected:
    void Start() override;
    // The run's director, looked up each time (none in a scene without a run).
    CurseDirector* Director() const;
    RuneManager* Runes() const { return _runeManager.Get(); }
    AudioSource* MainSource() const { return _setup.mainAudioSource.Get(); }

private:
    int _baseCharges = BASE_CHARGES;
    std::string _curseName;
    Setup _setup;
    Ref<RuneManager> _runeManager;
};

}  // namespace lex
