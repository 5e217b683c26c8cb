#include "powers/GoldPieceBehavior.h"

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
    co_await WaitSeconds{FREEZE_TIME};
    // Without its body the piece's colliders stay as a static shape: it freezes where it lies.
    if (_rigidBody) scene().Destroy(*_rigidBody.Get());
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
