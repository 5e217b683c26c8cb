/*
 * Keeps the main rectangle clear of the screen's covered edges by comparing the screen size and
 * safe area with the ones last fitted, and fitting again when either has changed. Start first
 * records the two local scales as the scene set them; UpdateCanvasRect works from those, so
 * repeated fits never multiply one shrink by another. Without the mobile flag neither Start nor
 * Update fits anything.
 */
#include "presentation/SafeCanvas.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace lex {

namespace {

Vec2 ScreenSize() { return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); }

}  // namespace

SafeCanvas::SafeCanvas(Setup setup) : _setup(std::move(setup)) {}

SafeCanvas::Insets SafeCanvas::InsetsFor(Vec2 screen, const Vec4& safeArea) {
    Insets insets;
    insets.left = std::max(0.0f, safeArea.x);
    insets.top = std::max(0.0f, safeArea.y);
    insets.right = std::max(0.0f, screen.x - (safeArea.x + safeArea.z));
    // Only the bottom gap is capped. On a 1000 by 2000 screen with a safe area of (0, 100, 1000,
    // 1800), top comes out as 100 and bottom as 15, not 100.
    insets.bottom = std::clamp(screen.y - (safeArea.y + safeArea.w), 0.0f, MIN_LOWER_THRESH);
    return insets;
}

SafeCanvas::Orientation SafeCanvas::OrientationOf(Vec2 screen) {
    return screen.y > screen.x ? Orientation::Portrait : Orientation::Landscape;
}

bool SafeCanvas::ScreenHasSafeArea() {
    const Vec2 screen = ScreenSize();
    return Screen::IsPhoneBuild() || Screen::SafeArea() != Vec4(0.0f, 0.0f, screen.x, screen.y);
}

void SafeCanvas::Start() {
    if (RectTransform* input = _setup.inputScalable.Get()) _inputRestScale = input->transform().LocalScale();
    if (RectTransform* main = _setup.mainCanvasRect.Get()) _mainRestScale = main->transform().LocalScale();
    if (_setup.mobile) UpdateCanvasRect();
}

void SafeCanvas::Update() {
    if (!_setup.mobile) return;
    const Vec2 screen = ScreenSize();
    if (OrientationOf(screen) != _currentOrientation) {
        Log::Info("orientation changed!");
        UpdateCanvasRect();
    } else if (screen != _fittedScreen || Screen::SafeArea() != _fittedArea) {
        UpdateCanvasRect();  // a resized window, or a safe area that came late
    }
}

void SafeCanvas::UpdateCanvasRect() {
    Log::Info("Adjusting Safe Canvas...");
    // Stored before the check for a main rectangle, so Update does not try again each frame while
    // there is none.
    _fittedScreen = ScreenSize();
    _fittedArea = Screen::SafeArea();
    _currentOrientation = OrientationOf(_fittedScreen);
    RectTransform* main = _setup.mainCanvasRect.Get();
    if (!main) return;
    // The insets are window pixels; the rectangle is laid out in canvas units.
    const Canvas* canvas = main->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Insets in = InsetsFor(_fittedScreen, _fittedArea);
    const Vec2 topLeft = Vec2(in.left, in.top) / scale;
    const Vec2 bottomRight = Vec2(in.right, in.bottom) / scale;
    main->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    main->sizeDelta = -(topLeft + bottomRight);
    // The position is that of the pivot, so it depends on the new size. With a pivot of 0.5, a
    // left inset of 100 and none on the right, the width changes by -100 and the pivot moves by
    // 100 - 50 = 50.
    main->anchoredPosition = topLeft + main->pivot * main->sizeDelta;

    RectTransform* input = _setup.inputScalable.Get();
    const RectTransform* mainUI = _setup.mainUI.Get();
    const float width = mainUI ? mainUI->Rect().width : INPUT_NATURAL_WIDTH;
    if (input && width < INPUT_NATURAL_WIDTH) {
        Log::Info("Screen is so shmall, rescaling");
        // A width of 1584 gives 0.8 for the row, while the main rectangle takes a fixed factor.
        const float shrink = width / INPUT_NATURAL_WIDTH;
        input->transform().SetLocalScale(_inputRestScale * Vec3(shrink, shrink, 1.0f));
        main->transform().SetLocalScale(_mainRestScale * Vec3(SMALL_SCREEN_SCALE, SMALL_SCREEN_SCALE, 1.0f));
    } else if (input) {
        input->transform().SetLocalScale(_inputRestScale);
        main->transform().SetLocalScale(_mainRestScale);
    }
}

}  // namespace lex
