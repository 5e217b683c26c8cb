#pragma once
// Procedural meshes: the game has no model files, every prop is built from
// these few shapes. All are centred on the origin, Y up.
#include "engine/render/Mesh.h"

#include <utility>
#include <vector>

namespace lex {

class MeshFactory {
public:
    // Six flat faces; each face's picture reads upright seen from outside
    // (the top face reads upright seen from above with -Z as up). With a
    // cellSize the faces are split into a grid no coarser than that, for
    // surfaces lit per vertex.
    static Mesh Box(const Vec3& size, float cellSize = 0.0f);
    // A box whose edges and corners are rounded with `radius` (clamped to half
    // the smallest side) in `segments` steps a quarter turn (rounded up to an
    // even count): letter tiles and word plates. Each face's picture spans the
    // whole face, bevel included. Triangles grow with segments squared; 2 is
    // the low-poly look, 4 reads as smooth. cellSize splits the flat middle of
    // each face as for Box.
    static Mesh RoundedBox(const Vec3& size, float radius, int segments = 2, float cellSize = 0.0f);
    // Around Y, with caps; uv.u goes once round the side.
    static Mesh Cylinder(float radius, float height, int segments = 16);
    // In XZ facing +Y.
    static Mesh Plane(const Vec2& size, int subdivisions = 1);
    // In XY facing +Z (signs, faces, cards).
    static Mesh Quad(const Vec2& size);
    // Latitude/longitude sphere; low counts give the faceted look of the dungeon.
    static Mesh Sphere(float radius, int segments = 12, int rings = 8);
    // Several meshes as one (fewer draws for props made of parts).
    static Mesh Combine(const std::vector<std::pair<const Mesh*, Mat4>>& parts);
};

}  // namespace lex
