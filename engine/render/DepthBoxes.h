#pragma once
// The parts of the picture where this frame's moving things may land, as a
// few pixel rectangles. A frame that starts from the still scene's kept
// picture (StaticLayer) needs the kept depth only there: nothing else is
// drawn with a depth test, and under software GL copying depth costs a
// full-screen pass for the whole picture.
#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace lex {

struct PixelBox {
    glm::ivec2 min{0};  // inclusive
    glm::ivec2 max{0};  // exclusive
    long long Area() const { return static_cast<long long>(max.x - min.x) * (max.y - min.y); }
};

class DepthBoxes {
public:
    static constexpr int MOST_BOXES = 16;
    // Pixels added around each thing: smoothed outlines reach a little past it.
    static constexpr int MARGIN = 4;

    // A new frame: the camera's matrix and the picture's size in pixels.
    void Begin(const Mat4& viewProj, const glm::ivec2& pixels);
    // Something within the sphere.
    void AddSphere(const Vec3& centre, float radius);
    // Something within these world points (a quad's corners). Points all
    // behind the camera are not seen; some behind make the whole picture.
    void AddPoints(std::span<const Vec3> points);
    // Whether the boxes cover the whole picture (something reached behind the camera, or too much to be worth it).
    bool Whole() const { return _whole; }
    // At most MOST_BOXES rectangles, inside the picture, that together cover
    // everything added. Merges as it goes.
    const std::vector<PixelBox>& Boxes();

private:
    void Add(const Vec2& low, const Vec2& high);
    // Merges the pair whose union adds the fewest pixels until `most` are left.
    void Reduce(std::size_t most);

    Mat4 _viewProj{1.0f};
    glm::ivec2 _pixels{1};
    bool _whole = false;
    std::vector<PixelBox> _boxes;
};

}  // namespace lex
