#pragma once
// The game camera's fit to the screen and the whole-screen fades. The field
// of view is fitted once per installation (narrow screens see wider, up to
// 90 degrees; wide ones 75) and kept in the preferences, where the settings
// can change it; the guess row's heights follow it (the run director, which
// moves the row, hands in a RowFit). Fades run a full-screen
// overlay between clear, black and white.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

#include <functional>

namespace lex {

class CameraController : public Component {
public:
    static constexpr float PRE_FADE_WAIT = 0.5f;
    static constexpr float MIN_ASPECT_RATIO = 1.333f;
    static constexpr float MAX_ASPECT_RATIO = 1.778f;
    static constexpr float MAX_FOV = 90.0f;  // for the narrowest screens
    static constexpr float MIN_FOV = 75.0f;  // for the widest
    static constexpr const char* FOV_PREF = "FOVAdjusted";

    // Exposure states of SetCameraExposure.
    enum ExposureState { FADE_IN = 0, TO_BLACK = 1, TO_WHITE = 2, WHITE_TO_BLACK = 3 };

    // Scene-set values.
    struct Setup {
        bool ignoreFOVAdjust = false;  // skip the fitting when the controller starts
        Ref<Camera> camera;            // the game camera
        Ref<UiImage> blackOverlay;     // full-screen overlay whose colour is faded
    };

    // Told where the guess row goes each time the view is fitted: rowRange is
    // how far towards its taller height range the screen's shape asks for (1
    // for 4:3 and narrower, 0 for 16:9 and wider), viewShare where the field
    // of view lies between its widest and narrowest (0 at 75 degrees, 1 at 90).
    using RowFit = std::function<void(float rowRange, float viewShare)>;

    explicit CameraController(Setup setup);

    void SetRowFit(RowFit fit) { _rowFit = std::move(fit); }
    void AdjustFOV();
    void SetCameraExposure(int state, float exposureTime);

    // 0 for 4:3 and narrower, 1 for 16:9 and wider.
    static float AspectBlend(float aspect);
    // The overlay's colours at the start and end of a fade state (false outside 0..3).
    static bool ExposureColors(int state, Color& from, Color& to);

    bool BusyFading() const { return _busyFading; }
    bool IsAlreadyFadedIn() const { return _isAlreadyFadedIn; }

protected:
    void Start() override;

private:
    Routine FadeRoutine(int state, float exposureTime);

    bool _busyFading = false;
    bool _isAlreadyFadedIn = false;
    bool _ignoreFOVAdjust;
    Ref<Camera> _camera;
    Ref<UiImage> _blackOverlay;
    RowFit _rowFit;
    RoutineHandle _fadeRoutine;
};

}  // namespace lex
