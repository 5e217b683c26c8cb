#pragma once
// Where on screen the glow is: the small blurred glow picture, read back
// each frame, cut into tiles that it lights or leaves dark. The colour pass
// samples the glow only over lit tiles, because under software GL a filtered
// texture read on every pixel costs more than the whole glow chain, while in
// a dark room only the flames and a few bright letters glow. Plain data:
// tested without a GL context.
#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace lex {

class GlowMask {
public:
    // Glow texels per tile side: 64 screen pixels with the glow at an eighth.
    static constexpr int TILE = 8;

    struct Rect {
        Vec2 low{0.0f};   // 0..1 across the screen, y up as in GL
        Vec2 high{0.0f};
    };

    // `texels` are RGBA floats, `size.x` per row, bottom row first (as GL
    // reads them). A tile is lit when a texel its pixels may filter from (its
    // own and the ring around it) has a channel above `threshold`.
    void Build(std::span<const float> texels, const glm::ivec2& size, float threshold);

    bool AnyLit() const { return !_lit.empty(); }
    bool AllLit() const { return _dark.empty() && !_lit.empty(); }
    // Rows of neighbouring tiles alike are merged; together they cover the screen once.
    const std::vector<Rect>& Lit() const { return _lit; }
    const std::vector<Rect>& Dark() const { return _dark; }

private:
    bool TileLit(std::span<const float> texels, const glm::ivec2& size, int tx, int ty, float threshold) const;

    std::vector<Rect> _lit;
    std::vector<Rect> _dark;
};

}  // namespace lex
