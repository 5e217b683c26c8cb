#pragma once
// Where an interface element is this frame: its rectangle in its own space
// (canvas units, origin at its pivot, y down) and the mapping from that space
// to window pixels (canvas scale, parents' placement, its own scale and turn).
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

#include <glm/mat3x3.hpp>

#include <array>
#include <optional>

namespace lex {

struct UiFrame {
    UiRect rect;                   // local, canvas units
    glm::mat3 toWindow{1.0f};      // local canvas units -> window pixels
    float canvasScale = 1.0f;      // window pixels per canvas unit of the canvas this is on

    Vec2 ToWindow(const Vec2& local) const { return Vec2(toWindow * glm::vec3(local, 1.0f)); }
    // Null when the element is squashed flat (a scale of zero) and no point maps back.
    std::optional<Vec2> ToLocal(const Vec2& window) const;
    // Window pixels: top-left, top-right, bottom-right, bottom-left of the rectangle.
    std::array<Vec2, 4> Corners() const;
    // Smallest upright window rectangle around the corners.
    UiRect Bounds() const;
    bool Contains(const Vec2& window) const;
};

// Small rectangle sums shared by the interface.
class UiRects {
public:
    static bool Contains(const UiRect& r, const Vec2& p) {
        return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
    }
    // Empty (zero size) when they do not overlap.
    static UiRect Intersect(const UiRect& a, const UiRect& b);
    static bool Overlaps(const UiRect& a, const UiRect& b);
    static UiRect Around(const std::array<Vec2, 4>& points);
};

}  // namespace lex
