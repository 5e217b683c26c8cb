/*
 * Gives a tile its button look and its fades. The current fade level, _shown, is kept apart from
 * the tile's resting opacities, and ApplyAlpha multiplies them, so a state change and a fade can
 * overlap. Fades go through one _fade handle, which lets a new fade or HideAtOnce replace the
 * running one.
 */
#include "round/InputTile.h"

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"

namespace lex {

InputTile::InputTile(Setup setup)
    : _myImage(setup.myImage),
      _charText(setup.charText),
      _activeColor(setup.activeColor),
      _inactiveColor(setup.inactiveColor),
      _smartFillSprite(std::move(setup.smartFillSprite)),
      _enterSprite(std::move(setup.enterSprite)) {}

void InputTile::Awake() {
    // A press of the tile's button is a press of the tile.
    if (Button* button = GetComponent<Button>()) {
        // The callback holds a Ref instead of a bare this, so a press arriving after the tile is
        // gone does nothing.
        Ref<InputTile> self(this);
        button->AddOnClick([self] {
            if (self) self->Interact();
        });
    }
}

void InputTile::SetButtonActive() {
    _buttonActive = true;
    SetFaceColor(_activeColor);
    // Puts the normal picture back after a smart fill; tiles without an enter sprite keep theirs.
    if (_enterSprite && _myImage) _myImage->picture = _enterSprite;
}

void InputTile::SetButtonInactive() {
    _buttonActive = false;
    SetFaceColor(_inactiveColor);
    if (_enterSprite && _myImage) _myImage->picture = _enterSprite;
    _smartFillReady = false;
}

void InputTile::SetButtonSmartFill() {
    _buttonActive = true;
    SetFaceColor(_activeColor);
    if (_smartFillSprite && _myImage) _myImage->picture = _smartFillSprite;
    _smartFillReady = true;
}

void InputTile::FadeIn() {
    OnFadeInStarted();
    Fade(0.0f, 1.0f);
}

void InputTile::FadeOut() { Fade(1.0f, 0.0f); }

void InputTile::HideAtOnce() {
    // Without this stop, a running fade would overwrite the zero on its next frame.
    StopRoutine(_fade);
    _shown = 0.0f;
    ApplyAlpha();
}

void InputTile::Fade(float from, float to) {
    StopRoutine(_fade);
    _fade = StartRoutine(FadeRoutine(from, to));
}

Routine InputTile::FadeRoutine(float from, float to) {
    // The resting opacities are read every frame: a letter typed mid-fade stays dim.
    for (float t = 0.0f; t < FADE_TIME; t += Time::DeltaTime()) {
        _shown = Math::Lerp(from, to, t / FADE_TIME);
        ApplyAlpha();
        co_await NextFrame{};
    }
    // Lands exactly on the target, which the loop's last step falls short of.
    _shown = to;
    ApplyAlpha();
}

void InputTile::ApplyAlpha() {
    SetFaceAlpha(_shown * RestingFaceAlpha());
    SetCharAlpha(_shown * RestingCharAlpha());
}

void InputTile::SetFaceColor(const Color& color) {
    // Keeps the current alpha, so changing state during a fade causes no jump in opacity.
    if (_myImage) _myImage->color = Color(Vec3(color), _myImage->color.a);
}

void InputTile::SetFaceAlpha(float alpha) {
    if (_myImage) _myImage->color.a = alpha;
}

void InputTile::SetCharAlpha(float alpha) {
    if (_charText) _charText->color.a = alpha;
}

}  // namespace lex
