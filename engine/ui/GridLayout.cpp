/*
 * Places children in equal cells by writing their anchors, sizes and anchored positions. Apply
 * gathers the children, CellPositions turns their number into top-left corners using the counts
 * from CountCells, and each child then takes the corner at its own index. PreferredSize answers
 * the reverse question, how large a rectangle the cells want, and moves nothing.
 */
#include "engine/ui/GridLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// Rounds up for positive counts: 7 cells in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// Relies on ChildAlignment being declared row by row, three to a row: MiddleRight is 5, giving (1,
// 0.5), so reordering the enum would break this.
Vec2 AlignmentFactor(ChildAlignment alignment) {
    const int index = static_cast<int>(alignment);
    return Vec2(static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f);
}

}  // namespace

GridLayout::Counts GridLayout::CountCells(const Vec2& rectSize, int count) const {
    const int fixed = std::max(1, constraintCount);
    const int n = std::max(1, count);
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed, rows = CeilDiv(n, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed, columns = CeilDiv(n, rows);
    } else {
        // As many cells as fit across and down (a hair of slack against rounding).
        const Vec2 inner(rectSize.x - padding.x - padding.z, rectSize.y - padding.y - padding.w);
        // A line of k cells has only k - 1 gaps, so one spacing is added to the room before
        // dividing: 320 units with cells of 100 and gaps of 10 give 330 / 110 = 3 cells.
        const Vec2 step = cellSize + spacing;
        columns = step.x > 0 ? std::max(1, static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / step.x))) : 1;
        rows = step.y > 0 ? std::max(1, static_cast<int>(std::floor((inner.y + spacing.y + 0.001f) / step.y))) : 1;
    }
    // perMainAxis keeps the unclamped count because it decides where lines wrap. columns and rows
    // shrink to the cells in use, so alignment measures the occupied block: 3 children where 5
    // columns fit count as 3 columns and 1 row.
    Counts counts;
    if (startAxis == GridAxis::Horizontal) {
        counts.perMainAxis = columns;
        counts.columns = std::clamp(columns, 1, n);
        counts.rows = std::clamp(rows, 1, CeilDiv(n, columns));
    } else {
        counts.perMainAxis = rows;
        counts.rows = std::clamp(rows, 1, n);
        counts.columns = std::clamp(columns, 1, CeilDiv(n, rows));
    }
    return counts;
}

std::vector<Vec2> GridLayout::CellPositions(const Vec2& rectSize, int count) const {
    std::vector<Vec2> cells;
    if (count <= 0) return cells;
    const Counts counts = CountCells(rectSize, count);
    const Vec2 required(counts.columns * cellSize.x + (counts.columns - 1) * spacing.x,
                        counts.rows * cellSize.y + (counts.rows - 1) * spacing.y);
    const Vec2 inner(rectSize.x - padding.x - padding.z, rectSize.y - padding.y - padding.w);
    // Shares out the leftover room. It turns negative when the cells need more than there is, so a
    // centred grid then spills over equally on both sides.
    const Vec2 start = Vec2(padding.x, padding.y) + (inner - required) * AlignmentFactor(childAlignment);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 cells to a line, index 5 is column 2, row 1; filling vertically swaps that to
        // column 1, row 2.
        int column = i % counts.perMainAxis, row = i / counts.perMainAxis;
        if (startAxis == GridAxis::Vertical) std::swap(column, row);
        // Mirrors within the occupied columns, so the first of 3 goes to column 2 and the block as
        // a whole stays where alignment put it.
        if (fromRight) column = counts.columns - 1 - column;
        if (fromBottom) row = counts.rows - 1 - row;
        cells.push_back(start + Vec2(column, row) * (cellSize + spacing));
    }
    return cells;
}

Vec2 GridLayout::PreferredSize(int count) const {
    const int n = count < 0 ? static_cast<int>(LayoutChildren().size()) : count;
    const int fixed = std::max(1, constraintCount);
    // Flexible grids would rather keep everything on one line along their axis.
    int columns = startAxis == GridAxis::Horizontal ? n : std::min(n, 1);
    int rows = startAxis == GridAxis::Horizontal ? std::min(n, 1) : n;
    if (constraint == GridConstraint::FixedColumnCount) columns = fixed, rows = CeilDiv(n, fixed);
    if (constraint == GridConstraint::FixedRowCount) rows = fixed, columns = CeilDiv(n, fixed);
    const Vec2 cells(static_cast<float>(columns), static_cast<float>(rows));
    // The max stops an empty grid from subtracting a gap: 0 cells would otherwise count as -1
    // spacings.
    return Vec2(padding.x + padding.z, padding.y + padding.w) + cells * cellSize + glm::max(cells - 1.0f, 0.0f) * spacing;
}

std::vector<RectTransform*> GridLayout::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().Children()) {
        // Skipped children take no cell, so later ones close the gap.
        if (!child->gameObject().ActiveSelf()) continue;
        RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
        if (rect && !rect->ignoreLayout) children.push_back(rect);
    }
    return children;
}

void GridLayout::Apply() {
    const RectTransform* own = GetComponent<RectTransform>();
    // Rect() works out the rectangle without asking for a layout, as Frame() would. An object
    // without a RectTransform uses the frame FrameOf finds for it, its parent's unless it is a
    // root canvas.
    Apply(own ? own->Rect() : RectTransform::FrameOf(gameObject()).rect);
}

void GridLayout::Apply(const UiRect& rect) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const std::vector<Vec2> cells = CellPositions(Vec2(rect.width, rect.height), static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        child.SetAnchor(Vec2(0.0f));
        child.sizeDelta = cellSize;
        // anchoredPosition places the pivot, not the corner, so the pivot's offset is added: a
        // cell at 110, 100 wide, with pivot 0.5 gives 160.
        child.anchoredPosition = cells[i] + child.pivot * cellSize;
    }
}

}  // namespace lex
