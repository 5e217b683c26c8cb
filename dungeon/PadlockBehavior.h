#pragma once
// The padlock on a locked chest. A click on it is a click on its chest
// until it has been opened. Opening, a key appears in front of the lock,
// slides in and turns, the shackle springs; then the lock and key vanish in
// a puff and the padlock is gone a moment later.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "presentation/Interactable.h"

#include <memory>
#include <vector>

namespace lex {

class ChestBehavior;

class PadlockBehavior : public Interactable {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float INSERT_TIME = 0.6f;   // the key slides into the lock
    static constexpr float TURN_TIME = 0.5f;     // and turns a quarter
    static constexpr float SHACKLE_RISE = 0.18f; // how far the shackle springs, in the lock's units
    static constexpr float DESTROY_DELAY = 1.5f; // after the puff

    // Template-set values.
    struct Setup {
        Template keyTemplate;
        Ref<GameObject> keySpawnPoint;  // in front of the keyhole; the key slides along its -Z
        Ref<GameObject> shackle;
        std::vector<Ref<MeshRenderer>> padLockRenderers;
        Ref<ParticleEffect> poofFX;
        Ref<AudioSource> mainAudioSource;
        Clip insertSound, turnSound;
    };

    PadlockBehavior() = default;
    explicit PadlockBehavior(Setup setup) : _setup(std::move(setup)) {}

    bool IsAlreadyUnlocked = false;

    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;
    // Forwards to the chest whatever the lock's state.
    void TryUnlock();
    void SetChest(ChestBehavior* chest) { _myChest = chest; }
    // The key appears at its place and turns in the lock.
    void UnlockAnimation();
    // The lock and key vanish in a puff; the padlock goes DESTROY_DELAY later.
    void LockKeyPoof();

    GameObject* Key() const { return _key.Get(); }

private:
    Routine UnlockRoutine();

    Setup _setup;
    ChestBehavior* _myChest = nullptr;  // the chest owns its padlock, so it outlives it
    Ref<GameObject> _key;
};

}  // namespace lex
