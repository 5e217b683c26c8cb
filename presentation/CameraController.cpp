/*
 * Fits the camera's field of view to the screen's shape and runs one overlay fade at a time. The
 * fit turns the aspect into a 0 to 1 blend, stores a field of view if none is stored, then applies
 * the stored one to the camera and the guess row. A fade request stops the routine under way and
 * starts another.
 */
#include "presentation/CameraController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/PrefStore.h"

#include <algorithm>

namespace lex {

CameraController::CameraController(Setup setup)
    : _ignoreFOVAdjust(setup.ignoreFOVAdjust),
      _camera(setup.camera),
      _blackOverlay(setup.blackOverlay) {}

void CameraController::Start() {
    if (!_ignoreFOVAdjust) AdjustFOV();
}

float CameraController::AspectBlend(float aspect) {
    if (aspect < MIN_ASPECT_RATIO) return 0.0f;
    // Capped above: 1.6 gives 0.267 / 0.445 = 0.6, and 2.4 gives 1.
    return (std::min(aspect, MAX_ASPECT_RATIO) - MIN_ASPECT_RATIO) / (MAX_ASPECT_RATIO - MIN_ASPECT_RATIO);
}

void CameraController::AdjustFOV() {
    Log::Info("Adjusting FOV!");
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
    const float t = AspectBlend(aspect);
    // Fitted once per installation; later the stored value (or the settings' choice) counts.
    if (Prefs::GetFloat(FOV_PREF, 0.0f) == 0.0f) Prefs::SetFloat(FOV_PREF, MAX_FOV - (MAX_FOV - MIN_FOV) * t);
    const float fov = Prefs::GetFloat(FOV_PREF, MAX_FOV);
    if (_camera) _camera->fieldOfView = fov;
    // The first share comes from the screen, the second from the stored view. At aspect 1.6 a
    // fresh fit stores 90 - 15 * 0.6 = 81, so both are 0.4; a stored 75 would give 0.4 and 0.
    if (_rowFit) _rowFit(1.0f - t, (fov - MIN_FOV) / (MAX_FOV - MIN_FOV));
}

bool CameraController::ExposureColors(int state, Color& from, Color& to) {
    const Color black(0.0f, 0.0f, 0.0f, 1.0f), clear(0.0f, 0.0f, 0.0f, 0.0f), white(1.0f);
    switch (state) {
        case FADE_IN: from = black, to = clear; return true;
        case TO_BLACK: from = clear, to = black; return true;
        case TO_WHITE: from = clear, to = white; return true;
        case WHITE_TO_BLACK: from = white, to = black; return true;
        default: return false;
    }
}

void CameraController::SetCameraExposure(int state, float exposureTime) {
    // A scene fades in once: later requests change nothing, not even a fade under way.
    if (state == FADE_IN && _isAlreadyFadedIn) return;
    // A new fade replaces the one still running, which gives up the busy mark.
    if (_fadeRoutine.IsRunning()) {
        StopRoutine(_fadeRoutine);
        // A stopped routine never reaches its own reset, and the new one would wait on the mark
        // forever.
        _busyFading = false;
    }
    _fadeRoutine = StartRoutine(FadeRoutine(state, exposureTime));
}

Routine CameraController::FadeRoutine(int state, float exposureTime) {
    while (_busyFading) co_await NextFrame{};
    _busyFading = true;
    Color from, to;
    if (!ExposureColors(state, from, to) || (state == FADE_IN && _isAlreadyFadedIn)) {
        _busyFading = false;
        co_return;
    }
    // Set before the fade runs, so a fade-in cut short still counts as done.
    if (state == FADE_IN) _isAlreadyFadedIn = true;
    co_await WaitSeconds{PRE_FADE_WAIT};
    // A time of zero or less skips the loop, so nothing divides by zero and the end colour follows
    // directly.
    for (float t = 0.0f; t < exposureTime; t += Time::DeltaTime()) {
        if (_blackOverlay) _blackOverlay->color = Math::Lerp(from, to, t / exposureTime);
        co_await NextFrame{};
    }
    if (_blackOverlay) _blackOverlay->color = to;
    co_await NextFrame{};
    _busyFading = false;
}

}  // namespace lex
