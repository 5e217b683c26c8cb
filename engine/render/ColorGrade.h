#pragma once
// The scene's colour grading and tone mapping, worked out once a frame from
// its post settings and applied by every shader as it writes its pixel (there
// is no full-screen colour pass: under software GL one costs as much as a
// third of the scene). Per pixel it is a 3x3 matrix (exposure, colour
// filter, hue, saturation), then per channel one polynomial in
// t = sqrt(x / (1 + x)) standing for the rest of the chain (contrast about
// middle grey, lift, gain, gamma, the filmic tone curve, sRGB encoding): a
// handful of multiply-adds instead of four powers. The fit is remade only
// when the settings change, within about one 8-bit step of the exact chain.
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

#include <array>
#include <optional>

namespace lex {

class ColorGrade {
public:
    static constexpr int CURVE_TERMS = 7;  // a polynomial of degree 6

    ColorGrade() { Update(PostSettings{}); }
    // Refits when the grading settings differ from the last ones.
    void Update(const PostSettings& settings);

    // Linear scene light to graded linear light (before the curve).
    const glm::mat3& Matrix() const { return _matrix; }
    // Coefficients of t^0 .. t^6, red, green and blue in x, y, z.
    const std::array<Vec3, CURVE_TERMS>& Curve() const { return _curve; }
    // The same for 2.2 times the curve's slope in logs: how strongly a
    // stored (sRGB) texel's difference from its neighbours shows once lit
    // and graded (see the standard surface lit per vertex).
    const std::array<Vec3, CURVE_TERMS>& Slope() const { return _slope; }

    // The finished, sRGB-encoded colour of `linear` (no vignette or grain), as the shaders compute it.
    Vec3 Apply(const Vec3& linear) const;
    // What the curve stands for, channel 0..2, exactly.
    float ExactCurve(int channel, float x) const;
    // The filmic tone curve alone (linear in, linear out, 0..1).
    static float ToneMap(float x);

private:
    struct Key {
        float exposure, contrast, saturation, hueShift;
        Color filter;
        Vec4 lift, gamma, gain;
        bool operator==(const Key&) const = default;
    };
    void Fit();

    std::optional<Key> _key;
    glm::mat3 _matrix{1.0f};
    float _contrast = 1.0f;
    Vec3 _lift{0.0f}, _gain{1.0f}, _invGamma{1.0f};
    std::array<Vec3, CURVE_TERMS> _curve{};
    std::array<Vec3, CURVE_TERMS> _slope{};
};

}  // namespace lex
