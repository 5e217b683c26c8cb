#pragma once
// Pictures the dungeon is made of, painted in code: stone blocks, wood grain,
// the destabilizer's edge glow, and a soft value noise to build them from. Same seed, same picture, so each
// picture is painted once and shared by every scene that asks for it.
#include "engine/render/Image.h"

#include <cstdint>

namespace lex {

class ProceduralTextures {
public:
    // Rough stone blocks with dark mortar, in running bond.
    static ImagePtr StoneWall(int size, std::uint32_t seed, int rows = 4, int columns = 3);
    // Flagstones for a floor.
    static ImagePtr Flagstones(int size, std::uint32_t seed);
    // Warm wood with long grain along u.
    static ImagePtr Wood(int size, std::uint32_t seed);
    // The red glow at the screen's edges that pulses while a word destabilizes:
    // clear in the middle, rising steeply towards every edge.
    static ImagePtr EdgeGlow(int size = 128);
    // Smooth noise in [0, 1] (tileable with period `period` cells).
    static float ValueNoise(float x, float y, int period, std::uint32_t seed);
    static float Fractal(float x, float y, int period, std::uint32_t seed, int octaves = 4);
    // The largest side a picture is painted at: a run nobody watches (headless)
    // keeps them tiny. 0: as asked.
    static void SetSizeLimit(int pixels);

private:
    static ImagePtr PaintStoneWall(int size, std::uint32_t seed, int rows, int columns);
    static ImagePtr PaintWood(int size, std::uint32_t seed);
    static ImagePtr Cached(int kind, int size, std::uint32_t seed, int rows, int columns);
};

}  // namespace lex
