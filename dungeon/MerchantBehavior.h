#pragma once
// The shop's floating merchant: a picture that hovers over the counter,
// blinks now and then (sometimes twice quickly), and shows its mood through
// its animator's "State": 1 angry (left without a purchase), 2 patronized
// (the first purchase), 3 tipped. It speaks through a queue of clips, each
// at most once in the queue, one after another; a short purse draws one of
// its complaints. It counts the purchases and tips made in its shop: the
// fifth unlocks an achievement.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteRenderer.h"

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace lex {

class MerchantBehavior : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int BLINK_FRAMES = 5;   // 0 eyes open .. 4 shut
    static constexpr int MOODS = 3;          // the pictures' sets: calm, angry, pleased
    static constexpr int ANGRY = 1, PATRONIZED = 2, TIPPED = 3;
    static constexpr int EQUITY_PURCHASES = 5;  // purchases and tips in one shop for the achievement
    static constexpr float SOUND_GAP = 0.3f;    // after each clip of the queue
    static constexpr float QUICK_BLINK_AFTER = 0.1f;

    // Template-set values.
    struct Setup {
        Ref<SpriteRenderer> renderer;
        // The picture by mood (calm, angry, pleased) and blink frame.
        std::array<std::array<ImagePtr, BLINK_FRAMES>, MOODS> frames;
        float animTime = 0.04f;
        float maxWaitTime = 9.0f;
        Ref<Animator> flipAnimator;  // int "State"
        float hoverAmplitude = 0.1f;
        Ref<AudioSource> mainAudioSource;
        Clip angrySound, patronizedSound, tippedSound;
        std::vector<Clip> insufficientFundsSounds;
    };

    MerchantBehavior() = default;
    explicit MerchantBehavior(Setup setup) : _setup(std::move(setup)) {}

    void MakePurchaseForAchievement();
    void UpdateAnimationState(int stateIndex);
    void InsufficientFunds();

    // Read-outs for the scene and the tests.
    int State() const { return _state; }
    int AnimIndex() const { return _animIndex; }
    int PurchasesMade() const { return _purchasesMade; }
    const std::deque<Clip>& PendingSounds() const { return _pendingSounds; }
    bool AudioRoutineActive() const { return _audioRoutineActive; }

protected:
    void Start() override;
    void Update() override;

private:
    void QueueSound(const Clip& clip);
    Routine SoundRoutine();
    Routine BlinkRoutine();
    void ShowFrame(int index);

    Setup _setup;
    float _waitTime = 0.0f;
    Vec3 _startingPos{0.0f};
    bool _audioRoutineActive = false;
    std::deque<Clip> _pendingSounds;
    int _purchasesMade = 0;
    int _state = 0;
    int _animIndex = 0;
};

}  // namespace lex
