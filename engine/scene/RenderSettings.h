#pragma once
// The look of a scene: ambient light, fog and the camera's post-processing
// volume (exposure, contrast, saturation, hue, vignette, grain, lift/gamma/gain).
// One per scene; without one, the renderer's defaults apply.
#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace lex {

class RenderSettings : public Component {
public:
    Color ambient{0.08f, 0.07f, 0.06f, 1.0f};
    Fog fog;
    PostSettings post;

    // The active scene's settings, if it has any.
    static RenderSettings* Active();
};

}  // namespace lex
