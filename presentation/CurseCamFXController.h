#pragma once
// The curses' screen effect: more contrast, less colour, a hue shift, a
// darker vignette and film grain, all growing with Intensity (0..1). Every
// frame it writes the scene camera's post settings from its ranges; at 0 they
// are the scene's own look (the ranges' minimum ends), at 1 the maximum ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderFrame.h"

namespace lex {

class RenderSettings;

class CurseCamFXController : public Component {
public:
    // Scene-set values: the look it grades and the ranges (minimum, maximum).
    struct Setup {
        Ref<RenderSettings> vp;
        float contrastMin = 0.0f, contrastMax = 30.0f;
        float hueShiftMin = 0.0f, hueShiftMax = -10.0f;
        float saturationMin = 0.0f, saturationMax = -50.0f;
        float vigIntensityMin = 0.0f, vigIntensityMax = 0.5f;
        float filmIntesnityMin = 0.0f, filmIntesnityMax = 1.0f;
    };
    // The ranges from the look as it is now: the effect starts from the scene's own grading.
    static Setup StartingFrom(const Ref<RenderSettings>& look);

    explicit CurseCamFXController(Setup setup) : _setup(std::move(setup)) {}

    float Intensity = 0.0f;
    void CamFXUpdateIntensity(float f) { Intensity = f; }

    // The five values at an intensity, as the look receives them.
    struct Values {
        float contrast, hueShift, saturation, vignette, grain;
    };
    Values At(float intensity) const;
    const Setup& Ranges() const { return _setup; }

protected:
    void Update() override;

private:
    Setup _setup;
};

}  // namespace lex
