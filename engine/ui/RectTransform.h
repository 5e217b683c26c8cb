#pragma once
// Placement of an interface element inside its parent's rectangle. The
// object's Transform gives the hierarchy (children draw after their parent,
// in Transform child order) and, for animations, its local scale (x, y) and
// its turn about z (degrees, counter-clockwise as the player sees it). The
// Transform's local position is not used by the interface.
//
// Everything is in canvas units with y down: anchor (0, 0) is the parent's
// top-left corner and (1, 1) its bottom-right, a pivot of (0, 0) is this
// element's top-left, and a positive anchoredPosition.y moves it down.
//   size       = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot spot = parent point between the anchors at pivot, + anchoredPosition
// Equal anchors give a fixed-size element (sizeDelta is its size); anchors
// (0, 0)-(1, 1) with sizeDelta (-20, -20) fill the parent less 10 a side.
//
// An object with no RectTransform under a canvas fills its parent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiFrame.h"

#include <array>

namespace lex {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    // Layout groups (GridLayout) leave this element where it is: a tile in flight.
    bool ignoreLayout = false;

    // --- setting up ---
    void SetAnchors(const Vec2& min, const Vec2& max) { anchorMin = min, anchorMax = max; }
    void SetAnchor(const Vec2& anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent, inset by margin canvas units on every side.
    void Stretch(float margin = 0.0f);
    // Sets sizeDelta so that the element is this big in its parent as it is now.
    void SetSize(const Vec2& size);

    // --- where it is (worked out now from the parents, in the current window) ---
    UiFrame Frame() const;
    // Local rectangle: canvas units, origin at the pivot.
    UiRect Rect() const { return FrameOf(gameObject()).rect; }  // its own size: no layout needed
    Vec2 Size() const;
    UiRect ScreenRect() const { return Frame().Bounds(); }  // window pixels
    UiRect CanvasRect() const;                              // canvas units
    std::array<Vec2, 4> ScreenCorners() const { return Frame().Corners(); }
    Vec2 ScreenPosition() const;  // the pivot, window pixels
    Vec2 ScreenCenter() const;    // the rectangle's middle, window pixels
    Vec2 CanvasPosition() const;  // the pivot, canvas units
    bool ContainsScreenPoint(const Vec2& window) const { return Frame().Contains(window); }
    // Moves the pivot to a window point (or canvas point) by changing anchoredPosition.
    void SetScreenPosition(const Vec2& window);
    void SetCanvasPosition(const Vec2& canvas);
    // The canvas this element is drawn on (null when it is on none).
    Canvas* GetCanvas() const;

    // Moves the element under another one (null: to the scene's root), last
    // among its new siblings, keeping where it is on screen when asked (its
    // Transform's local scale and turn are kept as they are).
    void SetParent(RectTransform* parent, bool keepScreenPosition = true);
    void SetParent(Transform* parent, bool keepScreenPosition = true);

    // --- for the interface system and layout groups ---
    // This element's frame inside a parent's frame.
    UiFrame FrameIn(const UiFrame& parent) const;
    // The frame of any object under a canvas (its own, its parent's when it has
    // no RectTransform, the canvas's at a root canvas, the screen's on no canvas).
    static UiFrame FrameOf(const GameObject& object);
    // Frame of the last layout (set by the UiSystem each frame).
    const UiFrame& LastFrame() const { return _lastFrame; }
    void SetLastFrame(const UiFrame& frame) { _lastFrame = frame; }

private:
    UiFrame ParentFrame() const;
    Vec2 AnchorReference(const UiRect& parentRect) const;

    UiFrame _lastFrame;
};

}  // namespace lex
