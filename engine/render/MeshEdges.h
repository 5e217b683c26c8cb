#pragma once
// A mesh's edges, for smoothing its outline: each edge with the triangles on
// either side. Each frame the renderer asks for the edges where the surface
// turns away from the camera (and the open rims the camera sees) and draws
// them again as thin smooth strips with the object's own shading over the
// finished picture (see OutlineFins): the stair-steps along an object's
// outline blend into what is behind it. Under software GL this costs the pixels along the outlines
// only, where multisampling would make every pixel dearer and a full-screen
// smoothing pass would cost a fifth of the frame. Edges between two visible
// triangles are left alone: their stair-steps lie inside one surface. Plain
// data: tested without a GL context.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace lex {

class MeshEdges {
public:
    MeshEdges() = default;
    explicit MeshEdges(const Mesh& mesh);

    // Appends, as triples of vertex indices (the edge's two ends and the
    // third corner, all of the triangle facing `eye`, so the outline takes
    // that side's normal and picture and knows which way is inside), the
    // outline seen from `eye` (in the mesh's own space) for a surface culled
    // as `cull`; `mirrored` when the model matrix turns the mesh inside out.
    void AppendOutline(const Vec3& eye, CullMode cull, bool mirrored, std::vector<std::uint32_t>& out) const;

    std::size_t EdgeCount() const { return _edges.size(); }

private:
    struct Edge {
        std::uint32_t a[3];  // the edge's ends as numbered in the first triangle, and its third corner
        std::uint32_t b[3];  // ... and in the second (unused when open)
        std::int32_t first = -1;
        std::int32_t second = -1;  // -1: an open rim
    };
    std::vector<Vec4> _planes;  // per triangle: normal, and w = -dot(normal, corner)
    std::vector<Edge> _edges;
    mutable std::vector<std::uint8_t> _facing;  // scratch
};

}  // namespace lex
