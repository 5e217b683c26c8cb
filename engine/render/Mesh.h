#pragma once
// Triangle meshes as CPU data. The renderer uploads a mesh on first use and
// again whenever its version changes, so meshes can be built or edited
// anywhere (also headless) without touching GL.
//
// Texture coordinates follow pictures (Image): v = 0 is the picture's top
// row. Triangles wind counter-clockwise seen from outside.
#include "engine/core/Math.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lex {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // one per position
    std::vector<Vec2> uvs;       // one per position
    std::vector<Color> colors;   // empty (white) or one per position
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 0;   // bump after editing
    const std::uint64_t id = NextId();

    Mesh() = default;
    Mesh(const Mesh& other)
        : positions(other.positions), normals(other.normals), uvs(other.uvs), colors(other.colors),
          indices(other.indices), version(other.version) {}
    Mesh& operator=(const Mesh&) = delete;
    Mesh(Mesh&& other) noexcept
        : positions(std::move(other.positions)), normals(std::move(other.normals)), uvs(std::move(other.uvs)),
          colors(std::move(other.colors)), indices(std::move(other.indices)), version(other.version) {}

    void Touch() { ++version; }

    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(positions.size()); }
    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c, a-c-d.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // Appends other's triangles moved by transform (normals follow). When
    // either side has vertex colours the result has them, white where missing.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
    // Gives every vertex this colour (turns vertex colours on).
    void SetColor(const Color& color);

    Bounds ComputeBounds() const;
    // Empty when the arrays agree and every index is in range; otherwise why not.
    std::string Problem() const;

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace lex
