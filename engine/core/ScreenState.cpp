/*
 * Keeps the screen size at least 1 by 1 and derives the safe area from insets unless an explicit
 * rectangle was set last.
 */
#include "engine/core/ScreenState.h"

namespace lex {

void ScreenState::SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
}

Vec4 ScreenState::SafeArea() const {
    if (_customSafeArea) return _safeArea;
    const Vec2 size(static_cast<float>(_width), static_cast<float>(_height));
    // Size 100x50 with insets 10, 5, 10, 5 gives (10, 5, 80, 40); oversized insets give zero
    // extent, never negative.
    const Vec2 topLeft = glm::min(Vec2(_insets.x, _insets.y), size);
    const Vec2 bottomRight = glm::max(size - Vec2(_insets.z, _insets.w), topLeft);
    return Vec4(topLeft, bottomRight - topLeft);
}

void ScreenState::SetSafeInsets(const Vec4& insets) {
    _insets = glm::max(insets, Vec4(0.0f));
    _customSafeArea = false;
}

void ScreenState::SetSafeArea(const Vec4& area) {
    _safeArea = area;
    _customSafeArea = true;
}

}  // namespace lex
