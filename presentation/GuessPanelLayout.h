#pragma once
// Places the guess row's pieces at the bottom of the screen for the window's
// shape. On a wide screen the row stands in the middle of one line with the
// split and backspace tiles to its left and enter, shuffle and zoom to its
// right. On a tall (phone-like) screen the row takes the whole width and the
// function tiles stand on a line below it, under the thumbs. The guess text
// and the wrong-guess mark sit just above the panel. All sizes are canvas
// units of the element this component is on (usually the safe area).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace lex {

class GuessPanelLayout : public Component {
public:
    // Scene-set values.
    struct Setup {
        Ref<RectTransform> panel;           // the backdrop (MobileUI)
        Ref<RectTransform> shadow;          // the backdrop's shadow, may be empty
        Ref<GridLayout> row;                // the eight places
        Ref<GridLayout> leftTiles;          // split, backspace
        Ref<GridLayout> rightTiles;         // enter, shuffle, zoom
        Ref<RectTransform> guessText;
        Ref<RectTransform> wrongIndicator;
    };

    // Below this width-to-height ratio the function tiles go on their own line.
    static constexpr float TALL_ASPECT = 1.0f;
    static constexpr float ROW_SPACING = 12.0f;
    static constexpr float GROUP_GAP = 36.0f;      // between the row and a group beside it
    static constexpr float PANEL_MARGIN = 26.0f;   // the panel's edge around the tiles
    static constexpr float BOTTOM_MARGIN = 36.0f;  // from the bottom of the screen to the panel
    static constexpr float SHADOW_OFFSET = 8.0f;

    explicit GuessPanelLayout(Setup setup) : _setup(setup) {}

    // Lays the pieces out for an area of this size (canvas units).
    void Apply(const Vec2& area);
    bool Tall() const { return _tall; }

protected:
    void Update() override;

private:
    void ApplyWide(const Vec2& area);
    void ApplyTall(const Vec2& area);
    void PlaceAbove(float panelTop, float rowWidth);
    static void Place(RectTransform* rect, const Vec2& pivot, const Vec2& position, const Vec2& size);
    static void PlaceGrid(GridLayout* grid, const Vec2& pivot, const Vec2& position, float cell, int cells);
    static float GridWidth(float cell, int cells) { return cells * cell + (cells - 1) * ROW_SPACING; }

    Setup _setup;
    bool _tall = false;
};

}  // namespace lex
