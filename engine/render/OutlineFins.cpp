#include "engine/render/OutlineFins.h"

#include "engine/render/ColorSpace.h"

namespace lex {

namespace {

constexpr float INSIDE = 0.5f;   // pixels the strip reaches into the surface
constexpr float OUTSIDE = 1.0f;  // ... and beyond its edge
constexpr float NEAR_W = 1e-3f;  // corners nearer the camera than this are left out

}  // namespace

void OutlineFins::Begin(const Mat4& viewProj, const glm::ivec2& pixels) {
    _viewProj = viewProj;
    _inverse = glm::inverse(viewProj);
    _pixels = Vec2(glm::max(pixels, glm::ivec2(1)));
    _vertices.clear();
}

void OutlineFins::Add(const Mesh& mesh, const Mat4& model, std::span<const std::uint32_t> outline) {
    const std::size_t count = mesh.positions.size();
    // Normals as the mesh's shader turns them: rotation and scale, M * S^-2.
    const glm::mat3 m(model);
    const Vec3 inverseScale2(1.0f / glm::dot(m[0], m[0]), 1.0f / glm::dot(m[1], m[1]), 1.0f / glm::dot(m[2], m[2]));
    const auto toPixels = [&](const Vec4& clip) { return (Vec2(clip) / clip.w * 0.5f + 0.5f) * _pixels; };
    for (std::size_t i = 0; i + 2 < outline.size(); i += 3) {
        const std::uint32_t ends[2] = {outline[i], outline[i + 1]}, third = outline[i + 2];
        if (ends[0] >= count || ends[1] >= count || third >= count) continue;
        Vec4 clip[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = k < 2 ? ends[k] : third;
            clip[k] = _viewProj * (model * Vec4(mesh.positions[v], 1.0f));
        }
        if (clip[0].w < NEAR_W || clip[1].w < NEAR_W || clip[2].w < NEAR_W) continue;
        const Vec2 a = toPixels(clip[0]), b = toPixels(clip[1]), c = toPixels(clip[2]);
        // Wholly off one side of the picture: nothing to smooth.
        if ((a.x < -2.0f && b.x < -2.0f) || (a.y < -2.0f && b.y < -2.0f) || (a.x > _pixels.x + 2.0f && b.x > _pixels.x + 2.0f) ||
            (a.y > _pixels.y + 2.0f && b.y > _pixels.y + 2.0f)) {
            continue;
        }
        const Vec2 along = b - a;
        if (glm::dot(along, along) < 1e-6f) continue;
        Vec2 out = glm::normalize(Vec2(-along.y, along.x));
        if (glm::dot(out, c - a) > 0.0f) out = -out;  // away from the triangle's third corner
        FinVertex corners[4];
        for (int k = 0; k < 2; ++k) {
            const std::uint32_t v = ends[k];
            FinVertex base;
            base.normal = m * (mesh.normals.size() == count ? mesh.normals[v] * inverseScale2 : Vec3(0, 1, 0));
            base.uv = mesh.uvs.size() == count ? mesh.uvs[v] : Vec2(0.0f);
            base.color = mesh.colors.size() == count ? Vec4(ColorSpace::ToLinear(mesh.colors[v])) : Vec4(1.0f);
            for (int side = 0; side < 2; ++side) {
                // A shift of d pixels is d * 2 / size in normalised coordinates, times w in clip space.
                const float shift = side == 0 ? -INSIDE : OUTSIDE;
                Vec4 moved = clip[k];
                moved.x += out.x * shift * 2.0f / _pixels.x * moved.w;
                moved.y += out.y * shift * 2.0f / _pixels.y * moved.w;
                const Vec4 world = _inverse * moved;
                FinVertex& corner = corners[k * 2 + side];
                corner = base;
                corner.position = Vec3(world) / world.w;
                // Coverage 0.5 on the edge itself, falling a whole step per pixel.
                corner.coverage = 0.5f - shift;
            }
        }
        // a-inside, a-outside, b-inside, b-outside as two triangles.
        for (int k : {0, 1, 3, 0, 3, 2}) _vertices.push_back(corners[k]);
    }
}

}  // namespace lex
