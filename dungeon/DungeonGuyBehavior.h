#pragma once
// The lurker: a pair of eyes that may hide in the dark behind an event
// (never a shop's: the merchant is there). Half the time it is not there at
// all; when it is, it waits a while unseen, then shows and blinks now and
// then, bobbing a little.
#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/SpriteRenderer.h"

namespace lex {

class TurnEventHandler;

class DungeonGuyBehavior : public Component {
public:
    static constexpr float STAY_CHANCE = 0.5f;  // a draw above it sends the lurker away
    static constexpr float MIN_SPAWN_TIME = 10.0f, MAX_SPAWN_TIME = 180.0f;
    static constexpr float BLINK_TIME = 0.67f;
    static constexpr float MIN_BLINK_PAUSE = 2.0f, MAX_BLINK_PAUSE = 8.0f;
    static constexpr float SHIFT_X = 2.0f, SHIFT_Y = 1.0f;  // how far it may stray from its place, either way

    // Template-set values.
    struct Setup {
        Ref<Animator> blinkAnimation;  // bool "BlinkOnce"
        Ref<SpriteRenderer> spriteRenderer;
        float hoverAmplitude = 0.05f;
        float shiftScale = 1.0f;  // the stray's reach in the template's units
    };

    DungeonGuyBehavior() = default;
    explicit DungeonGuyBehavior(Setup setup) : _setup(std::move(setup)) {}

    float SpawnTime() const { return _spawnTime; }
    // Ends the wait now (a preview of the cell, a test); nothing when it has gone.
    void ShowNow();
    bool Shown() const;

protected:
    void Start() override;
    void Update() override;

private:
    Routine LurkRoutine();

    Setup _setup;
    float _spawnTime = 0.0f;
    Vec3 _startingPos{0.0f};
    bool _lurking = false;
};

}  // namespace lex
