/*
 * Boils a set of grading values down to one colour matrix and a short polynomial per channel.
 * Update derives the matrix and curve constants when a setting has changed, then Fit samples
 * ExactCurve and fits the polynomials to it. Apply uses the matrix and the fitted curve alone, so
 * it approximates ExactCurve and reflects the last Update. Fit and Apply must map light to the
 * curve variable t in the same way.
 */
#include "engine/render/ColorGrade.h"

#include "engine/render/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

constexpr int FIT_SAMPLES = 256;
// The weights add up to 1, so a grey has its own value as luminance.
constexpr Vec3 LUMA(0.2126f, 0.7152f, 0.0722f);

// The sRGB transfer curve, with its straight piece near black.
float Encode(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

// Hue rotation about the grey axis, then saturation towards luminance, after the filter and exposure.
glm::mat3 ColorMatrix(const PostSettings& settings) {
    const float angle = settings.hueShift * Math::DEG2RAD;
    const float c = std::cos(angle), s = std::sin(angle), k = 1.0f / std::sqrt(3.0f);
    const glm::mat3 cross(0, k, -k, -k, 0, k, k, -k, 0);  // columns of [axis]x
    const glm::mat3 hue = c * glm::mat3(1.0f) + s * cross + (1.0f - c) * glm::mat3(1.0f / 3.0f);
    // glm takes columns, so each row of this matrix is LUMA and every output channel receives the
    // luminance.
    const glm::mat3 grey(LUMA.x, LUMA.x, LUMA.x, LUMA.y, LUMA.y, LUMA.y, LUMA.z, LUMA.z, LUMA.z);
    // -100 gives 0, plain grey; 0 gives 1, no change; 50 gives 1.5. Lower values stop at grey
    // rather than invert the colours.
    const float saturation = std::max(settings.saturation / 100.0f + 1.0f, 0.0f);
    const glm::mat3 saturate = grey + saturation * (glm::mat3(1.0f) - grey);
    // Exposure counts in stops: 1 doubles the light, -1 halves it.
    const Vec3 filter = ColorSpace::ToLinear3(settings.colorFilter) * std::exp2(settings.postExposure);
    return saturate * hue * glm::mat3(filter.x, 0, 0, 0, filter.y, 0, 0, 0, filter.z);
}

// Lift, gamma and gain as a grading volume defines them: the tint counts only
// by its difference from its own luminance, w moves all channels.
Vec3 Tint(const Vec4& value, float scale) {
    const Vec3 rgb = Vec3(value) * scale;
    // Equal channels cancel out: (1, 1, 1) gives no tint at any scale.
    return rgb - glm::dot(rgb, LUMA);
}

// Least squares through the samples, by the normal equations (in double: the
// powers of t up to 12 stay well apart on 0..1).
template <int N>
std::array<double, N> FitPolynomial(const std::array<double, FIT_SAMPLES>& t, const std::array<double, FIT_SAMPLES>& y) {
    // The normal equations with their right side as the last column: a[i][j] sums t^(i+j), and
    // a[i][N] sums t^i times y.
    double a[N][N + 1] = {};
    for (int k = 0; k < FIT_SAMPLES; ++k) {
        double powers[2 * N] = {1.0};
        for (int i = 1; i < 2 * N; ++i) powers[i] = powers[i - 1] * t[static_cast<std::size_t>(k)];
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) a[i][j] += powers[i + j];
            a[i][N] += powers[i] * y[static_cast<std::size_t>(k)];
        }
    }
    for (int i = 0; i < N; ++i) {
        // The largest remaining entry of the column becomes the divisor, which keeps rounding
        // errors small.
        int pivot = i;
        for (int r = i + 1; r < N; ++r) {
            if (std::fabs(a[r][i]) > std::fabs(a[pivot][i])) pivot = r;
        }
        std::swap(a[i], a[pivot]);
        // Clears the column above and below the pivot, so the matrix ends up diagonal and each
        // coefficient needs one division.
        for (int r = 0; r < N; ++r) {
            if (r == i || a[i][i] == 0.0) continue;
            const double f = a[r][i] / a[i][i];
            for (int c = i; c <= N; ++c) a[r][c] -= f * a[i][c];
        }
    }
    std::array<double, N> coefficients{};
    // A column without a usable pivot gives 0 instead of a division by zero.
    for (int i = 0; i < N; ++i) coefficients[static_cast<std::size_t>(i)] = a[i][i] != 0.0 ? a[i][N] / a[i][i] : 0.0;
    return coefficients;
}

}  // namespace

float ColorGrade::ToneMap(float x) {
    x *= 0.6f;
    // An input of 1 becomes 0.6 and comes out near 0.67. Very bright input tends to 2.51 / 2.43, a
    // little above 1, hence the clamp.
    return std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
}

