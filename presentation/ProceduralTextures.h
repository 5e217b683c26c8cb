#pragma once
// Pictures the dungeon is made of, painted in code: stone blocks, wood grain,
// a flame's frames and its glow, the destabilizer's edge glow, and a soft
// value noise to build them from. Same seed, same picture, so each
// picture is painted once and shared by every scene that asks for it.
#include "engine/core/Math.h"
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
    // A flame's frames, played in turn: FLAME_FRAMES frames in a grid of
    // FLAME_COLUMNS, each frameHeight tall and half as wide, the base near the
    // bottom. Turbulence rises through the frames, and the last leads back
    // into the first. Colour fades from a pale core through orange to red at
    // the edges, alpha as the flame's strength (drawn additively). A candle's
    // is a calm drop; a torch's is broad and breaks into licking tongues.
    enum class FlameKind { Candle, Torch };
    static constexpr int FLAME_FRAMES = 16;
    static constexpr int FLAME_COLUMNS = 4;
    static constexpr float FLAME_BASE = 0.08f;  // share of a frame's height below the flame
    // frameHeight 0: about what the flame covers on screen (a torch's 64
    // pixels, a candle's 32).
    static ImagePtr Flame(FlameKind kind, int frameHeight = 0);
    // The picture rectangle of a frame (x, y from the top, width, height).
    static Vec4 FlameFrame(int frame);
    // A soft white spot fading to nothing at its rim: the glow round a flame.
    static ImagePtr Glow(int size = 32);
    // The red glow at the screen's edges that pulses while a word destabilizes:
    // clear in the middle, rising steeply towards every edge.
    static ImagePtr EdgeGlow(int size = 128);
    // Smooth noise in [0, 1] (tileable with period `period` cells).
    static float ValueNoise(float x, float y, int period, std::uint32_t seed);
    static float Fractal(float x, float y, int period, std::uint32_t seed, int octaves = 4);
    // The largest side the running engine's pictures are painted at
    // (AssetModule::pictureSizeLimit): a run nobody watches (headless) keeps
    // them tiny. 0: as asked.
    static void SetSizeLimit(int pixels);

private:
    static ImagePtr PaintStoneWall(int size, std::uint32_t seed, int rows, int columns);
    static ImagePtr PaintWood(int size, std::uint32_t seed);
    static ImagePtr PaintFlame(FlameKind kind, int frameHeight);
    static ImagePtr PaintGlow(int size);
    static ImagePtr Cached(int kind, int size, std::uint32_t seed, int rows, int columns);
};

}  // namespace lex
