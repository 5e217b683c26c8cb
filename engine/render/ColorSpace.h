#pragma once
// Colours are written as they look on screen (sRGB); lighting adds and
// multiplies light, which only works on linear values. The renderer converts
// at the edges: inputs here, outputs in the final pass.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace lex::ColorSpace {

inline float ToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// A glowing colour is a colour times an intensity (the game multiplies by up
// to 32): the colour part is converted, the intensity stays a plain factor,
// so the hue survives however bright it gets.
inline Vec3 ToLinear3(const Color& c) {
    const float peak = std::max(c.r, std::max(c.g, c.b));
    const float intensity = peak > 1.0f ? peak : 1.0f;
    return Vec3(ToLinear(c.r / intensity), ToLinear(c.g / intensity), ToLinear(c.b / intensity)) * intensity;
}
inline Color ToLinear(const Color& c) { return Color(ToLinear3(c), c.a); }

}  // namespace lex::ColorSpace
