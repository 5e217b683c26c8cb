#pragma once
// Fits the run's interface into the part of a phone's screen that no notch,
// rounded corner or camera covers (Screen::SafeArea(), which a desktop can
// be told to simulate). The bottom edge may reach into the home bar's inset
// up to MIN_LOWER_THRESH pixels from the screen's edge, since that strip is
// only touched, never hidden. On a screen too small for the guess row's
// natural width the row and the interface are shrunk to fit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lex {

class RectTransform;

class SafeCanvas : public Component {
public:
    static constexpr float MIN_LOWER_THRESH = 15.0f;      // pixels
    static constexpr float INPUT_NATURAL_WIDTH = 1980.0f;  // canvas units the row was made for
    static constexpr float SMALL_SCREEN_SCALE = 0.95f;

    enum class Orientation { Landscape, Portrait };

    // Scene-set values.
    struct Setup {
        bool mobile = false;  // phones, or a desktop simulating a phone's safe area
        Ref<RectTransform> mainCanvasRect;  // stretched over its parent; its edges are moved in
        Ref<RectTransform> mainUI;          // the canvas whose width tells a small screen
        Ref<RectTransform> inputScalable;   // may be empty: nothing is shrunk
    };

    // Window pixels the interface keeps clear of each edge.
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    // The insets for a screen of this size and its safe area (x, y, width,
    // height, y down as the window's pixels run).
    static Insets InsetsFor(Vec2 screen, const Vec4& safeArea);
    static Orientation OrientationOf(Vec2 screen);
    // A phone, or a screen told to keep some of its edges clear (a desktop
    // simulating a phone): what the scene sets `mobile` from.
    static bool ScreenHasSafeArea();

    explicit SafeCanvas(Setup setup);

    void UpdateCanvasRect();
    Orientation CurrentOrientation() const { return _currentOrientation; }

protected:
    void Start() override;
    void Update() override;

private:
    Setup _setup;
    Orientation _currentOrientation = Orientation::Landscape;
    Vec2 _fittedScreen{0.0f};
    Vec4 _fittedArea{0.0f};
    Vec3 _inputRestScale{1.0f}, _mainRestScale{1.0f};
};

}  // namespace lex
