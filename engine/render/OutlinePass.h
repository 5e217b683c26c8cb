#pragma once
// The smoothed outlines of the frame's opaque things (see OutlineFins):
// gathered per object big enough on screen to show its stair-steps, then
// drawn after the opaque pass, each strip shaded as its surface and blended
// over whatever the picture has behind it.
#include "engine/render/GlHandle.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/OutlineFins.h"
#include "engine/render/WorldQuadBatch.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lex {

class Shader;

class OutlinePass {
public:
    OutlinePass();

    // Per frame: the camera and the picture's size in pixels.
    void Begin(const Mat4& viewProj, const glm::ivec2& pixels, const ViewBasis& view, float fieldOfViewDegrees);
    // The strips of one object drawn once, `owner` naming it to Draw's
    // `bind`; `shader` is asked for only when it has an outline to smooth.
    void Add(int owner, const GpuMesh& gpu, const Mesh& mesh, const Mat4& model, CullMode cull, const Vec3& centre, float radius,
             const std::function<const Shader*()>& shader);
    void Upload();
    // `bind` makes the owner's shader current with its lights and material.
    // Returns the number of draws.
    int Draw(const std::function<void(int owner, const Shader& shader)>& bind);

private:
    struct Strips {
        int owner = 0;
        const Shader* shader = nullptr;
        int first = 0;  // among the frame's vertices
        int count = 0;
    };

    ViewBasis _view;
    float _pixelsPerRadian = 1.0f;  // how many pixels a small angle spans, near the middle
    OutlineFins _fins;
    std::vector<std::uint32_t> _outline;  // scratch
    std::vector<Strips> _strips;
    GlVertexArray _vao;
    GlBuffer _vertices;
};

}  // namespace lex
