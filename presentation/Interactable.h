#pragma once
// Everything the player can use with the pointer in the 3D scene (and the
// guess row's tiles): the pointer calls Interact() on a touch or click, and
// on desktops MouseOverStart() / MouseOverEnd() as the cursor moves onto and
// off it. Only colliders tagged "Interact" react; retagging an object
// "Untagged" switches it off until it is tagged "Interact" again. The pointer
// uses the nearest Interactable on the hit collider's object or its parents.
#include "engine/core/Component.h"

namespace lex {

class Interactable : public Component {
public:
    virtual void Interact() = 0;
    virtual void MouseOverStart() = 0;
    virtual void MouseOverEnd() = 0;
    // Whether a reveal rune's click acts on it (the pointer then shows the
    // reveal cursor over it).
    virtual bool TakesReveal() const { return false; }
};

}  // namespace lex
