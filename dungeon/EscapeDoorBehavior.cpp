/*
 * Runs the door on two flags: _doorBusy refuses clicks while a sequence plays, and _doorAjar
 * decides whether an accepted click unlocks the door or starts the finale. Interact raises the
 * busy flag and starts one of two routines, which pace sound, animation and dissolve by waiting
 * between steps. The unlock ends by setting ajar and clearing busy; the finale leaves busy set, so
 * no click is accepted after it. Scene objects are fetched through their Ref where they are used,
 * and a missing one usually costs only its own effect.
 */
#include "dungeon/EscapeDoorBehavior.h"

#include "dungeon/DungeonDirector.h"
#include "dungeon/TurnEventHandler.h"
#include "dungeon/TurnEventName.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "powers/LootManager.h"

namespace lex {

EscapeDoorBehavior::EscapeDoorBehavior(Setup setup) : IgnoreKeyCount(setup.ignoreKeyCount), _setup(std::move(setup)) {}

void EscapeDoorBehavior::Interact() {
    if (_doorBusy) {
        Log::Info("Door is very busy!");
        return;
    }
    const LootManager* loot = LootManager::Instance();
    // IgnoreKeyCount stands outside the null check, so such a door opens even with no loot
    // manager.
    if ((loot && loot->EscapeKeyCount >= KEYS) || IgnoreKeyCount) {
        // Raised before either routine starts, so a second click during the sequence stops at the
        // check above.
        _doorBusy = true;
        if (!_doorAjar) {
            UnlockDoorMakeAjar();
        } else {
            // UnlockRoutine marks the arrow itself; the finale's routine does not, so it is done
            // here and stays marked.
            SetBusyArrow(true);
            OpenDoorFullyGameOver();
        }
        return;
    }
    Trigger(TRY_LOCKED);
    PlayOnMain(_setup.lockedSound);
    Log::Info("You didn't get all the keys");
}

void EscapeDoorBehavior::Trigger(const char* name) {
    if (Animator* hinge = _setup.hingeAnimator.Get()) hinge->SetTrigger(name);
}

void EscapeDoorBehavior::PlayOnMain(const Clip& clip) {
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void EscapeDoorBehavior::SetBusyArrow(bool busy) {
    if (_myEventHandler) _myEventHandler->SetBusy(busy);
}

void EscapeDoorBehavior::UnlockDoorMakeAjar() {
    // The keys stay the player's: an unlocked door left behind hands them back.
    if (LootManager* loot = LootManager::Instance()) loot->PoofEscapeKeys();
    StartRoutine(UnlockRoutine());
}

void EscapeDoorBehavior::SetDissolve(float amount) {
    _dissolveAmount = amount;
    if (ParticleEffect* fx = _setup.dissolveParticleFX.Get()) fx->SetFloat(DISSOLVE_PERIOD, amount);
    for (const Ref<MeshRenderer>& renderer : _setup.bigLockRenderers) {
        if (MeshRenderer* r = renderer.Get()) r->material.SetFloat(DISSOLVE_AMOUNT, amount);
    }
    for (const std::vector<Ref<MeshRenderer>>& key : _EKRenderers) {
        for (const Ref<MeshRenderer>& renderer : key) {
            if (MeshRenderer* r = renderer.Get()) r->material.SetFloat(DISSOLVE_AMOUNT, amount);
        }
    }
}

// Lasts about 7.35 s: 0.75 for the three keys, 3.25 for their turning, 0.25 before the dissolve,
// 2.5 for it, 0.1 after it and 0.5 for the swing. It clears _doorBusy at the end but relies on
// Interact to have set it.
Routine EscapeDoorBehavior::UnlockRoutine() {
    SetBusyArrow(true);
    for (std::size_t i = 0; i < KEYS; ++i) {
        GameObject* spawn = _setup.keySpawns[i].Get();
        if (_setup.keyTemplates[i] && spawn) {
            GameObject& key = scene().Instantiate(_setup.keyTemplates[i], &spawn->transform());
            _keys[i] = &key;
            _EKRenderers[i].clear();
            for (MeshRenderer* r : key.GetComponentsInChildren<MeshRenderer>(true)) _EKRenderers[i].emplace_back(r);
        } else {
            Log::Warning("The escape door '{}' has no key {} to show in its lock", gameObject().Name(), i);
        }
        // The gap is waited even when a key is missing, so the timeline keeps its length.
        co_await WaitSeconds{KEY_GAP};
    }
    co_await WaitSeconds{KEYS_TURN_WAIT};

    PlayOnMain(_setup.dissolveSound);
    if (ParticleEffect* fx = _setup.dissolveParticleFX.Get()) fx->Play();
    co_await WaitSeconds{DISSOLVE_DELAY};
    for (float t = 0.0f; t < DISSOLVE_TIME; t += Time::DeltaTime()) {
        SetDissolve(DISSOLVE_RATE * t);
        co_await NextFrame{};
    }
    SetDissolve(DISSOLVE_RATE * DISSOLVE_TIME);  // wholly gone, whatever the last frame's step
    co_await WaitSeconds{DISSOLVED_WAIT};

    if (GameObject* lock = _setup.bigLock.Get()) scene().Destroy(*lock);
    _setup.bigLock = {};
    Trigger(OPEN_TO_AJAR);
    PlayOnMain(_setup.ajarSound);
    UnmuffleLoop();
    co_await WaitSeconds{AJAR_WAIT};

    // Only now, after the swing, does the door count as ajar: the next accepted click starts the
    // finale, and SkipEscapeDoor gives the keys back.
    _doorAjar = true;
    _doorBusy = false;
    SetBusyArrow(false);
}

void EscapeDoorBehavior::UnmuffleLoop() {
    AudioSource* loop = _setup.loopingAudioSource.Get();
    if (!loop || !_setup.unmuffledLoop) return;
    // The same ambience, now heard through the gap: it goes on where the muffled one was.
    const float at = loop->PlaybackTime();
    loop->PlayLooped(_setup.unmuffledLoop);
    loop->Core().SetTime(at);
    // The sources are heard either from their place or all round; the half
    // blend comes out as a place whose full volume reaches the whole cell.
    loop->spatial = true;
    // With a blend of 0.5 the first distance is 12 / 0.5 = 24. A blend of 1 would divide by zero,
    // so it must stay below 1.
    loop->Core().SetDistances(12.0f / (1.0f - UNMUFFLED_SPATIAL_BLEND), 80.0f);
}

void EscapeDoorBehavior::OpenDoorFullyGameOver() { StartRoutine(FinalCutsceneRoutine()); }

Routine EscapeDoorBehavior::FinalCutsceneRoutine() {
    DungeonDirector* director = DungeonDirector::Of(*this);
    Trigger(OPEN_FULLY);
    PlayOnMain(_setup.fullOpenSound);
    if (director) director->HideUIFinale();
    // Runs alongside this routine; its one-second fade is over before the two-second wait below
    // ends.
    StartRoutine(FadeAngelSound());
    if (AudioSource* angel = _setup.angelAudioSource.Get(); angel && _setup.angelSound) angel->PlayOneShot(_setup.angelSound);
    co_await WaitSeconds{FULL_OPEN_WAIT};

    AimCameraPoint();
    // Fetched again because the director found before the wait may be gone by now.
    director = DungeonDirector::Of(*this);
    if (!director) {
        Log::Warning("No run to end behind the escape door '{}'", gameObject().Name());
        co_return;
    }
    director->SetVictoryProperty(VictoryProperty::LevelStatus, SavedRun::LEVEL_ALL_FOUND);
    director->SetVictoryProperty(VictoryProperty::EventType, EventValue(TurnEventName::Escape));
    director->GrantReward("Emerald");
    director->GrantReward("Amber");  // the director grants it only in HardCore runs
    if (_isSapphireDoor) director->GrantReward("Sapphire");
    if (GameObject* point = _setup.cameraMoveToPoint.Get()) {
        director->MoveCameraToFinale(*point);
    } else {
        Log::Warning("The escape door '{}' has no point for the camera; it flies to the door", gameObject().Name());
        director->MoveCameraToFinale(gameObject());
    }
}

// With the camera 8 units from the doorway, the goal lies 8 * 1.25 = 10 units from the camera, 2
// beyond the doorway. The point itself is moved, so a second call would take the moved point for
// the doorway and aim further on.
void EscapeDoorBehavior::AimCameraPoint() {
    GameObject* point = _setup.cameraMoveToPoint.Get();
    const Camera* camera = Camera::Main();
    if (!point || !camera) return;
    // Where the camera is decides the way in: straight at the doorway's middle
    // (the point as the template sets it), looking along that way, and far
    // enough on that the flight's spring brings the camera to the doorway.
    const Vec3 from = camera->transform().Position();
    const Vec3 doorway = point->transform().Position();
    const Vec3 way = doorway - from;
    if (glm::length(way) < 1e-3f) return;
    const Vec3 goal = from + way * FLIGHT_REACH;
    point->transform().SetPosition(goal);
    point->transform().LookAt(goal + way);
}

// Works on the looping source alone. Both the finale and SkipEscapeDoor start it; _loopFading is
// never cleared, so the fade runs once and later calls end at once.
Routine EscapeDoorBehavior::FadeAngelSound() {
    if (_loopFading) co_return;
    _loopFading = true;
    for (float t = 0.0f; t < LOOP_FADE_TIME; t += Time::DeltaTime()) {
        if (AudioSource* loop = _setup.loopingAudioSource.Get()) loop->volume = 1.0f - t / LOOP_FADE_TIME;
        co_await NextFrame{};
    }
    if (AudioSource* loop = _setup.loopingAudioSource.Get()) {
        loop->volume = 0.0f;
        loop->Stop();
    }
}

void EscapeDoorBehavior::SkipEscapeDoor() {
    if (_doorAjar) {
        if (LootManager* loot = LootManager::Instance()) {
            loot->ReturnEscapeKeys();
        } else {
            Log::Warning("No loot manager to give back the escape keys of '{}'", gameObject().Name());
        }
    }
    StartRoutine(FadeAngelSound());
}

void EscapeDoorBehavior::SetSapphireDoor() {
    _isSapphireDoor = true;
    // Capped by the list's length, so a door with one renderer or none is not read past its end.
    const std::size_t glowing = std::min<std::size_t>(2, _setup.backgroundRenderers.size());
    for (std::size_t i = 0; i < glowing; ++i) {
        if (MeshRenderer* r = _setup.backgroundRenderers[i].Get()) r->material.SetColor("_EmissionColor", SapphireGlow());
    }
    if (Light* light = _setup.glowLight.Get()) light->color = Color(0.3f, 0.55f, 1.0f, 1.0f);
}

// The range is tested before the cast, so -1 gives null instead of a huge index. A slot whose key
// is not built yet gives null too.
GameObject* EscapeDoorBehavior::KeyInLock(int slot) const {
    return slot >= 0 && slot < KEYS ? _keys[static_cast<std::size_t>(slot)].Get() : nullptr;
}

// Takes the first clickable that still exists: its collider's centre in world space or, without a
// collider, its own position. With none left, the door's position serves.
Vec3 EscapeDoorBehavior::ClickPoint() const {
    for (const Ref<GameObject>& part : _setup.clickables) {
        const GameObject* o = part.Get();
        if (!o) continue;
        if (const auto* box = o->GetComponent<Collider>()) return o->transform().TransformPoint(box->Center());
        return o->transform().Position();
    }
    return transform().Position();
}

}  // namespace lex
