#include "powers/GoldPieceBehavior.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"

namespace lex {

GoldPieceBehavior::GoldPieceBehavior(Setup setup)
    : _as(setup.as), _soundClips(std::move(setup.soundClips)), _poofFX(setup.poofFX), _rigidBody(setup.rigidBody) {}

void GoldPieceBehavior::Start() {
    _renderer = GetComponent<MeshRenderer>();
    if (!_rigidBody) _rigidBody = GetComponent<Rigidbody>();
    if (_rigidBody) StartRoutine(FreezeRoutine());
}

// A routine rather than a delayed destruction of the body: it goes with the
// piece when the piece is carried off sooner.
Routine GoldPieceBehavior::FreezeRoutine() {
    float still = 0.0f;
    for (float age = 0.0f; age < FREEZE_TIME && still < SETTLE_TIME; age += Time::DeltaTime()) {
        co_await NextFrame{};
        Rigidbody* body = _rigidBody.Get();
        if (!body) co_return;
        const bool resting = body->IsSleeping() || (glm::length(body->Velocity()) < SETTLE_SPEED &&
                                                     glm::length(body->AngularVelocity()) < SETTLE_SPIN);
        still = resting ? still + Time::DeltaTime() : 0.0f;
    }
    // Without its body the piece's colliders stay as a static shape: it freezes where it lies.
    if (_rigidBody) {
        _frozen = true;
        scene().Destroy(*_rigidBody.Get());
    }
}

void GoldPieceBehavior::OnCollisionEnter(const Collision& collision) {
    if (_disableSound || collision.relativeSpeed <= RELATIVE_VEL_THRESHOLD || _soundClips.empty()) return;
    _disableSound = true;
    const Clip& clip = _soundClips[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(_soundClips.size())))];
    if (_as && clip) _as->PlayOneShot(clip);
}

void GoldPieceBehavior::Poof() {
    if (_poofed) return;
    _poofed = true;
    if (_renderer) _renderer->visible = false;
    if (_poofFX) _poofFX->Play();
    scene().Destroy(gameObject(), POOF_TIME);
}

}  // namespace lex
