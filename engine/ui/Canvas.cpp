/*
 * Turns the window size into one scale, from which the canvas size and the root frame follow.
 * Nothing is cached, so a resized window shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"

#include <cmath>

namespace lex {

float Canvas::ScaleFor(const Vec2& window, const Vec2& reference, float matchWidthOrHeight) {
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || window.x <= 0 || window.y <= 0) return 1.0f;
    // A window of 3840x1080 against 1920x1080 gives logs 1 and 0; at match 0.5 the scale is 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(window.x / reference.x);
    const float logHeight = std::log2(window.y / reference.y);
    return std::exp2(Math::LerpUnclamped(logWidth, logHeight, Math::Clamp01(matchWidthOrHeight)));
}

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    return ScaleFor(Vec2(Screen::Width(), Screen::Height()), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::Size() const { return Vec2(Screen::Width(), Screen::Height()) / ScaleFactor(); }

UiFrame Canvas::RootFrame() const {
    const float scale = ScaleFactor();
    const Vec2 size = Size();
    UiFrame frame;
    frame.rect = UiRect{0, 0, size.x, size.y};
    frame.toWindow = glm::mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1);
    frame.canvasScale = scale;
    return frame;
}

bool Canvas::IsRoot() const {
    // The search starts at the parent so that this canvas cannot find itself.
    const Transform* parent = transform().Parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

}  // namespace lex
