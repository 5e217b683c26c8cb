#include "engine/render/DepthBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lex {

namespace {

// Above this share of the picture one copy of all of it is as cheap.
constexpr double WORTH_WHOLE = 0.6;

PixelBox Union(const PixelBox& a, const PixelBox& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

void DepthBoxes::Begin(const Mat4& viewProj, const glm::ivec2& pixels) {
    _viewProj = viewProj;
    _pixels = glm::max(pixels, glm::ivec2(1));
    _whole = false;
    _boxes.clear();
}

void DepthBoxes::AddSphere(const Vec3& centre, float radius) {
    // The corners of the cube around the sphere: the picture of a convex
    // shape lies within that of its corners while all are before the camera.
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        corners[i] = centre + radius * Vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    }
    AddPoints(corners);
}

void DepthBoxes::AddPoints(std::span<const Vec3> points) {
    if (_whole || points.empty()) return;
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    int behind = 0;
    for (const Vec3& p : points) {
        const Vec4 clip = _viewProj * Vec4(p, 1.0f);
        if (clip.w <= 1e-4f) {
            ++behind;
            continue;
        }
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(_pixels);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    if (behind == static_cast<int>(points.size())) return;
    if (behind > 0) {
        _whole = true;
        return;
    }
    Add(low, high);
}

void DepthBoxes::Add(const Vec2& low, const Vec2& high) {
    // Far off screen a point can be huge: clamp in floats before turning into pixels.
    const Vec2 limit = Vec2(_pixels);
    if (high.x < 0.0f || high.y < 0.0f || low.x > limit.x || low.y > limit.y) return;  // off the picture
    PixelBox box;
    box.min = glm::ivec2(glm::floor(glm::clamp(low, Vec2(0.0f), limit))) - MARGIN;
    box.max = glm::ivec2(glm::ceil(glm::clamp(high, Vec2(0.0f), limit))) + MARGIN;
    box.min = glm::clamp(box.min, glm::ivec2(0), _pixels);
    box.max = glm::clamp(box.max, glm::ivec2(0), _pixels);
    if (box.max.x <= box.min.x || box.max.y <= box.min.y) return;
    // Boxes that touch become one as they come (copying a pixel twice is waste).
    for (std::size_t i = 0; i < _boxes.size();) {
        if (!Overlap(_boxes[i], box)) {
            ++i;
            continue;
        }
        box = Union(_boxes[i], box);
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    _boxes.push_back(box);
    if (_boxes.size() > 2 * static_cast<std::size_t>(MOST_BOXES)) Reduce(MOST_BOXES);
}

void DepthBoxes::Reduce(std::size_t most) {
    while (_boxes.size() > most) {
        std::size_t bestI = 0, bestJ = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < _boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < _boxes.size(); ++j) {
                const long long added = Union(_boxes[i], _boxes[j]).Area() - _boxes[i].Area() - _boxes[j].Area();
                if (added < best) {
                    best = added;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        _boxes[bestI] = Union(_boxes[bestI], _boxes[bestJ]);
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

const std::vector<PixelBox>& DepthBoxes::Boxes() {
    if (!_whole) {
        Reduce(MOST_BOXES);
        long long area = 0;
        for (const PixelBox& b : _boxes) area += b.Area();
        _whole = static_cast<double>(area) > WORTH_WHOLE * static_cast<double>(_pixels.x) * _pixels.y;
    }
    if (_whole) _boxes.assign(1, PixelBox{glm::ivec2(0), _pixels});
    return _boxes;
}

}  // namespace lex
