#pragma once
// Fits this element's rectangle to the part of the screen free of notches
// and rounded corners (Screen::SafeArea()), whatever its parent: the
// interface system sets its anchors each frame before laying it out. Put the
// interface that must stay readable under it.
#include "engine/core/Component.h"
#include "engine/ui/UiFrame.h"

namespace lex {

class RectTransform;

class SafeArea : public Component {
public:
    // Sets the element's anchors, in its parent's frame, to the safe area.
    void Apply(RectTransform& rect, const UiFrame& parent) const;
};

}  // namespace lex
