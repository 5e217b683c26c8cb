#include "engine/render/MeshEdges.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/OutlineFins.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace lex;

namespace {

// Pixels of a corner of a strip, for a camera at (0, 0, 5) looking down -Z on a 200x200 picture.
struct View {
    Mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                    glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    Vec2 Pixels(const Vec3& world) const {
        const Vec4 clip = viewProj * Vec4(world, 1.0f);
        return (Vec2(clip) / clip.w * 0.5f + 0.5f) * 200.0f;
    }
};

}  // namespace

// A cube seen square on: its outline is the front face's four sides, not
// the edges inside the front face nor those hidden at the back.
TEST(MeshEdgesTest, OutlineIsWhereFacingTurnsAway) {
    const Mesh cube = MeshFactory::Box(Vec3(1.0f));
    const MeshEdges edges(cube);
    std::vector<std::uint32_t> outline;
    edges.AppendOutline(Vec3(0, 0, 5), CullMode::Back, false, outline);
    ASSERT_EQ(outline.size(), 4u * 3u);
    for (std::size_t i = 0; i < outline.size(); i += 3) {
        // Both ends on the front face's rim, the third corner on the front face too.
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(cube.positions[outline[i + k]].z, 0.5f);
    }
    // From a corner three faces show, and the outline is the six edges around them.
    outline.clear();
    edges.AppendOutline(Vec3(4, 4, 4), CullMode::Back, false, outline);
    EXPECT_EQ(outline.size(), 6u * 3u);
    // Culling the front faces (seen from inside) draws no outline at all.
    outline.clear();
    edges.AppendOutline(Vec3(0, 0, 5), CullMode::Front, false, outline);
    EXPECT_TRUE(outline.empty());
}

// An open plane's rim shows from its front, and from behind only when it is not culled.
TEST(MeshEdgesTest, OpenRimShowsFromTheSidesDrawn) {
    const Mesh plane = MeshFactory::Quad(Vec2(1.0f));
    const MeshEdges edges(plane);
    const Vec3 normal = plane.normals[0];
    std::vector<std::uint32_t> outline;
    edges.AppendOutline(normal * 3.0f, CullMode::Back, false, outline);
    EXPECT_EQ(outline.size(), 4u * 3u);
    outline.clear();
    edges.AppendOutline(-normal * 3.0f, CullMode::Back, false, outline);
    EXPECT_TRUE(outline.empty());
    edges.AppendOutline(-normal * 3.0f, CullMode::None, false, outline);
    EXPECT_EQ(outline.size(), 4u * 3u);
}

// Each strip runs along its edge, half a pixel inside and a pixel outside,
// its coverage 1 inside, a half on the edge, falling a whole step a pixel.
TEST(OutlineFinsTest, StripsStraddleTheEdgeInPixels) {
    const Mesh cube = MeshFactory::Box(Vec3(1.0f));
    std::vector<std::uint32_t> outline;
    MeshEdges(cube).AppendOutline(Vec3(0, 0, 5), CullMode::Back, false, outline);
    const View view;
    OutlineFins fins;
    fins.Begin(view.viewProj, glm::ivec2(200));
    fins.Add(cube, Mat4(1.0f), outline);
    ASSERT_EQ(fins.Vertices().size(), 4u * 6u);
    const Vec2 centre = view.Pixels(Vec3(0, 0, 0.5f));
    const float half = view.Pixels(Vec3(0.5f, 0, 0.5f)).x - centre.x;
    for (const FinVertex& v : fins.Vertices()) {
        const Vec2 p = view.Pixels(v.position) - centre;
        // How far outside the square's rim this corner lies, in pixels: a
        // pixel beyond it for the outer corners, half a pixel inside for the
        // inner ones (on the rim at the square's own corners, where the
        // inward step runs along the neighbouring side).
        const float outside = std::max(std::abs(p.x), std::abs(p.y)) - half;
        if (v.coverage > 0.5f) {
            EXPECT_FLOAT_EQ(v.coverage, 1.0f);
            EXPECT_TRUE(std::abs(outside + 0.5f) < 0.02f || std::abs(outside) < 0.02f) << outside;
        } else {
            EXPECT_FLOAT_EQ(v.coverage, -0.5f);
            EXPECT_NEAR(outside, 1.0f, 0.02f);
        }
    }
    // Begin starts a new frame.
    fins.Begin(view.viewProj, glm::ivec2(200));
    EXPECT_TRUE(fins.Vertices().empty());
}

TEST(AntiAliasingTest, ConfigurationNames) {
    const struct {
        const char* name;
        bool known;
        AntiAliasing mode;
    } cases[] = {{"off", true, AntiAliasing::Off},
                 {"edges", true, AntiAliasing::Edges},
                 {"multisample", true, AntiAliasing::Multisample},
                 {"Edges", false, AntiAliasing::Multisample},
                 {"4", false, AntiAliasing::Multisample},
                 {"", false, AntiAliasing::Multisample}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AntiAliasing mode = AntiAliasing::Multisample;
        EXPECT_EQ(ParseAntiAliasing(c.name, mode), c.known);
        EXPECT_EQ(mode, c.mode);
    }
}
