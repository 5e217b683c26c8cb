/*
 * Builds and checks triangle meshes held as parallel arrays, one entry per vertex, with indices in
 * threes. Colours are optional: the array is either empty or as long as the positions, and the
 * methods that add vertices keep it so. Problem tests these rules before GpuCache uploads a mesh,
 * since the upload indexes the arrays by position count.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>

namespace lex {

std::uint32_t Mesh::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    // Only a mesh that already has colours gets one here, white, to keep the arrays equally long.
    if (!colors.empty()) colors.emplace_back(1.0f);
    return VertexCount() - 1;
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Corners go in order around the quad; the two triangles share the diagonal from a to c.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const std::uint32_t base = VertexCount();
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before normalizing. The transform must be
    // invertible.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    const bool withColors = !colors.empty() || !other.colors.empty();
    // If only the other mesh has colours, the vertices already here become white first, so the new
    // colours line up with their own vertices.
    if (withColors && colors.empty()) colors.assign(positions.size(), Color(1.0f));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(other.uvs[i]);
        if (withColors) colors.push_back(other.colors.empty() ? Color(1.0f) : other.colors[i]);
    }
    // A mirroring transform turns triangles inside out; keep them facing outwards.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // Indices shift past the vertices that were here before: with 4 of them, the other mesh's
        // index 0 becomes 4.
        const std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
        if (mirrored) AddTriangle(a, c, b);
        else AddTriangle(a, b, c);
    }
}

void Mesh::SetColor(const Color& color) { colors.assign(positions.size(), color); }

Bounds Mesh::ComputeBounds() const {
    // There is no first point to start from, so an empty mesh gets default bounds.
    if (positions.empty()) return {};
    Bounds bounds{positions[0], positions[0]};
    for (const Vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

// An empty string means the mesh is consistent. A mesh with no vertices and no indices passes too,
// so GpuCache tests for missing indices itself.
std::string Mesh::Problem() const {
    const std::size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || (!colors.empty() && colors.size() != n)) {
        return fmt::format("{} positions but {} normals, {} uvs, {} colours", n, normals.size(), uvs.size(), colors.size());
    }
    if (indices.size() % 3 != 0) return fmt::format("{} indices is not a whole number of triangles", indices.size());
    for (std::uint32_t index : indices) {
        if (index >= n) return fmt::format("index {} past the {} vertices", index, n);
    }
    return {};
}

}  // namespace lex
