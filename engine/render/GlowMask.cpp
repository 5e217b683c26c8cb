#include "engine/render/GlowMask.h"

#include <algorithm>
#include <cstddef>

namespace lex {

bool GlowMask::TileLit(std::span<const float> texels, const glm::ivec2& size, int tx, int ty, float threshold) const {
    // Bilinear reads near a tile's edge reach one texel into the next tile.
    const int x0 = std::max(tx * TILE - 1, 0), x1 = std::min((tx + 1) * TILE + 1, size.x);
    const int y0 = std::max(ty * TILE - 1, 0), y1 = std::min((ty + 1) * TILE + 1, size.y);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float* texel = &texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4];
            // Written as "not below" so a NaN or infinity counts as lit.
            for (int c = 0; c < 3; ++c) {
                if (!(texel[c] <= threshold)) return true;
            }
        }
    }
    return false;
}

void GlowMask::Build(std::span<const float> texels, const glm::ivec2& size, float threshold) {
    _lit.clear();
    _dark.clear();
    if (size.x <= 0 || size.y <= 0 || texels.size() < static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        return;
    }
    const glm::ivec2 tiles = (size + (TILE - 1)) / TILE;
    // Tile edges in screen units, computed once so neighbouring rectangles share them exactly.
    const auto edge = [](int texel, int count) { return static_cast<float>(std::min(texel, count)) / static_cast<float>(count); };
    for (int ty = 0; ty < tiles.y; ++ty) {
        const float low = edge(ty * TILE, size.y), high = edge((ty + 1) * TILE, size.y);
        int start = 0;
        bool startLit = TileLit(texels, size, 0, ty, threshold);
        for (int tx = 1; tx <= tiles.x; ++tx) {
            const bool lit = tx < tiles.x && TileLit(texels, size, tx, ty, threshold);
            if (tx < tiles.x && lit == startLit) continue;
            const Rect run{{edge(start * TILE, size.x), low}, {edge(tx * TILE, size.x), high}};
            (startLit ? _lit : _dark).push_back(run);
            start = tx;
            startLit = lit;
        }
    }
}

}  // namespace lex
