#pragma once
// A clickable element: it fires onClick when a press that began over it ends
// over it (the left mouse button let go, or a finger lifted), and tints its
// target graphic to show its state. The element takes hits through the
// graphics at and below it (a raycastTarget picture); a press over a child
// text or picture counts for the button. Buttons under a CanvasGroup with
// interactable off, or with interactable off themselves, show disabled and
// never fire.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiGraphic.h"

#include <functional>
#include <vector>

namespace lex {

class Button : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct Colors {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};  // the mouse is over it
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Colors colors;
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;  // empty: the graphic on this object
    // Called in order on each click. A callback may add or remove callbacks;
    // the click in progress runs the list as it was.
    std::vector<std::function<void()>> onClick;

    void AddOnClick(std::function<void()> callback) { onClick.push_back(std::move(callback)); }
    // Interactable here and in every CanvasGroup above, and active.
    bool IsInteractable() const;
    State CurrentState() const;
    UiGraphic* Target() const;
    // Fires the callbacks as a click does (nothing when not interactable).
    void Click();

    // Set by the interface system each frame from the pointers.
    void SetPointerState(bool hovered, bool pressed);

protected:
    void OnDisable() override;

private:
    void ApplyTint();

    bool _hovered = false;
    bool _pressed = false;
};

}  // namespace lex
