/*
 * Stages the opening scene. IntroSetup hides the buttons and lifts the lantern, the scale and the
 * play field above the resting places noted in Awake; separate routines then bring each one down,
 * the lantern and the scale through the same fall and shake. Another routine swaps the game camera
 * for a second one that pulls back while the exposure flares and pulses, then gives the view and
 * part of the interface back. The stages do not start one another, so IntroSetup has to come
 * before the falls.
 */
#include "presentation/CinematicController.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "presentation/CameraController.h"
#include "presentation/DeskGauge.h"
#include "presentation/MobileUI.h"

#include <cmath>

namespace lex {

CinematicController::CinematicController(Setup setup) : _setup(std::move(setup)) {}

// Has to run before IntroSetup lifts the pieces, or the lifted heights would be taken for the
// resting places.
void CinematicController::Awake() {
    // Resting places in the desk's own frame: the desk may have moved on by the time they fall.
    if (_setup.lanternObject) _lanternDefPos = _setup.lanternObject->transform().LocalPosition();
    if (_setup.scaleObject) _scaleDefPos = _setup.scaleObject->transform().LocalPosition();
    if (_setup.playFieldObject) _playfieldDefPos = _setup.playFieldObject->transform().LocalPosition();
}

void CinematicController::Start() {
    if (_setup.ppVolume) _colorAdjustments = &_setup.ppVolume->post;
}

void CinematicController::SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void CinematicController::IntroSetup() {
    for (const auto* ui : {&_setup.quitButton, &_setup.dictionaryButton, &_setup.lootButton, &_setup.tutorialButton,
                           &_setup.topLeftUI}) {
        SetShown(*ui, false);
    }
    if (_setup.lantern) _setup.lantern->PlaySound("Intro");
    const Vec3 up(0.0f, c_vertical, 0.0f);
    for (const Ref<GameObject>* piece : {&_setup.lanternObject, &_setup.scaleObject}) {
        if (*piece) (*piece)->transform().SetLocalPosition((*piece)->transform().LocalPosition() + up);
    }
    if (_setup.playFieldObject) {
        Transform& field = _setup.playFieldObject->transform();
        field.SetLocalPosition(field.LocalPosition() + up);
    }
}

Routine CinematicController::CameraFOVRoutine() {
    for (float t = 0.0f; t < FOV_TIME; t += Time::DeltaTime()) {
        if (_setup.gameCamera) _setup.gameCamera->fieldOfView = Math::Lerp(FOV_START, FOV_END, t / FOV_TIME);
        co_await NextFrame{};
    }
}

// The three pieces meet at 1, so the exposure does not jump: it falls from 10 at t = 0 to 1 at
// 0.5, pulses, is back at 1 at 4.5 and would reach 10 at t = 5. At 4.5, for instance, the sine's
// argument is 22.5 pi, whose sine is 1.
float CinematicController::PremonitionExposure(float t) {
    if (t < 0.5f) return (6.0f * t - 3.0f) * (6.0f * t - 3.0f) + 1.0f;
    // Five pulses between 0 and 1 every two seconds.
    if (t < 4.5f) return 0.5f * std::sin(15.707964f * t) + 0.5f;
    return (6.0f * t - 27.0f) * (6.0f * t - 27.0f) + 1.0f;
}

Routine CinematicController::PremonitionSequence() {
    // Covers a sequence begun before Start has set the pointer.
    if (!_colorAdjustments && _setup.ppVolume) _colorAdjustments = &_setup.ppVolume->post;
    if (_setup.premonitionCamera) _setup.premonitionCamera->gameObject().SetActive(true);
    if (_setup.gameCamera) _setup.gameCamera->SetEnabled(false);
    const Vec3 from = _setup.premonitionCamera ? _setup.premonitionCamera->transform().LocalPosition() : Vec3(0.0f);
    const Vec3 to = from - Vec3(0.0f, 0.0f, PREMONITION_PULL_BACK);
    for (float t = 0.0f; t < PREMONITION_TIME; t += Time::DeltaTime()) {
        if (_setup.premonitionCamera) _setup.premonitionCamera->transform().SetLocalPosition(Math::Lerp(from, to, t / PREMONITION_TIME));
        // The pointer leads into the volume's own data, so the volume is checked with it on each
        // frame.
        if (_colorAdjustments && _setup.ppVolume) _colorAdjustments->postExposure = PremonitionExposure(t);
        co_await NextFrame{};
    }
    if (_setup.premonitionCamera) _setup.premonitionCamera->gameObject().SetActive(false);
    if (_setup.gameCamera) _setup.gameCamera->SetEnabled(true);
    // The loot and tutorial buttons that IntroSetup hid are not shown again here.
    SetShown(_setup.quitButton, true);
    SetShown(_setup.dictionaryButton, true);
    SetShown(_setup.topLeftUI, true);
    if (_setup.lootPanel) _setup.lootPanel->FlashGreen();
    // Puts the stored field of view on the game camera again, whatever value CameraFOVRoutine left
    // there.
    if (_setup.cameraController) _setup.cameraController->AdjustFOV();
}

Routine CinematicController::LanternIntro() {
    if (_setup.lantern) _setup.lantern->UpdateNeedlePosition(0.02f);
    co_await FallAndShake(false);
}

Routine CinematicController::ScaleIntro() {
    co_await FallAndShake(true);
    // FallAndShake sets the needle to 0.1 on landing; it goes back to 0 only after the shaking
    // ends.
    if (_setup.scale) _setup.scale->UpdateNeedlePosition(0.0f);
}

// Takes only a flag: g++ 12 can destroy the temporaries of a co_await's
// arguments twice, so the handles are read here rather than passed in.
Routine CinematicController::FallAndShake(bool isScale) {
    const Ref<GameObject> piece = isScale ? _setup.scaleObject : _setup.lanternObject;
    const Ref<ParticleEffect> landing = isScale ? _setup.scaleDropVFX : _setup.lanternDropVFX;
    const Vec3 rest = isScale ? _scaleDefPos : _lanternDefPos;
    if (!piece) co_return;
    // Falls at a steady speed and stops on its resting place, not below it.
    while (piece && piece->transform().LocalPosition().y - rest.y > REST_TOLERANCE) {
        Vec3 p = piece->transform().LocalPosition();
        // The clamp prevents an overshoot: at 0.05 above a rest of 0, a step of 0.2 would give
        // -0.15 but yields 0.
        p.y = std::max(rest.y, p.y - c_fallSpeed * Time::DeltaTime());
        piece->transform().SetLocalPosition(p);
        co_await NextFrame{};
    }
    if (!piece) co_return;
    if (landing) landing->Play();
    if (isScale) {
        if (_setup.scale) {
            _setup.scale->UpdateNeedlePosition(0.1f);
            _setup.scale->PlaySound("Drop");
        }
    } else if (_setup.lantern) {
        _setup.lantern->PlaySound("Drop");
    }
    // Every other frame the piece jumps off its place, less and less.
    bool away = false;
    for (float t = 0.0f; t < OBJECT_SHAKE_TIME && piece; t += Time::DeltaTime()) {
        Vec3 at = rest;
        if (away) {
            // The jolt fades linearly, to half strength at half time; its y is dropped so the
            // piece stays at its resting height.
            const Vec3 jolt = FxRandom::InsideUnitSphere() * SHAKE_STRENGTH * (1.0f - t / OBJECT_SHAKE_TIME);
            at += Vec3(jolt.x, 0.0f, jolt.z);
        }
        piece->transform().SetLocalPosition(at);
        away = !away;
        co_await NextFrame{};
    }
    // The last shaken frame may have left the piece off its place.
    if (piece) piece->transform().SetLocalPosition(rest);
}

Vec3 CinematicController::WorldPlace(const Ref<GameObject>& piece, const Vec3& local) {
    const Transform* parent = piece ? piece->transform().Parent() : nullptr;
    // With no parent the local position is already a world position.
    return parent ? parent->TransformPoint(local) : local;
}

Routine CinematicController::PlayFieldDrop() {
    if (!_setup.playFieldObject) co_return;
    Transform& field = _setup.playFieldObject->transform();
    // The handle is tested before the field reference is used, since the object may go between
    // frames. The loop ends once y is within REST_TOLERANCE, and the pfRefVel member carries the
    // speed from frame to frame.
    while (_setup.playFieldObject && std::fabs(field.LocalPosition().y - _playfieldDefPos.y) > REST_TOLERANCE) {
        field.SetLocalPosition(Math::SmoothDamp(field.LocalPosition(), _playfieldDefPos, pfRefVel,
                                                PLAY_FIELD_SMOOTH_TIME, Time::DeltaTime()));
        co_await NextFrame{};
    }
}

}  // namespace lex
