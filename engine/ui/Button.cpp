/*
 * Derives the button's state on demand from its flags, its activity and the canvas groups above
 * it, so there is no stored state to keep in step. SetPointerState records the pointer flags and
 * tints at once, while Click makes its own interactable test.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace lex {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Button::State Button::CurrentState() const {
    // The order ranks the states: a button both hovered and pressed shows Pressed, and a disabled
    // one ignores both flags.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

UiGraphic* Button::Target() const {
    if (UiGraphic* target = targetGraphic.Get()) return target;
    return GetComponent<UiGraphic>();
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Iterating a copy keeps the loop valid when a callback adds to onClick, which may reallocate
    // it.
    const std::vector<std::function<void()>> callbacks = onClick;
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

void Button::SetPointerState(bool hovered, bool pressed) {
    _hovered = hovered;
    _pressed = pressed;
    ApplyTint();
}

void Button::OnDisable() {
    // Otherwise a button disabled while held would still count as pressed once enabled again.
    _hovered = _pressed = false;
}

void Button::ApplyTint() {
    UiGraphic* target = Target();
    if (!target) return;
    switch (CurrentState()) {
        case State::Normal: target->SetTint(colors.normal); break;
        case State::Highlighted: target->SetTint(colors.highlighted); break;
        case State::Pressed: target->SetTint(colors.pressed); break;
        case State::Disabled: target->SetTint(colors.disabled); break;
    }
}

}  // namespace lex
