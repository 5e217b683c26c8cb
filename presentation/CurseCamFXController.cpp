/*
 * Blends five post settings between two ends by one clamped intensity and writes them over the
 * look on each update. StartingFrom reads the lower ends out of the look, so it must run before
 * the first Update overwrites them.
 */
#include "presentation/CurseCamFXController.h"

#include "engine/scene/RenderSettings.h"

#include <algorithm>

namespace lex {

// Only the minimum ends come from the look. The maximum ends keep their defaults and are absolute
// values, not offsets; an empty reference leaves all defaults.
CurseCamFXController::Setup CurseCamFXController::StartingFrom(const Ref<RenderSettings>& look) {
    Setup setup;
    setup.vp = look;
    if (const RenderSettings* l = look.Get()) {
        setup.contrastMin = l->post.contrast;
        setup.hueShiftMin = l->post.hueShift;
        setup.saturationMin = l->post.saturation;
        setup.vigIntensityMin = l->post.vignetteIntensity;
        setup.filmIntesnityMin = l->post.grainIntensity;
    }
    return setup;
}

CurseCamFXController::Values CurseCamFXController::At(float intensity) const {
    const float t = std::clamp(intensity, 0.0f, 1.0f);
    // The ends may run downwards: saturation from 0 to -50 at intensity 0.5 gives -25.
    const auto lerp = [t](float min, float max) { return min + t * (max - min); };
    const Setup& s = _setup;
    return Values{lerp(s.contrastMin, s.contrastMax), lerp(s.hueShiftMin, s.hueShiftMax),
                  lerp(s.saturationMin, s.saturationMax), lerp(s.vigIntensityMin, s.vigIntensityMax),
                  lerp(s.filmIntesnityMin, s.filmIntesnityMax)};
}

void CurseCamFXController::Update() {
    RenderSettings* look = _setup.vp.Get();
    if (!look) return;
    const Values v = At(Intensity);
    look->post.contrast = v.contrast;
    look->post.hueShift = v.hueShift;
    look->post.saturation = v.saturation;
    look->post.vignetteIntensity = v.vignette;
    look->post.grainIntensity = v.grain;
}

}  // namespace lex
