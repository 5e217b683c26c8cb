/*
 * Paints stone, wood, flame and glow pictures pixel by pixel as RGBA images. An integer hash feeds
 * ValueNoise(), Fractal() layers that noise, and the stone, wood and flame painters build on it,
 * so the same arguments paint the same picture. Most requests go through Cached(), which applies
 * the size limit and keeps each picture in a map that all engines share under one mutex;
 * EdgeGlow() paints anew at each call. Flames are a sheet of frames, and FlameFrame() must divide
 * it by the same grid that PaintFlame() fills.
 */
#include "presentation/ProceduralTextures.h"

#include "engine/core/Math.h"
#include "engine/core/ParallelRows.h"
#include "presentation/AssetModule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace lex {

namespace {

// Unsigned arithmetic wraps by definition, so negative coordinates and large products are well
// defined. The shifts fold high bits into the low ones, which are those Unit() reads.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A float holds 24 bits exactly, so no hash value is rounded before the division. Both 0 and 1 can
// come out.
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

// The slope is zero at 0 and at 1, so neighbouring noise cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float Square(float v) { return v * v; }

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128, not 127.
void Put(Image& image, int x, int y, const Vec3& rgb) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<std::uint8_t>(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    image.rgba[i + 3] = 255;
}

}  // namespace

// Blends the hashed values at the four corners of the cell around the point. The corners wrap, so
// the noise repeats every period cells; period must be at least 1.
float ProceduralTextures::ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - x0), fy = Smooth(y - y0);
    auto at = [&](int ix, int iy) {
        // The remainder keeps the sign of ix, hence the second step: with a period of 4, -1 stays
        // -1, then becomes 3.
        const int px = ((ix % period) + period) % period, py = ((iy % period) + period) % period;
        return Unit(Hash(px, py, seed));
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return Math::LerpUnclamped(Math::LerpUnclamped(a, b, fx), Math::LerpUnclamped(c, d, fx), fy);
}

// Frequency and period double together, so every octave repeats over the same distance as the
// first and the sum still tiles. Dividing by the summed weights (0.9375 for four octaves) keeps
// the result within 0 to 1. At least one octave is needed, or this divides zero by zero.
float ProceduralTextures::Fractal(float x, float y, int period, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * amp;
        norm += amp;
        x *= 2.0f;
        y *= 2.0f;
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

namespace {
enum Kind { STONE_WALL, WOOD, FLAME, GLOW };
std::mutex g_cacheMutex;
// Pictures depend only on what they are asked for, so engines share them.
std::map<std::tuple<int, int, std::uint32_t, int, int>, ImagePtr> g_cache;
}  // namespace

void ProceduralTextures::SetSizeLimit(int pixels) {
    if (AssetModule* assets = AssetModule::OfRunningEngine()) assets->pictureSizeLimit = pixels;
}

ImagePtr ProceduralTextures::Cached(int kind, int size, std::uint32_t seed, int rows, int columns) {
    const AssetModule* assets = AssetModule::Current();
    // The limit comes before the key is built: under a limit of 256, requests for 512 and 1024
    // share one picture. For flames it bounds the height of one frame, not of the sheet.
    if (assets && assets->pictureSizeLimit > 0) size = std::min(size, assets->pictureSizeLimit);
    // Held while painting, so a second thread asking for the same picture waits and gets the
    // finished one. A painter must not call Cached(), because this mutex cannot be locked twice by
    // one thread.
    std::lock_guard lock(g_cacheMutex);
    ImagePtr& slot = g_cache[{kind, size, seed, rows, columns}];
    if (slot) return slot;
    switch (kind) {
        case STONE_WALL: slot = PaintStoneWall(size, seed, rows, columns); break;
        case WOOD: slot = PaintWood(size, seed); break;
        // A flame has no seed of its own; Flame() passes its kind in that place, which also keeps
        // the kinds apart in the key.
        case FLAME: slot = PaintFlame(static_cast<FlameKind>(seed), size); break;
        default: slot = PaintGlow(size); break;
    }
    return slot;
}

ImagePtr ProceduralTextures::StoneWall(int size, std::uint32_t seed, int rows, int columns) {
    return Cached(STONE_WALL, size, seed, rows, columns);
}

ImagePtr ProceduralTextures::Wood(int size, std::uint32_t seed) { return Cached(WOOD, size, seed, 0, 0); }

ImagePtr ProceduralTextures::PaintStoneWall(int size, std::uint32_t seed, int rows, int columns) {
    auto image = std::make_shared<Image>(size, size);
    const float rowH = 1.0f / rows, colW = 1.0f / columns;
    // Each call writes only the pixels of its own row, so rows can be painted in any order without
    // a lock.
    ParallelRows::Run(size, [&](int y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const int row = static_cast<int>(v / rowH);
            // Every second row moves half a stone sideways, so the upright joints of neighbouring
            // rows do not line up.
            const float shifted = u + (row % 2 ? colW * 0.5f : 0.0f);
            const int col = static_cast<int>(std::floor(shifted / colW));
            const float bu = shifted / colW - std::floor(shifted / colW);
            const float bv = v / rowH - row;
            // Both distances are in column widths, so joints are equally thick either way: with 8
            // rows and 4 columns, half a stone's height counts as 0.25.
            const float edge = std::min({bu, 1.0f - bu, bv * columns / static_cast<float>(rows), (1.0f - bv) * columns / static_cast<float>(rows)});
            const float grain = Fractal(u * 16, v * 16, 16, seed, 4);
            // A shifted row runs past the right edge, and wrapping the column gives both parts of
            // the split stone one tone. With 4 columns, u = 0.95 shifts to 1.075, which is column
            // 4 and wraps to 0.
            const float tone = 0.75f + 0.5f * Unit(Hash(col % columns, row, seed));
            // Mortar gives way to stone between 0.02 and 0.06 from the edge; the grain moves that
            // border by up to 0.015 either way, which roughens it.
            const float mortar = Math::InverseLerp(0.02f, 0.06f, edge + (grain - 0.5f) * 0.03f);
            Vec3 stone = Vec3(0.42f, 0.38f, 0.34f) * tone * (0.7f + 0.6f * grain);
            const Vec3 gap(0.08f, 0.07f, 0.06f);
            Put(*image, x, y, glm::mix(gap, stone, mortar));
        }
    });
    return image;
}

