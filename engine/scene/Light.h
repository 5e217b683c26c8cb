#pragma once
// A light in the scene: directional (sun, moonlight through a grate) or
// point (a torch, a lantern's flame). Directional lights shine along the
// object's forward (-Z).
#include "engine/core/Component.h"
#include "engine/scene/SeenByCamera.h"

namespace lex {

class Light : public Component, public SeenByCamera {
public:
    enum class Type { Directional, Point };

    Type type = Type::Point;
    Color color{1.0f, 0.85f, 0.6f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    // Set by what makes a light breathe: the intensity it wanders around,
    // which surfaces are lit with (see PointLight). Below 0: `intensity`.
    float steadyIntensity = -1.0f;
};

}  // namespace lex
