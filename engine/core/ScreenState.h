#pragma once
// What the Screen facade reads: the size of the drawable area and the part of
// it free of notches. Each engine owns one, so a size or safe area set in one
// run (or test) never reaches the next.
#include "engine/core/Math.h"

namespace lex {

class ScreenState {
public:
    ScreenState(int width = 1280, int height = 720) { SetSize(width, height); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetSize(int width, int height);

    // The whole screen unless a safe area was set.
    Vec4 SafeArea() const;
    void SetSafeArea(const Vec4& area);
    // Insets from the left, top, right and bottom edges (pixels) that follow
    // the screen's size: a desktop window made to look like a phone's screen.
    void SetSafeInsets(const Vec4& insets);
    void ClearSafeArea() { _customSafeArea = false, _insets = Vec4(0.0f); }

private:
    int _width = 1;
    int _height = 1;
    bool _customSafeArea = false;
    Vec4 _safeArea{0.0f};
    Vec4 _insets{0.0f};
};

}  // namespace lex