ImagePtr ProceduralTextures::Flagstones(int size, std::uint32_t seed) { return StoneWall(size, seed + 17, 3, 3); }

ImagePtr ProceduralTextures::PaintWood(int size, std::uint32_t seed) {
    auto image = std::make_shared<Image>(size, size);
    ParallelRows::Run(size, [&](int y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float warp = Fractal(u * 4, v * 4, 4, seed, 3);
            // The factor 24 makes 12 whole light and dark cycles from top to bottom, so the bands
            // meet where the picture repeats. Keep it even. The warp shifts them by up to three
            // cycles.
            const float rings = 0.5f + 0.5f * std::sin((v * 24.0f + warp * 6.0f) * Math::PI);
            const float fibre = Fractal(u * 64, v * 4, 64, seed + 5, 2);
            const float t = 0.55f + 0.25f * rings + 0.2f * fibre;
            Put(*image, x, y, Vec3(0.45f, 0.27f, 0.14f) * t);
        }
    });
    return image;
}

ImagePtr ProceduralTextures::Flame(FlameKind kind, int frameHeight) {
    if (frameHeight <= 0) frameHeight = kind == FlameKind::Torch ? 64 : 32;
    return Cached(FLAME, std::max(frameHeight, 8), static_cast<std::uint32_t>(kind), 0, 0);
}

ImagePtr ProceduralTextures::Glow(int size) { return Cached(GLOW, std::max(size, 4), 0, 0, 0); }

// Gives the frame's left and top, then its width and height, as fractions of the sheet. Any frame
// number wraps, so -1 is the last frame. FLAME_FRAMES must be a multiple of FLAME_COLUMNS, since
// the row count is a whole-number division.
Vec4 ProceduralTextures::FlameFrame(int frame) {
    constexpr int ROWS = FLAME_FRAMES / FLAME_COLUMNS;
    const int f = ((frame % FLAME_FRAMES) + FLAME_FRAMES) % FLAME_FRAMES;
    return Vec4(static_cast<float>(f % FLAME_COLUMNS) / FLAME_COLUMNS, static_cast<float>(f / FLAME_COLUMNS) / ROWS,
                1.0f / FLAME_COLUMNS, 1.0f / ROWS);
}

