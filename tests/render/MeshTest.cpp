/*
 * Checks the geometry that the mesh builders return, without drawing anything. One table of sample
 * shapes goes through the general rules: consistent arrays, unit normals, outward winding and, for
 * solids, a surface without gaps. Further tests pin down what is particular to rounding,
 * tessellation and combining, and the last one damages a mesh step by step to see that its
 * self-check notices. The index loops look up vertices unchecked, so the self-check is asserted
 * first where a mesh's soundness is itself under test.
 */
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace lex;

namespace {

// The closed flag decides whether the shape must pass IsClosed; an open sheet has rim edges with
// one triangle each and would fail it.
struct Shape {
    const char* name;
    Mesh mesh;
    bool closed;
};

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    shapes.push_back({"box", MeshFactory::Box({1, 2, 3}), true});
    shapes.push_back({"letter tile", MeshFactory::RoundedBox({1, 1, 0.25f}, 0.08f, 3), true});
    // The radius of 0.5 is more than half the height of 0.2, so this covers a rounding larger than
    // the box has room for.
    shapes.push_back({"fully round plate", MeshFactory::RoundedBox({1, 0.2f, 1}, 0.5f, 2), true});
    shapes.push_back({"cylinder", MeshFactory::Cylinder(0.5f, 2.0f, 9), true});
    shapes.push_back({"sphere", MeshFactory::Sphere(1.0f, 7, 5), true});
    shapes.push_back({"tessellated wall", MeshFactory::Box({30, 12, 0.5f}, 2.0f), true});
    shapes.push_back({"tessellated tile", MeshFactory::RoundedBox({3, 1, 0.25f}, 0.08f, 2, 0.5f), true});
    shapes.push_back({"plane", MeshFactory::Plane({4, 2}, 3), false});
    shapes.push_back({"quad", MeshFactory::Quad({1, 2}), false});
    return shapes;
}

using Key = std::tuple<long, long, long>;
// Rounds to steps of 1/10000 so that vertices at one place get equal keys despite float noise.
// Faces meeting at a hard edge need their own vertices for their own normals, so indices alone
// can't tell that they touch.
Key Weld(const Vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Each edge (vertices welded by position) of a closed surface borders exactly two triangles.
bool IsClosed(const Mesh& mesh) {
    std::map<Key, int> ids;
    std::vector<int> id(mesh.positions.size());
    // emplace keeps an entry that is already there, so each later vertex at a known place gets the
    // id of the first one; a new place gets the count so far as its id.
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = ids.emplace(Weld(mesh.positions[i]), static_cast<int>(ids.size())).first->second;
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            int a = id[mesh.indices[t + e]], b = id[mesh.indices[t + (e + 1) % 3]];
            // Neighbouring triangles run along a shared edge in opposite directions; sorting the
            // two ids makes both count under one key.
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // A count of 1 is an open rim, 3 or more a doubled or extra face.
        if (count != 2) return false;
    }
    return true;
}

}  // namespace

TEST(MeshFactoryTest, EveryShapeIsWellFormedAndFacesOutwards) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const Mesh& mesh = shape.mesh;
        // The loops below index by these values, so a mesh with a problem has to stop the test
        // here.
        ASSERT_EQ(mesh.Problem(), "");
        ASSERT_FALSE(mesh.indices.empty());
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f);
            EXPECT_TRUE(mesh.uvs[i].x >= -1e-5f && mesh.uvs[i].x <= 1 + 1e-5f && mesh.uvs[i].y >= -1e-5f && mesh.uvs[i].y <= 1 + 1e-5f);
        }
        // Counter-clockwise seen from outside: the winding agrees with the normals
        // (a wrong winding is culled away and the shape shows its inside).
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]], c = mesh.positions[mesh.indices[t + 2]];
            const Vec3 face = glm::cross(b - a, c - a);
            // The cross product is twice the triangle's area long; near zero it has no usable
            // direction, and the winding check below would mean nothing.
            ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
            // The sum is left unnormalised because only the sign of the dot product counts. Using
            // all three corners judges a curved patch by its overall direction and not by one
            // tilted normal.
            const Vec3 normals = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
            ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
        if (shape.closed) {
            EXPECT_TRUE(IsClosed(mesh)) << "the surface has a gap or a doubled face";
        }
    }
}

