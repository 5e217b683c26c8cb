#pragma once
// One gold piece dropped onto the scale's pan: a physics body that rings
// once when it lands hard enough, freezes where it lies once it has come to
// rest, or after a few seconds at the latest (its body is taken away, so a
// pile of them costs the physics nothing but the shapes the falling pieces
// land on), and vanishes in a puff when the scale carries the round's gold off.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"

#include <memory>
#include <vector>

namespace lex {

class GoldPieceBehavior : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float RELATIVE_VEL_THRESHOLD = 5.0f;  // a softer touch makes no sound
    static constexpr float FREEZE_TIME = 4.0f;             // the body goes after this long at the latest
    // A piece this slow for SETTLE_TIME has come to rest and freezes then (a
    // bounce's top is slower for less than that). A late round's pile of 80
    // kept some 20 pieces moving at once, each touching tens of others, which
    // made the physics most of a long run's time; a frozen piece touches none
    // of the frozen.
    static constexpr float SETTLE_SPEED = 0.15f;  // metres a second
    static constexpr float SETTLE_SPIN = 1.5f;    // radians a second
    static constexpr float SETTLE_TIME = 0.15f;
    static constexpr float POOF_TIME = 0.5f;               // the puff plays, then the piece goes

    // Template-set values.
    struct Setup {
        Ref<AudioSource> as;
        std::vector<Clip> soundClips;  // the contact ring, one drawn at random
        Ref<ParticleEffect> poofFX;
        Ref<Rigidbody> rigidBody;
    };

    explicit GoldPieceBehavior(Setup setup);

    void Poof();

    bool RingPlayed() const { return _disableSound; }
    bool Poofed() const { return _poofed; }
    bool Frozen() const { return _frozen; }

protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine FreezeRoutine();

    Ref<AudioSource> _as;
    std::vector<Clip> _soundClips;
    Ref<ParticleEffect> _poofFX;
    Ref<MeshRenderer> _renderer;
    bool _disableSound = false;
    Ref<Rigidbody> _rigidBody;
    bool _poofed = false;
    bool _frozen = false;
};

}  // namespace lex
