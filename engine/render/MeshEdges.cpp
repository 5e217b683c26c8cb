/*
 * Works out once, in the constructor, which triangles lie on either side of each mesh edge, then
 * picks the outline edges for a given eye. The constructor numbers corners by position, so
 * vertices split for their normals or uvs still share edges, and stores one plane per triangle.
 * AppendOutline sorts the triangles into facing, turned away and degenerate in _facing, then
 * compares the two sides of each edge. Edges refer to planes by triangle number.
 */
#include "engine/render/MeshEdges.h"

#include <cstring>
#include <unordered_map>

namespace lex {

namespace {

// Corners in the same place are one corner, whatever their normals and uvs.
struct PositionKey {
    std::uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};

struct PositionHash {
    // The products may wrap, and a collision costs only time, since operator== compares the full
    // bits.
    std::size_t operator()(const PositionKey& k) const { return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u); }
};

constexpr std::uint8_t DEGENERATE = 2;

PositionKey KeyOf(const Vec3& p) {
    PositionKey key{};
    const Vec3 q = p + Vec3(0.0f);  // -0 and 0 alike
    std::memcpy(&key.x, &q.x, 4);
    std::memcpy(&key.y, &q.y, 4);
    std::memcpy(&key.z, &q.z, 4);
    return key;
}

}  // namespace

MeshEdges::MeshEdges(const Mesh& mesh) {
    std::unordered_map<PositionKey, std::uint32_t, PositionHash> corners;
    std::vector<std::uint32_t> cornerOf(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // A position met before keeps its first number; a new one takes the current map size, so
        // numbers run from 0 without gaps.
        cornerOf[i] = corners.emplace(KeyOf(mesh.positions[i]), static_cast<std::uint32_t>(corners.size())).first->second;
    }
    std::unordered_map<std::uint64_t, std::size_t> edgeOf;
    const std::size_t triangles = mesh.indices.size() / 3;
    _planes.reserve(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* v = &mesh.indices[t * 3];
        if (v[0] >= mesh.positions.size() || v[1] >= mesh.positions.size() || v[2] >= mesh.positions.size()) {
            // The zero plane keeps _planes in step with the triangle numbers, though this triangle
            // adds no edges.
            _planes.emplace_back(0.0f);
            continue;
        }
        const Vec3 p0 = mesh.positions[v[0]], p1 = mesh.positions[v[1]], p2 = mesh.positions[v[2]];
        const Vec3 n = glm::cross(p1 - p0, p2 - p0);
        // Left at its raw length, since AppendOutline uses only the sign of the distance and
        // whether the normal is zero.
        _planes.emplace_back(n, -glm::dot(n, p0));
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t from = v[e], to = v[(e + 1) % 3], third = v[(e + 2) % 3];
            const std::uint32_t c0 = cornerOf[from], c1 = cornerOf[to];
            if (c0 == c1) continue;
            // The smaller corner goes in the high half, so neighbours walking the edge in opposite
            // directions agree: 3 to 7 and 7 to 3 both give (3 << 32) | 7.
            const std::uint64_t key = (static_cast<std::uint64_t>(std::min(c0, c1)) << 32) | std::max(c0, c1);
            const auto [found, added] = edgeOf.emplace(key, _edges.size());
            if (added) {
                Edge edge;
                edge.a[0] = from, edge.a[1] = to, edge.a[2] = third;
                edge.first = static_cast<std::int32_t>(t);
                _edges.push_back(edge);
            } else if (Edge& edge = _edges[found->second]; edge.second < 0) {
                edge.b[0] = from, edge.b[1] = to, edge.b[2] = third;
                edge.second = static_cast<std::int32_t>(t);
            }
        }
    }
}

void MeshEdges::AppendOutline(const Vec3& eye, CullMode cull, bool mirrored, std::vector<std::uint32_t>& out) const {
    if (cull == CullMode::Front) return;
    _facing.resize(_planes.size());
    for (std::size_t t = 0; t < _planes.size(); ++t) {
        const Vec4& p = _planes[t];
        const float side = glm::dot(Vec3(p), eye) + p.w;
        // A triangle with no area faces nowhere: its edges are nobody's outline.
        _facing[t] = Vec3(p) == Vec3(0.0f) ? DEGENERATE : static_cast<std::uint8_t>(mirrored ? side < 0.0f : side > 0.0f);
    }
    for (const Edge& edge : _edges) {
        const std::uint8_t firstFacing = _facing[static_cast<std::size_t>(edge.first)];
        if (firstFacing == DEGENERATE || (edge.second >= 0 && _facing[static_cast<std::size_t>(edge.second)] == DEGENERATE)) continue;
        const bool first = firstFacing != 0;
        if (edge.second < 0) {
            // An open rim shows from the front, or from both sides when nothing is culled.
            if (first || cull == CullMode::None) out.insert(out.end(), {edge.a[0], edge.a[1], edge.a[2]});
            continue;
        }
        const bool second = _facing[static_cast<std::size_t>(edge.second)] != 0;
        // Both sides facing is an edge inside the visible surface, both turned away a hidden one.
        if (first == second) continue;
        if (first) out.insert(out.end(), {edge.a[0], edge.a[1], edge.a[2]});
        else out.insert(out.end(), {edge.b[0], edge.b[1], edge.b[2]});
    }
}

}  // namespace lex
