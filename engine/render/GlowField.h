#pragma once
// The glow as the screen gets it, worked out on the CPU from the kept light
// read back at a sixteenth of the picture's size (a few kilobytes): blurred
// there, turned into what it adds to the finished colour, and laid out as a
// grid of coloured triangles over the squares it reaches, and only those.
// Drawing that grid costs a blend per pixel it covers and no texture read;
// a dark room's glow reaches a fraction of the screen. Plain data: tested
// without a GL context.
#include "engine/core/Math.h"

#include <functional>
#include <span>
#include <vector>

namespace lex {

struct GlowVertex {
    Vec2 position;  // 0..1 across the picture, y up as in GL
    Vec3 color;     // added to the finished colour
};

class GlowField {
public:
    // What a texel's light adds to the finished colour (graded, less black).
    using Increment = std::function<Vec3(const Vec3& light)>;

    // `texels` are RGBA floats, `size.x` per row, bottom row first (as GL
    // reads them). Squares whose four corners all add less than `faintest`
    // (in 0..1 steps of finished colour) are left out.
    void Build(std::span<const float> texels, const glm::ivec2& size, const Increment& increment, float faintest);

    const std::vector<GlowVertex>& Triangles() const { return _triangles; }
    // The share of the picture the triangles cover (0..1).
    float Coverage() const { return _coverage; }

private:
    void Blur(const glm::ivec2& size);

    std::vector<Vec3> _light, _scratch, _added;
    std::vector<GlowVertex> _triangles;
    float _coverage = 0.0f;
};

}  // namespace lex