TEST(MeshFactoryTest, RoundedBoxKeepsItsSizeAndRoundsOnlyTheEdges) {
    const Vec3 size(1.0f, 1.0f, 0.25f);
    const float radius = 0.08f;
    const Mesh tile = MeshFactory::RoundedBox(size, radius, 4);
    const Bounds bounds = tile.ComputeBounds();
    // Rounding must cut into the box and not add to it: the extent stays the size asked for.
    EXPECT_NEAR(glm::length(bounds.Size() - size), 0.0f, 1e-5f);
    // Every vertex lies one radius from the inner box, along its normal.
    const Vec3 inner = size * 0.5f - Vec3(radius);
    for (std::size_t i = 0; i < tile.positions.size(); ++i) {
        // Clamping gives the nearest point of the inner box, whose half extents here are 0.42,
        // 0.42 and 0.045.
        const Vec3 core = glm::clamp(tile.positions[i], -inner, inner);
        EXPECT_NEAR(glm::distance(tile.positions[i], core), radius, 1e-5f);
        // The distance alone would accept a normal pointing the wrong way; stepping one radius
        // along it has to land on the vertex.
        EXPECT_NEAR(glm::length(core + tile.normals[i] * radius - tile.positions[i]), 0.0f, 1e-5f);
    }
    // The face seen from the front spans the whole picture, top row at the top.
    float topV = 1.0f, bottomV = 0.0f;
    for (std::size_t i = 0; i < tile.positions.size(); ++i) {
        // Keeps the flat front and skips the rounded edges and the other sides. Since topV starts
        // at 1 and bottomV at 0, finding no front vertex at all fails the expectations below.
        if (tile.normals[i].z < 0.999f) continue;
        if (tile.positions[i].y > 0.0f) topV = std::min(topV, tile.uvs[i].y);
        else bottomV = std::max(bottomV, tile.uvs[i].y);
    }
    EXPECT_LT(topV, 0.2f);
    EXPECT_GT(bottomV, 0.8f);
}

TEST(MeshFactoryTest, TessellatedBoxSplitsEveryFaceIntoCellsNoWiderThanAsked) {
    const Vec3 size(30, 12, 0.5f);
    const Mesh plain = MeshFactory::Box(size);
    const Mesh fine = MeshFactory::Box(size, 2.0f);
    EXPECT_EQ(plain.indices.size(), 36u) << "without a cell size a face stays two triangles";
    const Bounds bounds = fine.ComputeBounds();
    EXPECT_NEAR(bounds.min.x, -15.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 6.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 0.25f, 1e-4f);
    // The big faces: 15 x 6 cells of 2 x 2; the narrow sides keep one cell across.
    EXPECT_EQ(fine.indices.size(), 6u * (2 * 15 * 6 + 2 * 6 * 1 + 2 * 15 * 1));
    for (std::size_t t = 0; t < fine.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Vec3 a = fine.positions[fine.indices[t + e]], b = fine.positions[fine.indices[t + (e + 1) % 3]];
            // A cell's diagonal is the longest edge there is.
            EXPECT_LE(glm::distance(a, b), 2.0f * std::sqrt(2.0f) + 1e-3f);
        }
    }
}

TEST(MeshFactoryTest, CombinedPartsFollowTheirTransformsAndStayOutwardWhenMirrored) {
    const Mesh box = MeshFactory::Box({1, 1, 1});
    Mesh coloured = MeshFactory::Box({1, 1, 1});
    coloured.SetColor({1, 0, 0, 1});
    const Mat4 right = glm::translate(Mat4(1.0f), Vec3(3, 0, 0));
    // The scale applies first, then the shift, so the box ends up between x = -3.5 and -2.5.
    // Mirroring one axis reverses the winding, which Combine has to turn back.
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(-3, 0, 0)), Vec3(-1, 1, 1));
    const Mesh combined = MeshFactory::Combine({{&box, right}, {&coloured, mirrored}});
    ASSERT_EQ(combined.Problem(), "");
    EXPECT_EQ(combined.VertexCount(), box.VertexCount() + coloured.VertexCount());
    const Bounds bounds = combined.ComputeBounds();
    EXPECT_NEAR(bounds.min.x, -3.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 3.5f, 1e-5f);
    // The plain box is white, the coloured one keeps its red.
    EXPECT_EQ(combined.colors.front(), Color(1.0f));
    // Front and back colours tell the parts apart only because Combine appends them in the order
    // given.
    EXPECT_EQ(combined.colors.back(), Color(1, 0, 0, 1));
    for (std::size_t t = 0; t < combined.indices.size(); t += 3) {
        const Vec3 a = combined.positions[combined.indices[t]], b = combined.positions[combined.indices[t + 1]],
                   c = combined.positions[combined.indices[t + 2]];
        const Vec3 n = combined.normals[combined.indices[t]] + combined.normals[combined.indices[t + 1]] + combined.normals[combined.indices[t + 2]];
        // Fails for the mirrored part if its normals were transformed but its triangles kept their
        // old index order.
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f);
    }
}

TEST(MeshTest, ProblemNamesWhatIsWrong) {
    Mesh mesh = MeshFactory::Quad({1, 1});
    EXPECT_EQ(mesh.Problem(), "");
    mesh.indices.push_back(99);
    EXPECT_NE(mesh.Problem(), "");  // not a whole triangle
    // Two more indices complete the triangle, so the count is right again and the message has to
    // be about index 99, which is out of range.
    mesh.indices.push_back(0);
    mesh.indices.push_back(1);
    EXPECT_NE(mesh.Problem().find("99"), std::string::npos);
    // Drops the bad indices again, leaving the missing normal as the only fault.
    mesh.indices.resize(6);
    mesh.normals.pop_back();
    EXPECT_NE(mesh.Problem(), "");
}
