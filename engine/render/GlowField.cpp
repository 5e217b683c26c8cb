/*
 * Turns a small grid of light into a list of coloured triangles for additive drawing. Build copies
 * the texels into _light, Blur smooths that in place by way of _scratch, the caller's increment
 * turns each result into a colour in _added, and squares with a bright enough corner become
 * triangles. The member buffers are reused, so each Build replaces the previous result.
 */
#include "engine/render/GlowField.h"

#include <algorithm>
#include <cstddef>

namespace lex {

namespace {

// A Gaussian five texels wide: at a sixteenth of the picture it spreads glow
// about 40 pixels, as a nine-texel one did at an eighth.
constexpr float WEIGHTS[3] = {0.402620f, 0.244201f, 0.054489f};

}  // namespace

// Runs across and then down, five reads per pass instead of 25 per texel. Past an edge the border
// texel is repeated, and the weights sum to 1, so an even field keeps its brightness up to the
// border.
void GlowField::Blur(const glm::ivec2& size) {
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + x; };
    _scratch.assign(_light.size(), Vec3(0.0f));
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            Vec3 sum = _light[at(x, y)] * WEIGHTS[0];
            for (int k = 1; k <= 2; ++k) {
                sum += (_light[at(std::max(x - k, 0), y)] + _light[at(std::min(x + k, size.x - 1), y)]) * WEIGHTS[k];
            }
            _scratch[at(x, y)] = sum;
        }
    }
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            Vec3 sum = _scratch[at(x, y)] * WEIGHTS[0];
            for (int k = 1; k <= 2; ++k) {
                sum += (_scratch[at(x, std::max(y - k, 0))] + _scratch[at(x, std::min(y + k, size.y - 1))]) * WEIGHTS[k];
            }
            _light[at(x, y)] = sum;
        }
    }
}

void GlowField::Build(std::span<const float> texels, const glm::ivec2& size, const Increment& increment, float faintest) {
    _triangles.clear();
    _coverage = 0.0f;
    const std::size_t count = static_cast<std::size_t>(std::max(size.x, 0)) * static_cast<std::size_t>(std::max(size.y, 0));
    if (count == 0 || texels.size() < count * 4) return;
    _light.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Written as "not above" so a NaN counts as nothing rather than spreading.
        for (int c = 0; c < 3; ++c) {
            const float v = texels[i * 4 + static_cast<std::size_t>(c)];
            // The cap also turns infinity into 64, which the blur could otherwise spread.
            _light[i][c] = v > 0.0f ? std::min(v, 64.0f) : 0.0f;
        }
    }
    Blur(size);
    _added.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _added[i] = _light[i] == Vec3(0.0f) ? Vec3(0.0f) : glm::max(increment(_light[i]), Vec3(0.0f));
    }
    // Corners at texel centres; the outermost squares reach the picture's edges.
    const auto corner = [&](int x, int y) {
        // With four columns u runs 0, 0.375, 0.625, 1. A grid one texel wide or high has no
        // squares and yields no triangles.
        const float u = x == 0 ? 0.0f : (x == size.x - 1 ? 1.0f : (static_cast<float>(x) + 0.5f) / static_cast<float>(size.x));
        const float v = y == 0 ? 0.0f : (y == size.y - 1 ? 1.0f : (static_cast<float>(y) + 0.5f) / static_cast<float>(size.y));
        return GlowVertex{{u, v}, _added[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + x]};
    };
    const auto bright = [&](const GlowVertex& v) { return std::max({v.color.r, v.color.g, v.color.b}) >= faintest; };
    for (int y = 0; y + 1 < size.y; ++y) {
        for (int x = 0; x + 1 < size.x; ++x) {
            const GlowVertex a = corner(x, y), b = corner(x + 1, y), c = corner(x + 1, y + 1), d = corner(x, y + 1);
            // One bright corner keeps the square, so glow fades out across it instead of stopping
            // at a hard edge.
            if (!bright(a) && !bright(b) && !bright(c) && !bright(d)) continue;
            _triangles.insert(_triangles.end(), {a, b, c, a, c, d});
            _coverage += (b.position.x - a.position.x) * (d.position.y - a.position.y);
        }
    }
}

}  // namespace lex
