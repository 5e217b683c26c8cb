#pragma once
// Settings for a whole branch of the interface: alpha multiplies everything
// drawn at and below this object (groups inside groups multiply), buttons
// below stop working when interactable is off, and nothing below takes
// pointer hits when blocksRaycasts is off (the pointer falls through to what
// lies underneath, or to the world). A disabled group has no effect.
#include "engine/core/Component.h"

namespace lex {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every enabled group at and above object lets buttons work.
    static bool AllowsInteraction(const GameObject& object);
};

inline bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

}  // namespace lex
