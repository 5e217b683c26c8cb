#pragma once
// The strips that smooth an object's outline: for each outline edge (see
// MeshEdges) a quad across it in the picture, from half a pixel inside to a
// pixel outside, whose corners carry the edge's own vertex attributes (so
// the object's shader shades it as its surface) and a coverage that falls
// from 1 to nothing: clamped, it is how much of each pixel beside the edge
// the surface would cover. Blended over the finished picture, the
// stair-steps along the outline fade into what is behind. Plain data:
// tested without a GL context.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lex {

struct FinVertex {
    Vec3 position;  // in the world
    Vec3 normal;    // in the world
    Vec2 uv;
    Vec4 color;     // linear
    float coverage = 1.0f;
};

class OutlineFins {
public:
    // Per frame: the camera's matrix and the picture's size in pixels.
    void Begin(const Mat4& viewProj, const glm::ivec2& pixels);
    // Appends the strips of `outline` (triples from MeshEdges) of `mesh` placed by `model`.
    void Add(const Mesh& mesh, const Mat4& model, std::span<const std::uint32_t> outline);

    const std::vector<FinVertex>& Vertices() const { return _vertices; }
    void Clear() { _vertices.clear(); }

private:
    Mat4 _viewProj{1.0f}, _inverse{1.0f};
    Vec2 _pixels{1.0f};
    std::vector<FinVertex> _vertices;
};

}  // namespace lex
