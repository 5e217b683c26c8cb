/*
 * Passes clicks and hover on a padlock to the chest given through SetChest, and plays the lock's
 * opening and vanishing. UnlockAnimation creates the key and hands it to UnlockRoutine, which
 * moves it over several frames. LockKeyPoof hides that same key through _key, so it belongs after
 * UnlockAnimation.
 */
#include "dungeon/PadlockBehavior.h"

#include "dungeon/ChestBehavior.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace lex {

namespace {

// Smoothstep: slow at both ends, clamped to 0..1. For t = 0.25 it gives 0.0625 * 2.5 = 0.156.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void PadlockBehavior::Interact() {
    if (!IsAlreadyUnlocked) TryUnlock();
}

void PadlockBehavior::MouseOverStart() {
    if (_myChest && !IsAlreadyUnlocked) _myChest->MouseOverStart();
}

void PadlockBehavior::MouseOverEnd() {
    // Unlike MouseOverStart this ignores IsAlreadyUnlocked, so a hover begun before the unlocking
    // can still be ended.
    if (_myChest) _myChest->MouseOverEnd();
}

void PadlockBehavior::TryUnlock() {
    if (_myChest) _myChest->Interact();
}

void PadlockBehavior::UnlockAnimation() {
    GameObject* spawn = _setup.keySpawnPoint.Get();
    if (!_setup.keyTemplate || !spawn) {
        Log::Warning("The padlock '{}' has no key to turn", gameObject().Name());
        return;
    }
    _key = &scene().Instantiate(_setup.keyTemplate, &spawn->transform());
    StartRoutine(UnlockRoutine());
}

Routine PadlockBehavior::UnlockRoutine() {
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.insertSound) source->PlayOneShot(_setup.insertSound);
    for (float t = 0.0f; t < INSERT_TIME; t += Time::DeltaTime()) {
        // From a hand's breadth out into the keyhole.
        if (GameObject* key = _key.Get()) key->transform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.5f * (1.0f - Ease(t / INSERT_TIME))));
        co_await NextFrame{};
    }
    // The loop ends before drawing t = INSERT_TIME, so the exact end position is set here.
    if (GameObject* key = _key.Get()) key->transform().SetLocalPosition(Vec3(0.0f));
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.turnSound) source->PlayOneShot(_setup.turnSound);
    for (float t = 0.0f; t < TURN_TIME; t += Time::DeltaTime()) {
        if (GameObject* key = _key.Get()) key->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -90.0f * Ease(t / TURN_TIME)));
        co_await NextFrame{};
    }
    if (GameObject* key = _key.Get()) key->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -90.0f));
    if (GameObject* shackle = _setup.shackle.Get()) {
        const Vec3 rest = shackle->transform().LocalPosition();
        shackle->transform().SetLocalPosition(rest + Vec3(0.0f, SHACKLE_RISE, 0.0f));
    }
}

void PadlockBehavior::LockKeyPoof() {
    if (ParticleEffect* poof = _setup.poofFX.Get()) poof->Play();
    for (const Ref<MeshRenderer>& renderer : _setup.padLockRenderers) {
        if (MeshRenderer* r = renderer.Get()) r->visible = false;
    }
    // The object lives on for DESTROY_DELAY, so the key has to be hidden now rather than left to
    // Destroy.
    if (GameObject* key = _key.Get()) key->SetActive(false);
    scene().Destroy(gameObject(), DESTROY_DELAY);
}

}  // namespace lex
