#pragma once
// The smoothed outlines of the frame's opaque things (see OutlineFins):
// gathered per object big enough on screen to show its stair-steps, then
// drawn after the opaque pass, each strip shaded as its surface and blended
// over whatever the picture has behind it.
#include "engine/render/GlHandle.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/OutlineFins.h"
#include "engine/render/SceneLights.h"
#include "engine/render/WorldQuadBatch.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lex {

class Shader;

class OutlinePass {
public:
    OutlinePass();

    // What an outline's draw is shaded with (its program is matched apart):
    // the torches that reach it and its material's properties. A digest for
    // Add's `look`, and the full comparison for Upload's `sameLook`.
    static std::size_t LookOf(const Material& material, const SceneLights::Choice& lights);
    static bool SameLook(const Material& a, const SceneLights::Choice& aLights, const Material& b,
                         const SceneLights::Choice& bLights);

    // Per frame: the camera and the picture's size in pixels.
    void Begin(const Mat4& viewProj, const glm::ivec2& pixels, const ViewBasis& view, float fieldOfViewDegrees);
    // The strips of one object drawn once, `owner` naming it to Draw's
    // `bind`; `shader` is asked for only when it has an outline to smooth.
    // `look` is a digest of what `bind` sets for the owner (equal looks may
    // still differ; Upload asks).
    void Add(int owner, const GpuMesh& gpu, const Mesh& mesh, const Mat4& model, CullMode cull, const Vec3& centre, float radius,
             std::size_t look, const std::function<const Shader*()>& shader);
    // Owners whose strips `sameLook` says are shaded alike are drawn in one
    // draw: a frame smooths a hundred things, many of them alike (a board's
    // slots, a tray's stones), and under software GL a draw costs its state
    // and binning whatever its few pixels.
    void Upload(const std::function<bool(int a, int b)>& sameLook);
    // `bind` makes the owner's shader current with its lights and material.
    // Only the owners `which` picks are drawn (owners `sameLook` put together
    // must be picked alike). Returns the number of draws.
    int Draw(const std::function<void(int owner, const Shader& shader)>& bind, const std::function<bool(int owner)>& which);

private:
    struct Strips {
        int owner = 0;
        const Shader* shader = nullptr;
        std::size_t look = 0;
        int first = 0;  // among the frame's vertices
        int count = 0;
    };

    ViewBasis _view;
    float _pixelsPerRadian = 1.0f;  // how many pixels a small angle spans, near the middle
    OutlineFins _fins;
    std::vector<std::uint32_t> _outline;  // scratch
    std::vector<Strips> _strips;
    std::vector<FinVertex> _grouped;  // the frame's vertices, the strips drawn together next to each other
    GlVertexArray _vao;
    GlBuffer _vertices;
};

}  // namespace lex
