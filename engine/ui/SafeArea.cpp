/*
 * Maps the safe area from window pixels into the parent's local space and stores it as anchors,
 * which are fractions of the parent's rectangle. With zero offset and sizeDelta, the anchors alone
 * then define the element.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace lex {

void SafeArea::Apply(RectTransform& rect, const UiFrame& parent) const {
    const Vec4 area = Screen::SafeArea();
    const std::optional<Vec2> topLeft = parent.ToLocal(Vec2(area.x, area.y));
    const std::optional<Vec2> bottomRight = parent.ToLocal(Vec2(area.x + area.z, area.y + area.w));
    const UiRect& r = parent.rect;
    // Leaves the anchors as they were when the parent cannot be inverted or has no size to divide
    // by.
    if (!topLeft || !bottomRight || r.width <= 0 || r.height <= 0) return;
    const Vec2 origin(r.x, r.y), size(r.width, r.height);
    // A turned or mirrored parent can swap the two corners, so they are sorted first.
    rect.anchorMin = (glm::min(*topLeft, *bottomRight) - origin) / size;
    rect.anchorMax = (glm::max(*topLeft, *bottomRight) - origin) / size;
    rect.anchoredPosition = Vec2(0.0f);
    rect.sizeDelta = Vec2(0.0f);
}

}  // namespace lex