namespace {

struct FlameShape {
    float width;       // half-width at the widest, in half-frames
    float widest;      // height of the widest point, 0 at the base and 1 at the tip
    float sway;        // how far the tip wanders
    float turbulence;  // how deeply rising noise cuts into the upper flame
};

constexpr FlameShape CANDLE{0.58f, 0.22f, 0.25f, 0.45f};
constexpr FlameShape TORCH{0.95f, 0.3f, 0.5f, 1.6f};

// The flame at a point of one frame: x across (-1..1), y up from the base
// (0) to the tip (1). Gives its strength (alpha) and its heat (colour: the
// middle and the base burn hottest). phase scrolls the noise up by whole
// cells over the loop, so the frames run round seamlessly.
Vec2 FlameAt(const FlameShape& shape, float x, float y, float phase) {
    constexpr int PERIOD = 4;  // noise cells across the frame and over the loop
    // Scaling by y squared keeps the base still and lets the tip move by at most shape.sway.
    const float sway = (ProceduralTextures::ValueNoise(1.5f, y * 1.5f - phase, PERIOD, 71) - 0.5f) * 2.0f * shape.sway * y * y;
    const float across = std::fabs(x - sway);
    // A drop: round below the widest point, drawn out into a point above it.
    const float below = (shape.widest - y) / shape.widest;
    // For the candle at y = 0.11, half its widest height, below is 0.5 and the half-width is 0.58
    // * 0.866, about 0.5. At the base and at the tip it is zero.
    const float width = y < shape.widest ? shape.width * std::sqrt(Math::Clamp01(1.0f - below * below))
                                         : shape.width * std::pow(Math::Clamp01((1.0f - y) / (1.0f - shape.widest)), 0.9f);
    // Also keeps the division by width below from meeting zero.
    if (width <= 0.0f) return Vec2(0.0f);
    const float noise = ProceduralTextures::Fractal((x + 1.0f) * 2.0f, y * 3.0f - phase, PERIOD, 83, 3);
    // The cut is nothing at the base and reaches full depth at about y = 0.77. Noise under 0.42
    // makes the first term negative, which strengthens the flame there.
    const float cut = (noise - 0.42f) * shape.turbulence * Math::Clamp01(y * 1.3f) + 0.1f * y;
    const float t = across / width;
    const float strength = Math::Clamp01((1.0f - t * t) * (1.2f - 0.5f * y) - cut);
    const float heat = Math::Clamp01((1.0f - t) * (1.25f - 0.8f * y) - cut);
    return Vec2(strength, std::min(heat, strength));
}

// Two ramps that meet at orange when heat is 0.55; heat must lie within 0 to 1.
Vec3 FlameColour(float heat) {
    const Vec3 red(0.75f, 0.14f, 0.03f), orange(1.0f, 0.5f, 0.12f), core(1.0f, 0.92f, 0.7f);
    return heat < 0.55f ? glm::mix(red, orange, heat / 0.55f) : glm::mix(orange, core, (heat - 0.55f) / 0.45f);
}

}  // namespace

ImagePtr ProceduralTextures::PaintFlame(FlameKind kind, int frameHeight) {
    const FlameShape& shape = kind == FlameKind::Torch ? TORCH : CANDLE;
    const int fh = frameHeight, fw = std::max(frameHeight / 2, 4);
    auto image = std::make_shared<Image>(fw * FLAME_COLUMNS, fh * (FLAME_FRAMES / FLAME_COLUMNS));
    for (int frame = 0; frame < FLAME_FRAMES; ++frame) {
        // The phase covers 4 cells over the loop and must match PERIOD in FlameAt(): a frame after
        // the last would equal the first.
        const float phase = 4.0f * static_cast<float>(frame) / FLAME_FRAMES;
        const int ox = (frame % FLAME_COLUMNS) * fw, oy = (frame / FLAME_COLUMNS) * fh;
        for (int py = 0; py < fh; ++py) {
            for (int px = 0; px < fw; ++px) {
                // A little room on every side, so mip levels never bleed into the next frame.
                const float x = ((px + 0.5f) / fw * 2.0f - 1.0f) * 1.1f;
                // Picture rows count downwards, so the height is flipped. The base lies FLAME_BASE
                // above the frame's bottom and the tip at 96% of its height.
                const float y = (1.0f - (py + 0.5f) / fh - FLAME_BASE) / (0.96f - FLAME_BASE);
                const Vec2 flame = y < 0.0f || y > 1.0f ? Vec2(0.0f) : FlameAt(shape, x, y, phase);
                std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(oy + py) * image->width + ox + px) * 4];
                // Pixels outside the flame have zero heat and so become red with zero alpha, not
                // black; blending between pixels then brings no dark rim to the edge.
                const Vec3 c = FlameColour(flame.y);
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
                // Strength of two thirds or more is fully opaque, leaving only the rim
                // translucent.
                p[3] = static_cast<std::uint8_t>(Math::Clamp01(flame.x * 1.5f) * 255.0f + 0.5f);
            }
        }
    }
    return image;
}

// White throughout, with the shape in the alpha alone: full at the centre, 64 halfway out, and
// zero from the inscribed circle to the corners.
ImagePtr ProceduralTextures::PaintGlow(int size) {
    auto image = std::make_shared<Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = glm::length(Vec2((x + 0.5f) / size, (y + 0.5f) / size) * 2.0f - 1.0f);
            std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(Square(Math::Clamp01(1.0f - r)) * 255.0f + 0.5f);
        }
    }
    return image;
}

ImagePtr ProceduralTextures::EdgeGlow(int size) {
    const int n = std::max(size, 1);
    auto image = std::make_shared<Image>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = std::fabs((x + 0.5f) / n * 2.0f - 1.0f), v = std::fabs((y + 0.5f) / n * 2.0f - 1.0f);
            // The sixth power keeps the middle almost clear: halfway to the edge alpha is 3, and
            // it nears 200 at the border. Taking the larger of u and v makes the glow follow the
            // square frame.
            const float edge = std::pow(std::max(u, v), 6.0f);
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = 230, p[1] = 30, p[2] = 20;
            p[3] = static_cast<std::uint8_t>(std::min(1.0f, edge) * 200.0f);
        }
    }
    return image;
}

}  // namespace lex
