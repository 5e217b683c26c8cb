/*
 * Recomputes the guess panel's layout from the size of its own rect. Apply picks the wide or tall
 * arrangement; either one derives a tile size from the width, places the three grids, sizes the
 * panel and shadow around them, and hands the panel's top edge to PlaceAbove for the text and
 * mark. Everything is anchored to the bottom centre with y down, so heights above the screen's
 * bottom are passed on negated.
 */
#include "presentation/GuessPanelLayout.h"

#include <algorithm>

namespace lex {

namespace {

constexpr int ROW_CELLS = 8;
constexpr int LEFT_CELLS = 2;
constexpr int RIGHT_CELLS = 3;
// Positions are measured from the bottom centre of the area, y down as on screen.
const Vec2 BOTTOM_CENTRE{0.5f, 1.0f};

}  // namespace

// Runs every frame, so a resized window is followed without any notification.
void GuessPanelLayout::Update() {
    if (const RectTransform* own = GetComponent<RectTransform>()) Apply(own->Size());
}

void GuessPanelLayout::Apply(const Vec2& area) {
    // An area without size would divide by zero below; the last layout and _tall stay as they
    // were.
    if (area.x <= 0.0f || area.y <= 0.0f) return;
    _tall = area.x / area.y < TALL_ASPECT;
    if (_tall) ApplyTall(area);
    else ApplyWide(area);
}

void GuessPanelLayout::ApplyWide(const Vec2& area) {
    // Thirteen tiles on one line: a letter tile is a little bigger than a function tile.
    const float room = area.x - 2.0f * (PANEL_MARGIN + GROUP_GAP) - 40.0f;
    // The divisor counts the line in row cells: 8 + 0.87 * 5 + 0.6 = 12.95. An area 1920 wide has
    // a room of 1756, which would give 135.6, so the cap of 120 applies.
    const float cell = std::min(120.0f, room / (ROW_CELLS + 0.87f * (LEFT_CELLS + RIGHT_CELLS) + 0.6f));
    const float small = cell * 0.87f;
    const float rowWidth = GridWidth(cell, ROW_CELLS);
    const float rowBottom = BOTTOM_MARGIN + PANEL_MARGIN;
    // Lifts the smaller tiles by half the difference in height, so that both sizes share a centre
    // line: 7.8 for a cell of 120.
    const float groupBottom = rowBottom + (cell - small) * 0.5f;
    PlaceGrid(_setup.row.Get(), BOTTOM_CENTRE, {0.0f, -rowBottom}, cell, ROW_CELLS);
    // Each group's pivot is its bottom corner nearest the row, so it keeps its gap and grows
    // outwards.
    PlaceGrid(_setup.leftTiles.Get(), {1.0f, 1.0f}, {-(rowWidth * 0.5f + GROUP_GAP), -groupBottom}, small, LEFT_CELLS);
    PlaceGrid(_setup.rightTiles.Get(), {0.0f, 1.0f}, {rowWidth * 0.5f + GROUP_GAP, -groupBottom}, small, RIGHT_CELLS);

    const float width = rowWidth + 2.0f * GROUP_GAP + GridWidth(small, LEFT_CELLS) + GridWidth(small, RIGHT_CELLS) +
                        2.0f * PANEL_MARGIN;
    const float height = cell + 2.0f * PANEL_MARGIN;
    // The row is centred; the panel follows the groups, which are not the same width.
    const float shift = (GridWidth(small, RIGHT_CELLS) - GridWidth(small, LEFT_CELLS)) * 0.5f;
    // With a cell of 120 the groups are 337.2 and 220.8 wide, so the panel moves 58.2 to the
    // right.
    Place(_setup.panel.Get(), BOTTOM_CENTRE, {shift, -BOTTOM_MARGIN}, {width, height});
    Place(_setup.shadow.Get(), BOTTOM_CENTRE, {shift, -BOTTOM_MARGIN + SHADOW_OFFSET}, {width, height});
    PlaceAbove(BOTTOM_MARGIN + height, rowWidth);
}

void GuessPanelLayout::ApplyTall(const Vec2& area) {
    // For a width of 1080 this gives (1080 - 52 - 24 - 84) / 8 = 115; the panel is then 1056 wide
    // and leaves 12 at each side.
    const float cell = std::min(132.0f, (area.x - 2.0f * PANEL_MARGIN - 24.0f - (ROW_CELLS - 1) * ROW_SPACING) / ROW_CELLS);
    const float small = cell * 0.95f;
    const float rowWidth = GridWidth(cell, ROW_CELLS);
    const float tilesBottom = BOTTOM_MARGIN + PANEL_MARGIN;
    const float rowBottom = tilesBottom + small + 2.0f * ROW_SPACING;
    PlaceGrid(_setup.row.Get(), BOTTOM_CENTRE, {0.0f, -rowBottom}, cell, ROW_CELLS);
    // The pivots are the reverse of the wide layout's: here the groups' outer edges line up with
    // the ends of the row.
    PlaceGrid(_setup.leftTiles.Get(), {0.0f, 1.0f}, {-rowWidth * 0.5f, -tilesBottom}, small, LEFT_CELLS);
    PlaceGrid(_setup.rightTiles.Get(), {1.0f, 1.0f}, {rowWidth * 0.5f, -tilesBottom}, small, RIGHT_CELLS);

    const float width = rowWidth + 2.0f * PANEL_MARGIN;
    // rowBottom is measured from the screen's bottom but the panel starts at BOTTOM_MARGIN, hence
    // the subtraction.
    const float height = rowBottom + cell + PANEL_MARGIN - BOTTOM_MARGIN;
    Place(_setup.panel.Get(), BOTTOM_CENTRE, {0.0f, -BOTTOM_MARGIN}, {width, height});
    Place(_setup.shadow.Get(), BOTTOM_CENTRE, {0.0f, -BOTTOM_MARGIN + SHADOW_OFFSET}, {width, height});
    PlaceAbove(BOTTOM_MARGIN + height, rowWidth);
}

void GuessPanelLayout::PlaceAbove(float panelTop, float rowWidth) {
    const float textHeight = 110.0f;
    Place(_setup.guessText.Get(), BOTTOM_CENTRE, {0.0f, -(panelTop + 12.0f)}, {rowWidth, textHeight});
    const float mark = 84.0f;
    // Centres the mark on the text's height: (110 - 84) / 2 = 13 above the text's lower edge.
    Place(_setup.wrongIndicator.Get(), BOTTOM_CENTRE, {0.0f, -(panelTop + 12.0f + (textHeight - mark) * 0.5f)},
          {mark, mark});
}

void GuessPanelLayout::Place(RectTransform* rect, const Vec2& pivot, const Vec2& position, const Vec2& size) {
    if (!rect) return;
    rect->SetAnchor(BOTTOM_CENTRE);
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}

void GuessPanelLayout::PlaceGrid(GridLayout* grid, const Vec2& pivot, const Vec2& position, float cell, int cells) {
    if (!grid) return;
    grid->cellSize = Vec2(cell);
    grid->spacing = Vec2(ROW_SPACING, 0.0f);
    Place(grid->GetComponent<RectTransform>(), pivot, position, {GridWidth(cell, cells), cell});
}

}  // namespace lex
