/*
 * Runs one floating icon from its launch to its own destruction. SetSpriteGoFloat picks the
 * picture, fixes the base scale and starts two routines side by side, one that rises and finally
 * destroys the object and one that fades it. Update meanwhile sets scale and rotation from that
 * base scale, so SetSpriteGoFloat should be called once per icon: a second call would add a second
 * pair of routines.
 */
#include "powers/MobileFloatingLoot.h"

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SpriteRenderer.h"

#include <cmath>

namespace lex {

namespace {
// A smooth wander in [0, 1]: two slow waves, never repeating quickly.
float SmoothNoise(float t) { return 0.5f + 0.3f * std::sin(1.7f * t) + 0.2f * std::sin(3.1f * t + 1.3f); }
}  // namespace

void MobileFloatingLoot::Start() {
    // Gives each icon its own place in the wander, so icons that appear together do not breathe in
    // step.
    _randomTimeOffset = FxRandom::Range(0.0f, 10.0f);
    _randomSpeedOffset = FxRandom::Range(0.0f, 0.1f);
}

void MobileFloatingLoot::SetSpriteGoFloat(SpriteName reference, bool permaActivate) {
    _shown = reference;
    // The enum value is the index, so lootSprites must follow the order of SpriteName.
    if (SpriteRenderer* icon = _setup.spriteRenderer.Get()) icon->sprite = _setup.lootSprites[static_cast<std::size_t>(reference)];
    if (permaActivate) {
        if (GameObject* plus = _setup.plusSign.Get()) plus->SetActive(false);
        transform().SetLocalScale(transform().LocalScale() * 0.5f);
    }
    // Taken after the halving, because Update rebuilds the scale from this value every frame and
    // would undo a later change.
    _defaultScale = transform().LocalScale();
    StartRoutine(RiseRoutine());
    StartRoutine(FadeRoutine());
}

void MobileFloatingLoot::Update() {
    _age += Time::DeltaTime();
    const float n = SmoothNoise(_age + _randomTimeOffset);
    // Noise from 0 to 1 becomes a factor from 0.6 to 1.4, with 0.5 giving the base size.
    transform().SetLocalScale(_defaultScale * (1.0f + (n - 0.5f) * 2.0f * SCALE_DEVIATION));
    // Seen flat on, whatever way the camera looks.
    if (const Camera* camera = Camera::Main()) transform().SetRotation(camera->transform().Rotation());
}

Routine MobileFloatingLoot::RiseRoutine() {
    for (float t = 0.0f; t < RISE_TIME; t += Time::DeltaTime()) {
        transform().SetPosition(transform().Position() + Vec3(0.0f, (VERTICAL_SPEED + _randomSpeedOffset) * Time::DeltaTime(), 0.0f));
        co_await NextFrame{};
    }
    // The fade also ends at 1.2 + 0.3 = 1.5 seconds; this extra frame leaves room for its last
    // step.
    co_await NextFrame{};
    scene().Destroy(gameObject());
}

Routine MobileFloatingLoot::FadeRoutine() {
    co_await WaitSeconds{FADE_DELAY};
    for (float t = 0.0f; t < FADE_TIME; t += Time::DeltaTime()) {
        SetAlpha(1.0f - t / FADE_TIME);
        co_await NextFrame{};
    }
    // The loop ends before alpha reaches zero, so it is set here.
    SetAlpha(0.0f);
}

void MobileFloatingLoot::SetAlpha(float alpha) {
    if (SpriteRenderer* icon = _setup.spriteRenderer.Get()) icon->color.a = alpha;
    if (GameObject* plus = _setup.plusSign.Get(); plus && plus->ActiveSelf()) {
        if (SpriteRenderer* sign = _setup.plusSpriteRenderer.Get()) sign->color.a = alpha;
    }
}

}  // namespace lex
