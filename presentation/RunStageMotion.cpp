/*
 * Moves the camera stand, the guess row's holder, the tray and the tile holder a step at a time by
 * damped springs. The pose setters only change flags; UpdatePose reads them each frame and steers
 * towards the pose they select, with velocities kept in members so a change midway stays smooth.
 * The slide and the flight are routines that step once a frame and look their objects up afresh.
 * TakeRestingPlaces must run before the first slide, since slide goals are offsets from the places
 * it records.
 */
#include "presentation/RunStageMotion.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {
// A damped spring's last steps are tiny, so a tray this near its goal counts as arrived.
constexpr float TRAY_REST_TOLERANCE = 0.001f;
constexpr float FINALE_MOVE_SMOOTH = 5.0f;
constexpr float FINALE_TURN_SMOOTH = 1.0f;

Vec3 SmoothDampAngles(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt) {
    return Vec3(Math::SmoothDampAngle(current.x, target.x, velocity.x, smoothTime, dt),
                Math::SmoothDampAngle(current.y, target.y, velocity.y, smoothTime, dt),
                Math::SmoothDampAngle(current.z, target.z, velocity.z, smoothTime, dt));
}
}  // namespace

void RunStageMotion::TakeRestingPlaces() {
    if (_setup.runeLootContainer) _runeLootDefaultPos = _setup.runeLootContainer->transform().LocalPosition();
    if (_setup.tileContainer) _tileContainerDefaultPos = _setup.tileContainer->transform().LocalPosition();
}

void RunStageMotion::SetEventCamera(bool on, bool mirrored) {
    _isEventCamera = on;
    // Left alone when the event ends, so the side of the last event can still be read.
    if (on) _eventMirrored = mirrored;
    // Cleared both ways, so an event ends in the play pose and not in an earlier close-up.
    _zoomCamera = false;
}

Vec3 RunStageMotion::EventPos() const {
    const Vec3& p = _setup.camEventPos;
    return _eventMirrored ? Vec3(-p.x, p.y, p.z) : p;
}

Vec3 RunStageMotion::EventRot() const {
    const Vec3& r = _setup.camEventRot;
    // A mirror across x = 0 reverses turns about y and z but keeps the tilt about x.
    return _eventMirrored ? Vec3(r.x, -r.y, -r.z) : r;
}

void RunStageMotion::ToggleZoom() {
    if (!_isEventCamera) _zoomCamera = !_zoomCamera;
}

void RunStageMotion::ZoomIn() {
    if (!_isEventCamera) _zoomCamera = true;
}

void RunStageMotion::ZoomOut() {
    if (!_isEventCamera) _zoomCamera = false;
}

void RunStageMotion::UpdatePose(float dt) {
    const bool zoom = !_isEventCamera && _zoomCamera;
    if (GameObject* stand = _setup.cameraStand.Get()) {
        const Vec3 pos = _isEventCamera ? EventPos() : zoom ? _setup.camZoomPos : _setup.camOriginPos;
        const Vec3 rot = _isEventCamera ? EventRot() : zoom ? _setup.camZoomRot : _setup.camOriginRot;
        Transform& t = stand->transform();
        t.SetLocalPosition(Math::SmoothDamp(t.LocalPosition(), pos, _camPosVel, CAM_MOVE_SPEED, dt));
        t.SetLocalEulerAngles(SmoothDampAngles(t.LocalEulerAngles(), rot, _camRotVel, CAM_MOVE_SPEED, dt));
    }
    // During an event the row's holder stays where it is; its spring resumes afterwards.
    if (_isEventCamera) return;
    if (GameObject* holder = _setup.inputFieldObject.Get()) {
        if (RectTransform* rect = holder->GetComponent<RectTransform>()) {
            const Vec3& goal = zoom ? _inputFieldZoomPos : _inputFieldDefPos;
            rect->anchoredPosition =
                Math::SmoothDamp(rect->anchoredPosition, Vec2(goal.x, -goal.y), _inputFieldVel, CAM_MOVE_SPEED, dt);
        }
    }
}

