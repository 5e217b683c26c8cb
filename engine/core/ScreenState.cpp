#include "engine/core/ScreenState.h"

namespace lex {

void ScreenState::SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
}

Vec4 ScreenState::SafeArea() const {
    return _customSafeArea ? _safeArea : Vec4(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
}

void ScreenState::SetSafeArea(const Vec4& area) {
    _safeArea = area;
    _customSafeArea = true;
}

}  // namespace lex
