#pragma once
// The tip jar the merchant puts out after the first purchase. It slides
// in, glows faintly and jingles now and then to beg until it is tipped or
// the desk leaves the shop. A tip costs one coin, drops it into the jar,
// gives three luck charges and pleases the merchant; one tip per jar.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "presentation/Interactable.h"

#include <memory>

namespace lex {

class MerchantBehavior;

class TipjarBehavior : public Interactable {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr float JingleTime = 2.5f;
    static constexpr int TIP_LUCK = 3;
    static constexpr int TIP_LOOT_CODE = 17;  // the tip in the cell's loot record
    static constexpr float BEG_GLOW = 0.001f;
    static constexpr float TIPPED_GLOW = 2.5f;
    static constexpr float BEG_PITCH = 0.8f;
    static constexpr float BEG_VOLUME = 0.1f;

    // Template-set values.
    struct Setup {
        Template physCoin;  // a coin that falls into the jar
        Ref<GameObject> coinSpawn;
        Ref<GameObject> jarModel;        // tagged "Interact" while it takes a tip
        Ref<MeshRenderer> jarRenderer;   // its glass glows
        float glowShown = 1.0f;          // the share of the glow its emission shows
        Ref<Animator> jingleAnimator;    // trigger "JingleOnce"
        Ref<AudioSource> mainAudioSource;
        Clip slideSound, tippedJingleSound;
    };

    TipjarBehavior() = default;
    explicit TipjarBehavior(Setup setup) : _setup(std::move(setup)) {}

    void Interact() override;
    void MouseOverStart() override {}
    void MouseOverEnd() override {}
    void SetMerchant(MerchantBehavior* merchant);
    void SetSkipped() { _skipped = true; }

    bool Tipped() const { return _tipped; }
    bool Skipped() const { return _skipped; }
    int Jingles() const { return _jingles; }
    // Where a click on it lands.
    Vec3 ClickPoint() const;

protected:
    void Start() override;

private:
    Routine BegRoutine();
    void Jingle(float pitch, float volume);
    void Glow(float strength);

    Setup _setup;
    Ref<MerchantBehavior> _merchant;
    bool _tipped = false;
    bool _skipped = false;
    int _jingles = 0;
};

}  // namespace lex
