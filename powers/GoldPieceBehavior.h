#pragma once
// One gold piece dropped onto the scale's pan: a physics body that rings
// once when it lands hard enough, freezes where it lies after a few seconds
// (its body is taken away, so a pile of them costs the physics nothing), and
// vanishes in a puff when the scale carries the round's gold off.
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
    static constexpr float FREEZE_TIME = 4.0f;             // the body goes after this long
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
};

}  // namespace lex
