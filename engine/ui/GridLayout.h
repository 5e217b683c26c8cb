#pragma once
// Places this object's active children (those with a RectTransform that do
// not ignore layout) in a grid of equal cells, in Transform child order: so
// moving a child among its siblings, or into another grid, moves its cell.
// Each child is anchored to the top-left of this rectangle and sized to a
// cell; its pivot is kept. The interface system applies the grid every frame
// before laying out the children; Apply() does it at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace lex {

class RectTransform;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };  // which way the cells fill first
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class GridLayout : public Component {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    Vec4 padding{0.0f};  // left, top, right, bottom
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows, for the fixed constraints
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Places the children now, in this object's rectangle as it is now.
    void Apply();
    // Same, in a given local rectangle (the interface system's pass).
    void Apply(const UiRect& rect);
    // The children the grid places, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Top-left corner of each of count cells, relative to the rectangle's top-left.
    std::vector<Vec2> CellPositions(const Vec2& rectSize, int count) const;
    // Size that holds count cells (the children when negative) with padding;
    // a flexible grid puts them all on one line along its axis.
    Vec2 PreferredSize(int count = -1) const;

private:
    struct Counts {
        int columns = 1, rows = 1, perMainAxis = 1;
    };
    Counts CountCells(const Vec2& rectSize, int count) const;
};

}  // namespace lex