void RunStageMotion::SetInputFieldPositionParams(float lerper) {
    const float p = Math::Clamp01(lerper);
    // The range runs from 215..260 at 0 to 260..330 at 1. The row takes it up only when
    // SetInputFieldMotionParms runs next.
    _inputFieldLowPos = 215.0f + 45.0f * p;
    _inputFieldHighPos = 260.0f + 70.0f * p;
}

void RunStageMotion::SetInputFieldMotionParms(float lerpedRatio) {
    // With the range 215..260, a ratio of 0.5 puts the row at 237.5.
    _inputFieldDefPos =
        Vec3(0.0f, _inputFieldLowPos + Math::Clamp01(lerpedRatio) * (_inputFieldHighPos - _inputFieldLowPos), 0.0f);
    _inputFieldZoomPos = Vec3(0.0f, 60.0f, 0.0f);
}

Routine RunStageMotion::SlideTrayAndTiles(bool forward) {
    GameObject* tray = _setup.runeLootContainer.Get();
    GameObject* tiles = _setup.tileContainer.Get();
    const Vec3 trayGoal = _runeLootDefaultPos + Vec3(0.0f, 0.0f, forward ? RuneLootMoveDistance : 0.0f);
    const Vec3 tilesGoal = _tileContainerDefaultPos + Vec3(0.0f, forward ? _tileContainerMoveDistance : 0.0f, 0.0f);
    // The tray alone decides when the slide ends; without one the tiles do not move either.
    while (tray && glm::length(tray->transform().LocalPosition() - trayGoal) > TRAY_REST_TOLERANCE) {
        const float dt = Time::DeltaTime();
        tray->transform().SetLocalPosition(
            Math::SmoothDamp(tray->transform().LocalPosition(), trayGoal, _trayVel, TRAY_SMOOTH_TIME, dt));
        if (tiles) {
            tiles->transform().SetLocalPosition(
                Math::SmoothDamp(tiles->transform().LocalPosition(), tilesGoal, _tilesVel, TRAY_SMOOTH_TIME, dt));
        }
        co_await NextFrame{};
        // Either object may have gone during the wait, so the pointers are fetched again.
        tray = _setup.runeLootContainer.Get();
        tiles = _setup.tileContainer.Get();
    }
}

Routine RunStageMotion::FinaleFlight(Vec3 goal, float seconds) {
    Vec3 moveVel{0.0f};
    float turnVel = 0.0f;
    // Ends by time, not by arrival, and does not snap to the goal. UpdatePose steers the same
    // stand and would pull against the flight.
    for (float t = 0.0f; t < seconds; t += Time::DeltaTime()) {
        if (GameObject* stand = _setup.cameraStand.Get()) {
            const float dt = Time::DeltaTime();
            Transform& s = stand->transform();
            s.SetPosition(Math::SmoothDamp(s.Position(), goal, moveVel, FINALE_MOVE_SMOOTH, dt));
            s.SetLocalRotation(TurnedTowardsRest(s.LocalRotation(), turnVel, dt));
        }
        co_await NextFrame{};
    }
}

// The spring works on the one angle between the stand's turn and no turn at
// all, about the one axis between them: springs on the three Euler angles
// each would swing a stand that starts turned far round (as it does once a
// door's point carries it) through the ceiling or the floor on the way.
Quat RunStageMotion::TurnedTowardsRest(Quat turn, float& velocity, float dt) {
    if (turn.w < 0.0f) turn = -turn;  // the shorter way round
    // The angle is in degrees: w = 0.5 gives 120. The clamp keeps a w rounded just past 1 from
    // making acos return NaN.
    const float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f)) / Math::DEG2RAD;
    // Also keeps the division by angle below away from zero.
    if (angle < 1e-4f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float next = std::max(Math::SmoothDamp(angle, 0.0f, velocity, FINALE_TURN_SMOOTH, dt), 0.0f);
    // The share left keeps the axis: from 90 degrees to 81 is 0.9 of the way from no turn to the
    // present one.
    return glm::normalize(glm::slerp(Quat(1.0f, 0.0f, 0.0f, 0.0f), turn, next / angle));
}

}  // namespace lex
