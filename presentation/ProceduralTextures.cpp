#include "presentation/ProceduralTextures.h"

#include "engine/core/Math.h"
#include "engine/core/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace lex {

namespace {

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

void Put(Image& image, int x, int y, const Vec3& rgb) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<std::uint8_t>(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    image.rgba[i + 3] = 255;
}

}  // namespace

float ProceduralTextures::ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - x0), fy = Smooth(y - y0);
    auto at = [&](int ix, int iy) {
        const int px = ((ix % period) + period) % period, py = ((iy % period) + period) % period;
        return Unit(Hash(px, py, seed));
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return Math::LerpUnclamped(Math::LerpUnclamped(a, b, fx), Math::LerpUnclamped(c, d, fx), fy);
}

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
enum Kind { STONE_WALL, WOOD };
std::mutex g_cacheMutex;
std::map<std::tuple<int, int, std::uint32_t, int, int>, ImagePtr> g_cache;
int g_sizeLimit = 0;
}  // namespace

void ProceduralTextures::SetSizeLimit(int pixels) {
    std::lock_guard lock(g_cacheMutex);
    g_sizeLimit = pixels;
}

ImagePtr ProceduralTextures::Cached(int kind, int size, std::uint32_t seed, int rows, int columns) {
    std::lock_guard lock(g_cacheMutex);
    if (g_sizeLimit > 0) size = std::min(size, g_sizeLimit);
    ImagePtr& slot = g_cache[{kind, size, seed, rows, columns}];
    if (!slot) slot = kind == STONE_WALL ? PaintStoneWall(size, seed, rows, columns) : PaintWood(size, seed);
    return slot;
}

ImagePtr ProceduralTextures::StoneWall(int size, std::uint32_t seed, int rows, int columns) {
    return Cached(STONE_WALL, size, seed, rows, columns);
}

ImagePtr ProceduralTextures::Wood(int size, std::uint32_t seed) { return Cached(WOOD, size, seed, 0, 0); }

ImagePtr ProceduralTextures::PaintStoneWall(int size, std::uint32_t seed, int rows, int columns) {
    auto image = std::make_shared<Image>(size, size);
    const float rowH = 1.0f / rows, colW = 1.0f / columns;
    ParallelRows::Run(size, [&](int y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const int row = static_cast<int>(v / rowH);
            const float shifted = u + (row % 2 ? colW * 0.5f : 0.0f);
            const int col = static_cast<int>(std::floor(shifted / colW));
            const float bu = shifted / colW - std::floor(shifted / colW);
            const float bv = v / rowH - row;
            const float edge = std::min({bu, 1.0f - bu, bv * columns / static_cast<float>(rows), (1.0f - bv) * columns / static_cast<float>(rows)});
            const float grain = Fractal(u * 16, v * 16, 16, seed, 4);
            const float tone = 0.75f + 0.5f * Unit(Hash(col % columns, row, seed));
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
            const float rings = 0.5f + 0.5f * std::sin((v * 24.0f + warp * 6.0f) * Math::PI);
            const float fibre = Fractal(u * 64, v * 4, 64, seed + 5, 2);
            const float t = 0.55f + 0.25f * rings + 0.2f * fibre;
            Put(*image, x, y, Vec3(0.45f, 0.27f, 0.14f) * t);
        }
    });
    return image;
}

ImagePtr ProceduralTextures::EdgeGlow(int size) {
    const int n = std::max(size, 1);
    auto image = std::make_shared<Image>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = std::fabs((x + 0.5f) / n * 2.0f - 1.0f), v = std::fabs((y + 0.5f) / n * 2.0f - 1.0f);
            const float edge = std::pow(std::max(u, v), 6.0f);
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = 230, p[1] = 30, p[2] = 20;
            p[3] = static_cast<std::uint8_t>(std::min(1.0f, edge) * 200.0f);
        }
    }
    return image;
}

}  // namespace lex
