/*
 * Decides once, at start, whether the lurker stays. If it does, Update bobs the object while a
 * routine waits out _spawnTime, shows the sprite and then keeps blinking. For one that leaves,
 * _lurking stays false, which keeps Update idle and Shown false.
 */
#include "dungeon/DungeonGuyBehavior.h"

#include "dungeon/TurnEventHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>

namespace lex {

// At Start, not Awake: the cell tells its chunk the event only after building it.
void DungeonGuyBehavior::Start() {
    const TurnEventHandler* handler = GetComponentInParent<TurnEventHandler>();
    const bool inShop = handler && handler->GetEventName() == TurnEventName::Shop;
    if (FxRandom::Value() > STAY_CHANCE || inShop) {
        scene().Destroy(gameObject());
        return;
    }
    const float s = _setup.shiftScale;
    transform().SetLocalPosition(transform().LocalPosition() +
                                 Vec3(FxRandom::Range(-SHIFT_X, SHIFT_X) * s, FxRandom::Range(-SHIFT_Y, SHIFT_Y) * s, 0.0f));
    // Taken after the shift, so the bobbing centres on the shifted place.
    _startingPos = transform().LocalPosition();
    if (SpriteRenderer* eyes = _setup.spriteRenderer.Get()) eyes->visible = false;
    _spawnTime = FxRandom::Range(MIN_SPAWN_TIME, MAX_SPAWN_TIME);
    _lurking = true;
    StartRoutine(LurkRoutine());
}

void DungeonGuyBehavior::Update() {
    if (!_lurking) return;
    Vec3 p = transform().LocalPosition();
    // Measured from the starting height rather than added to the current one, so the bob cannot
    // drift: at amplitude 0.05 it stays within 0.05 either way.
    p.y = _startingPos.y + _setup.hoverAmplitude * std::sin(Time::Now());
    transform().SetLocalPosition(p);
}

void DungeonGuyBehavior::ShowNow() { _spawnTime = 0.0f; }

Routine DungeonGuyBehavior::LurkRoutine() {
    // _spawnTime is read at every check, so ShowNow can end a wait already running by setting it
    // to 0.
    WaitUntil shown{[this, start = Time::Now()] { return Time::Now() - start >= _spawnTime; }};
    co_await shown;
    if (SpriteRenderer* eyes = _setup.spriteRenderer.Get()) eyes->visible = true;
    for (;;) {
        if (Animator* blink = _setup.blinkAnimation.Get()) blink->SetBool("BlinkOnce", true);
        co_await WaitSeconds{BLINK_TIME};
        if (Animator* blink = _setup.blinkAnimation.Get()) blink->SetBool("BlinkOnce", false);
        // With the blink itself, one round lasts between 2.67 and 8.67 seconds.
        co_await WaitSeconds{FxRandom::Range(MIN_BLINK_PAUSE, MAX_BLINK_PAUSE)};
    }
}

bool DungeonGuyBehavior::Shown() const {
    const SpriteRenderer* eyes = _setup.spriteRenderer.Get();
    return _lurking && eyes && eyes->visible;
}

}  // namespace lex
