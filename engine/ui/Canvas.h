#pragma once
// The root of a screen interface. Layout numbers below it are canvas units:
// the canvas scales them to the window so a layout made for the reference
// resolution fits any window. Canvas space has its origin at the window's
// top-left corner with y down, like window pixels.
//
// Canvases draw in sortOrder (higher on top; equal orders in the scene's
// order). A Canvas below another Canvas is laid out as an ordinary element of
// the outer one; its own scaler and sort order are not used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiFrame.h"

namespace lex {

class Canvas : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // scaleFactor window pixels per canvas unit
        ScaleWithScreenSize,  // fit the reference resolution (see matchWidthOrHeight)
    };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 follows the window's width, 1 its height; between, a blend in log space
    // (so 0.5 on a window twice as wide and half as tall keeps the scale at 1).
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // for ConstantPixelSize
    int sortOrder = 0;

    // Window pixels per canvas unit for the current window size.
    float ScaleFactor() const;
    // The canvas in canvas units (the window divided by the scale).
    Vec2 Size() const;
    Vec2 ScreenToCanvas(const Vec2& window) const { return window / ScaleFactor(); }
    Vec2 CanvasToScreen(const Vec2& canvas) const { return canvas * ScaleFactor(); }
    // The root frame its children are laid out in.
    UiFrame RootFrame() const;

    // The scaler's sum for a window size, for tests and tools.
    static float ScaleFor(const Vec2& window, const Vec2& reference, float matchWidthOrHeight);
    // Whether this canvas is the root of its interface (no Canvas above it).
    bool IsRoot() const;
};

}  // namespace lex
