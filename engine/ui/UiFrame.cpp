/*
 * Converts between an element's local rectangle and window pixels, with the rectangle sums that go
 * with it. Corners and Bounds map outwards through toWindow; Contains maps the point inwards
 * through ToLocal instead.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>
#include <cmath>

namespace lex {

std::optional<Vec2> UiFrame::ToLocal(const Vec2& window) const {
    const float det = glm::determinant(toWindow);
    // A scale of zero on either axis flattens the element, so no single local point matches a
    // window point.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    return Vec2(glm::inverse(toWindow) * glm::vec3(window, 1.0f));
}

std::array<Vec2, 4> UiFrame::Corners() const {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    // Clockwise from the local top-left, the order AddQuad expects.
    return {ToWindow({x0, y0}), ToWindow({x1, y0}), ToWindow({x1, y1}), ToWindow({x0, y1})};
}

UiRect UiFrame::Bounds() const { return UiRects::Around(Corners()); }

bool UiFrame::Contains(const Vec2& window) const {
    // Through the local space, so a turned or mirrored element is hit where it is drawn.
    const std::optional<Vec2> local = ToLocal(window);
    return local && UiRects::Contains(rect, *local);
}

UiRect UiRects::Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch give zero size here, although Overlaps counts them as meeting.
    if (x1 <= x0 || y1 <= y0) return UiRect{x0, y0, 0, 0};
    return UiRect{x0, y0, x1 - x0, y1 - y0};
}

bool UiRects::Overlaps(const UiRect& a, const UiRect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

UiRect UiRects::Around(const std::array<Vec2, 4>& points) {
    Vec2 lo = points[0], hi = points[0];
    // Takes the extremes of all four points, because after a turn any of them may be the
    // outermost.
    for (const Vec2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace lex
