/*
 * Builds simple shapes as vertex grids joined by index arithmetic, so the order in which vertices
 * are added decides which triangles come out. Box is RoundedBox with no radius; that lays a grid
 * on each face through AddBoxFace, where GridLine picks the coordinates and Round bends the points
 * onto the rounded surface. Cylinder, Plane, Quad and Sphere write their vertices directly. Box
 * faces and cylinder caps share no vertices with their neighbours, as each brings its own normals
 * or uvs.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// One face of a box: outward normal and the directions that are right and up
// seen from outside (right x up = normal, so quads wind counter-clockwise).
struct Face {
    Vec3 normal, right, up;
};

constexpr Face BOX_FACES[6] = {
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
};

// The axes here have a single entry of 1 or -1, so this reads one component whatever the axis's
// sign: (0, 0, -1) on (1, 2, 3) gives 3.
float Along(const Vec3& v, const Vec3& axis) { return glm::dot(glm::abs(axis), v); }

// Grid coordinates across one half extent: the flat middle needs only its two
// ends (or steps no longer than cellSize), each rounded band gets `segments`
// steps spaced by equal angles.
std::vector<float> GridLine(float half, float radius, int segments, float cellSize) {
    const float inner = half - radius;
    std::vector<float> positive;
    if (inner > 1e-6f || radius <= 0.0f) positive.push_back(inner);
    for (int k = 1; k <= segments && radius > 0.0f; ++k) {
        // The tangent places points on the flat outer face so that, seen from the inner box's
        // edge, they are equal angles apart. Half 1, radius 0.2 and 2 segments give 0.8, about
        // 0.883 and 1.0; the last step is tan 45° = 1 and so lands on the outer edge.
        positive.push_back(inner + radius * std::tan(Math::PI * 0.25f * static_cast<float>(k) / static_cast<float>(segments)));
    }
    if (radius <= 0.0f) positive = {half};
    std::vector<float> line;
    // Mirrored and in reverse, so the finished line rises from -half to half.
    for (auto it = positive.rbegin(); it != positive.rend(); ++it) line.push_back(-*it);
    if (inner <= 1e-6f && radius > 0.0f) {
        line.push_back(0.0f);  // bands meet in the middle
    } else if (cellSize > 0.0f) {
        // The small subtraction stops a ratio that is whole but for float error from gaining a
        // step. With inner 1 and cellSize 0.5 there are 4 steps, and the loop adds -0.5, 0 and 0.5
        // between the two ends.
        const int steps = std::max(static_cast<int>(std::ceil(2.0f * inner / cellSize - 1e-4f)), 1);
        for (int k = 1; k < steps; ++k) line.push_back(-inner + 2.0f * inner * static_cast<float>(k) / static_cast<float>(steps));
    }
    for (float value : positive) line.push_back(value);
    return line;
}

// Pushes a point of the outer box onto the rounded surface around the inner box.
void Round(const Vec3& p, const Vec3& inner, float radius, const Vec3& faceNormal, Vec3& position, Vec3& normal) {
    // The nearest point of the inner box. Over the flat middle the offset points straight out, on
    // a bevel it leans along two axes and at a corner along three, so one formula covers them all.
    const Vec3 core = glm::clamp(p, -inner, inner);
    const Vec3 offset = p - core;
    const float length = glm::length(offset);
    if (radius <= 0.0f || length < 1e-7f) {
        position = p;
        normal = faceNormal;
        return;
    }
    normal = offset / length;
    position = core + normal * radius;
}

void AddBoxFace(Mesh& mesh, const Face& face, const Vec3& half, float radius, int segments, float cellSize) {
    const float halfRight = Along(half, face.right), halfUp = Along(half, face.up), halfOut = Along(half, face.normal);
    const std::vector<float> across = GridLine(halfRight, radius, segments, cellSize);
    const std::vector<float> upward = GridLine(halfUp, radius, segments, cellSize);
    const Vec3 inner = half - Vec3(radius);
    const std::uint32_t base = mesh.VertexCount();
    for (float t : upward) {
        for (float s : across) {
            const Vec3 p = face.normal * halfOut + face.right * s + face.up * t;
            Vec3 position, normal;
            Round(p, inner, radius, face.normal, position, normal);
            // Taken from the flat grid rather than the rounded position, so the picture covers the
            // bevel too. The top edge, t = halfUp, gets v = 0.
            const Vec2 uv(0.5f + s / (2.0f * halfRight), 0.5f - t / (2.0f * halfUp));
            mesh.AddVertex(position, normal, uv);
        }
    }
    const auto columns = static_cast<std::uint32_t>(across.size());
    for (std::uint32_t j = 0; j + 1 < upward.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < columns; ++i) {
            // The cell's lower-left vertex; one row up is `columns` further on. With base 0, 4
            // columns, j = 1 and i = 2 the quad is 6, 7, 11, 10.
            const std::uint32_t a = base + j * columns + i;
            mesh.AddQuad(a, a + 1, a + 1 + columns, a + columns);
        }
    }
}

// Angle 0 is +Z and a quarter turn reaches +X, which is counter-clockwise seen from above. The
// winding in the cylinder, caps and sphere relies on this direction.
Vec3 AroundY(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

void AddCap(Mesh& mesh, float radius, float y, int segments, bool top) {
    const Vec3 normal(0, top ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = mesh.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const Vec3 p = AroundY(2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(segments), radius, y);
        const float flip = top ? 1.0f : -1.0f;
        // The flip keeps the picture unmirrored from outside: its top row lies towards -Z on the
        // top cap and towards +Z on the bottom one, as on a box.
        mesh.AddVertex(p, normal, {0.5f + p.x / (2.0f * radius), 0.5f + flip * p.z / (2.0f * radius)});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        // The rim runs counter-clockwise from above, so the bottom cap swaps two corners to face
        // down.
        if (top) mesh.AddTriangle(centre, a, a + 1);
        else mesh.AddTriangle(centre, a + 1, a);
    }
}

}  // namespace

Mesh MeshFactory::Box(const Vec3& size, float cellSize) { return RoundedBox(size, 0.0f, 0, cellSize); }

Mesh MeshFactory::RoundedBox(const Vec3& size, float radius, int segments, float cellSize) {
    const Vec3 half = glm::abs(size) * 0.5f;
    // A larger radius would make the inner box negative; at the limit the bands meet in the middle
    // of the smallest side.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // Each face rounds its half of an edge: half the quarter turn's steps each.
    segments = (std::max(segments, 1) + 1) / 2;
    // Without a radius there are no bands. Otherwise 5 steps have become (5 + 1) / 2 = 3 on each
    // face, 6 over the whole edge.
    if (radius <= 0.0f) segments = 0;
    Mesh mesh;
    for (const Face& face : BOX_FACES) AddBoxFace(mesh, face, half, radius, segments, cellSize);
    return mesh;
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    Mesh mesh;
    // One column more than there are segments: the seam is stored twice, with u = 0 and u = 1, so
    // the last quad does not run the picture backwards.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = 2.0f * Math::PI * u;
        const Vec3 normal = AroundY(angle, 1.0f, 0.0f);
        mesh.AddVertex(AroundY(angle, radius, -half), normal, {u, 1.0f});
        mesh.AddVertex(AroundY(angle, radius, half), normal, {u, 0.0f});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Each column adds its bottom vertex and then its top one, so column i owns 2i and 2i + 1.
        const std::uint32_t a = i * 2;
        mesh.AddQuad(a, a + 2, a + 3, a + 1);
    }
    AddCap(mesh, radius, half, segments, true);
    AddCap(mesh, radius, -half, segments, false);
    return mesh;
}

Mesh MeshFactory::Plane(const Vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Mesh mesh;
    const auto columns = static_cast<std::uint32_t>(subdivisions + 1);
    for (int j = 0; j <= subdivisions; ++j) {
        for (int i = 0; i <= subdivisions; ++i) {
            const Vec2 uv(static_cast<float>(i) / static_cast<float>(subdivisions),
                          static_cast<float>(j) / static_cast<float>(subdivisions));
            // Right is +X, up (seen from above) is -Z, so v grows towards +Z.
            mesh.AddVertex({(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(subdivisions); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(subdivisions); ++i) {
            // Rows advance towards +Z, so row j + 1 is the lower one. A single cell has 2 columns
            // and gives the quad 2, 3, 1, 0.
            const std::uint32_t a = (j + 1) * columns + i;  // lower-left seen from above
            mesh.AddQuad(a, a + 1, a + 1 - columns, a - columns);
        }
    }
    return mesh;
}

Mesh MeshFactory::Quad(const Vec2& size) {
    Mesh mesh;
    const Vec2 h = size * 0.5f;
    const std::uint32_t a = mesh.AddVertex({-h.x, -h.y, 0}, {0, 0, 1}, {0, 1});
    mesh.AddVertex({h.x, -h.y, 0}, {0, 0, 1}, {1, 1});
    mesh.AddVertex({h.x, h.y, 0}, {0, 0, 1}, {1, 0});
    mesh.AddVertex({-h.x, h.y, 0}, {0, 0, 1}, {0, 0});
    mesh.AddQuad(a, a + 1, a + 2, a + 3);
    return mesh;
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh mesh;
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        const float polar = Math::PI * v;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            // A unit vector from the top pole (v = 0) down to the bottom one, so it serves both as
            // normal and, scaled, as position.
            const Vec3 normal = AroundY(2.0f * Math::PI * u, std::sin(polar), std::cos(polar));
            mesh.AddVertex(normal * radius, normal, {u, v});
        }
    }
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // d and c are the upper left and right corners, a and b the lower ones. In all this
            // makes 2 * segments * (rings - 1) triangles, 168 for 12 by 8.
            const std::uint32_t d = j * columns + i, c = d + 1, a = d + columns, b = a + 1;
            // The rows at the poles are single points: one triangle each there.
            if (j + 1 < static_cast<std::uint32_t>(rings)) mesh.AddTriangle(a, b, c);
            if (j > 0) mesh.AddTriangle(a, c, d);
        }
    }
    return mesh;
}

Mesh MeshFactory::Combine(const std::vector<std::pair<const Mesh*, Mat4>>& parts) {
    Mesh mesh;
    for (const auto& [part, transform] : parts) {
        // Null parts are skipped, so an empty list or one of nulls gives an empty mesh.
        if (part) mesh.Append(*part, transform);
    }
    return mesh;
}

}  // namespace lex
