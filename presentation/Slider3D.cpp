/*
 * Moves a knob along a world-space track by casting a ray through the held pointer each update.
 * Two flags work together: Interact sets the clicked one, a ray that meets the knob sets the
 * grabbed one, and the knob follows only while both are set. Releasing the pointer clears both and
 * restores the resting scale.
 */
#include "presentation/Slider3D.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace lex {

namespace {

// The pointer while the primary button (or a finger) is down; nothing otherwise.
bool PointerHeld(Vec2& at) {
    // A touch wins over the mouse, and only the first finger is followed.
    if (Input::TouchCount() > 0) {
        at = Input::GetTouch(0).position;
        return true;
    }
    at = Input::MousePosition();
    return Input::GetMouseButton(0);
}

}  // namespace

Slider3D::Slider3D(Setup setup)
    : _mainCamera(setup.mainCamera),
      _start(setup.start),
      _end(setup.end),
      _proj(setup.value),
      _mainAudioSource(setup.mainAudioSource),
      _pickUpSounds(std::move(setup.pickUpSounds)) {}

float Slider3D::ProjectOnTrack(const Vec3& start, const Vec3& end, const Vec3& p) {
    const float a = glm::length(start - p);
    const float b = glm::length(end - p);
    const float l = glm::length(start - end);
    // A track of no length would divide by zero, so it reads as 0.
    if (l <= 0.0f) return 0.0f;
    // By the law of cosines the first quotient is the distance from start to the foot of p, and
    // the second division makes it a share. For a track from (0,0) to (10,0) and p at (3,4), (25 -
    // 65 + 100) / 20 = 3, then 3 / 10 = 0.3.
    return std::clamp((a * a - b * b + l * l) / (2.0f * l) / l, 0.0f, 1.0f);
}

Camera* Slider3D::ViewCamera() const {
    if (Camera* camera = _mainCamera.Get()) return camera;
    return Camera::Main();
}

void Slider3D::Start() {
    PlaceKnob();
    _defaultScale = transform().LocalScale();
}

void Slider3D::PlaceKnob() {
    const GameObject* start = _start.Get();
    const GameObject* end = _end.Get();
    if (!start || !end) return;
    const Vec3 a = start->transform().Position();
    const Vec3 b = end->transform().Position();
    transform().SetPosition(a + (b - a) * std::clamp(_proj, 0.0f, 1.0f));
}

void Slider3D::Interact() {
    _sliderClicked = true;
    AudioSource* source = _mainAudioSource.Get();
    if (source && !_pickUpSounds.empty()) {
        source->PlayOneShot(_pickUpSounds[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(_pickUpSounds.size())))]);
    }
}

void Slider3D::SetValue(float val) {
    // Kept as given; PlaceKnob clamps only the position it derives.
    _proj = val;
    PlaceKnob();
}

void Slider3D::Update() {
    Vec2 pointer(0.0f);
    if (!PointerHeld(pointer)) {
        _sliderGrabbed = false;
        _sliderClicked = false;
        transform().SetLocalScale(_defaultScale);
        return;
    }
    Camera* camera = ViewCamera();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(pointer), RAY_LENGTH, hit)) return;
    if (hit.gameObject && hit.gameObject->Name() == gameObject().Name()) {
        _sliderGrabbed = true;
        transform().SetLocalScale(_defaultScale * GRABBED_SCALE);
    }
    // Once grabbed, the knob keeps following while the ray meets any object, so the pointer may
    // slide off it.
    if (!_sliderGrabbed || !_sliderClicked) return;
    const GameObject* start = _start.Get();
    const GameObject* end = _end.Get();
    if (!start || !end) return;
    // The pointer's point as deep in the view as the knob stands.
    const float depth = camera->WorldToScreenPoint(transform().Position()).z;
    const Vec3 p = camera->ScreenToWorldPoint(Vec3(pointer, depth));
    _proj = ProjectOnTrack(start->transform().Position(), end->transform().Position(), p);
    PlaceKnob();
}

}  // namespace lex