void ColorGrade::Update(const PostSettings& s) {
    // Every setting read below has to be part of the key, or changing it alone would leave the old
    // grade in place.
    const Key key{s.postExposure, s.contrast, s.saturation, s.hueShift, s.colorFilter, s.lift, s.gamma, s.gain};
    if (_key == key) return;
    _key = key;
    _matrix = ColorMatrix(s);
    _contrast = std::max(s.contrast / 100.0f + 1.0f, 0.0f);
    // With equal colour channels and w at 0, lift comes to 0 and gain and gamma to 1, which
    // changes nothing.
    _lift = Tint(s.lift, 0.2f) + Vec3(s.lift.w * 0.2f);
    _gain = Tint(s.gain, 0.8f) + Vec3(s.gain.w * 0.8f + 1.0f);
    // The floor keeps the divisor positive, so the exponent is at most 1000.
    _invGamma = Vec3(1.0f) / glm::max(Tint(s.gamma, 0.8f) + Vec3(s.gamma.w * 0.8f + 1.0f), Vec3(1e-3f));
    Fit();
}

// Contrast pivots on middle grey in log space, so it never clips the highlights.
float ColorGrade::ExactCurve(int channel, float x) const {
    x = std::max(x, 0.0f);
    // 0.18 maps to itself at any contrast; at contrast 20 the exponent is 1.2 and 0.36 becomes
    // about 0.41. Zero is handled apart because 0 to the power 0 is 1, which would lift black to
    // 0.18 at contrast -100.
    float c = x > 0.0f ? 0.18f * std::pow(x / 0.18f, _contrast) : 0.0f;
    // A negative lift can push the value below zero, where a fractional power is not a number.
    c = std::pow(std::max(c * _gain[channel] + _lift[channel], 0.0f), _invGamma[channel]);
    return Encode(ToneMap(c));
}

void ColorGrade::Fit() {
    // Chebyshev nodes: denser towards both ends, where a plain fit strays most.
    std::array<double, FIT_SAMPLES> t{};
    for (int k = 0; k < FIT_SAMPLES; ++k) {
        // The half step keeps t strictly between 0 and 1, so 1 - t * t below is not zero.
        t[static_cast<std::size_t>(k)] = 0.5 - 0.5 * std::cos(Math::PI * (k + 0.5) / FIT_SAMPLES);
    }
    constexpr double STEP = 1.02;
    for (int channel = 0; channel < 3; ++channel) {
        std::array<double, FIT_SAMPLES> y{}, slope{};
        for (int k = 0; k < FIT_SAMPLES; ++k) {
            const double tk = t[static_cast<std::size_t>(k)];
            // Inverts t = sqrt(x / (1 + x)), which squeezes all light from 0 upwards into 0..1: t
            // = 0.5 stands for x = 1/3. The floor keeps x positive for the steps up and down.
            const double x = std::max(tk * tk / (1.0 - tk * tk), 1e-6);
            y[static_cast<std::size_t>(k)] = ExactCurve(channel, static_cast<float>(x));
            const double up = std::max<double>(ExactCurve(channel, static_cast<float>(x * STEP)), 1e-6);
            const double down = std::max<double>(ExactCurve(channel, static_cast<float>(x / STEP)), 1e-6);
            // The steepness in log-log terms, measured across a step of 2% each way: an output
            // growing as x^(1/2.2) gives 1. Where the curve sits flat at 0 or 1, both samples
            // agree and the slope is 0.
            slope[static_cast<std::size_t>(k)] = std::clamp(2.2 * std::log(up / down) / std::log(STEP * STEP), 0.0, 4.0);
        }
        const auto curve = FitPolynomial<CURVE_TERMS>(t, y);
        const auto slopes = FitPolynomial<CURVE_TERMS>(t, slope);
        for (int i = 0; i < CURVE_TERMS; ++i) {
            // Stored by term, then channel, so Apply can work on all three channels with one
            // vector.
            _curve[static_cast<std::size_t>(i)][channel] = static_cast<float>(curve[static_cast<std::size_t>(i)]);
            _slope[static_cast<std::size_t>(i)][channel] = static_cast<float>(slopes[static_cast<std::size_t>(i)]);
        }
    }
}

Vec3 ColorGrade::Apply(const Vec3& linear) const {
    // The matrix can produce negative channels, which the square root below cannot take.
    const Vec3 c = glm::max(_matrix * linear, Vec3(0.0f));
    const Vec3 t = glm::sqrt(c / (Vec3(1.0f) + c));
    Vec3 out = _curve[CURVE_TERMS - 1];
    // Horner's scheme, from the highest term down.
    for (int i = CURVE_TERMS - 2; i >= 0; --i) out = out * t + _curve[static_cast<std::size_t>(i)];
    // A fitted polynomial may overshoot slightly at the ends.
    return glm::clamp(out, Vec3(0.0f), Vec3(1.0f));
}

}  // namespace lex
