/*
 * Runs a panel's colour flashes and alpha fades as routines that write its image colours once a
 * frame. _busy is the lock they share: a public call takes it before starting a routine, and the
 * routine gives it back at its end, or OnDisable does if the object goes off first. _flashing
 * tells a flash from a fade, so that a fade out asked for during a flash can be kept for later.
 */
#include "presentation/MobileUI.h"

#include "engine/core/Clock.h"

namespace lex {

MobileUI::MobileUI(Setup setup)
    : _baseColor(setup.baseColor),
      _inputFieldImage(setup.inputFieldImage),
      _shadowImage(setup.shadowImage) {}

void MobileUI::OnDisable() {
    _busy = false;
    _flashing = false;
    _fadeOutAfterFlash = false;  // hidden already
    if (_inputFieldImage) _inputFieldImage->color = Color(Vec3(_baseColor), _inputFieldImage->color.a);
}

void MobileUI::FlashRed() { Flash(RED_COLOR); }

void MobileUI::FlashGreen() { Flash(GREEN_COLOR); }

void MobileUI::Flash(const Color& from) {
    if (_busy || !gameObject().ActiveInHierarchy()) return;
    _busy = true;
    _flashing = true;
    StartRoutine(FlashRoutine(from));
}

void MobileUI::FadeIn() {
    if (_flashing) _fadeOutAfterFlash = false;  // shown it is, and shown it stays
    if (_busy) return;
    gameObject().SetActive(true);
    if (!gameObject().ActiveInHierarchy()) return;  // a parent is hidden: nothing to fade
    _busy = true;
    SetAlpha(0.0f);
    StartRoutine(FadeRoutine(0.0f, 1.0f));
}

void MobileUI::FadeOut() {
    if (!gameObject().ActiveInHierarchy()) return;
    if (_flashing) _fadeOutAfterFlash = true;
    if (_busy) return;
    _busy = true;
    StartRoutine(FadeRoutine(1.0f, 0.0f));
}

Routine MobileUI::FlashRoutine(Color from) {
    for (float t = 0.0f; t < FLASH_TIME; t += Time::DeltaTime()) {
        if (_inputFieldImage) _inputFieldImage->color = Math::Lerp(from, _baseColor, t / FLASH_TIME);
        co_await NextFrame{};
    }
    if (_inputFieldImage) _inputFieldImage->color = _baseColor;
    // The lock must be open before FadeOut is called below, since FadeOut starts nothing while
    // _busy is set.
    _busy = false;
    _flashing = false;
    if (_fadeOutAfterFlash) {
        _fadeOutAfterFlash = false;
        FadeOut();
    }
}

Routine MobileUI::FadeRoutine(float from, float to) {
    for (float t = 0.0f; t < FADE_TIME; t += Time::DeltaTime()) {
        SetAlpha(Math::Lerp(from, to, t / FADE_TIME));
        co_await NextFrame{};
    }
    // The loop ends once t reaches FADE_TIME, so its last step falls short of the target; this
    // sets it exactly.
    SetAlpha(to);
    _busy = false;
    if (to <= 0.0f) gameObject().SetActive(false);
}

void MobileUI::SetAlpha(float alpha) {
    if (_inputFieldImage) _inputFieldImage->color = Color(Vec3(_baseColor), alpha);
    if (_shadowImage) _shadowImage->color.a = alpha;
}

}  // namespace lex
