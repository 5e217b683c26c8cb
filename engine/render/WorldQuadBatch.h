#pragma once
// Sprites, particles and world text become plain world-space triangles on the
// CPU each frame, in runs that share a picture and a blend, so they all go
// through one small shader and can be sorted with transparent meshes.
#include "engine/render/RenderFrame.h"

#include <vector>

namespace lex {

struct WorldVertex {
    Vec3 position;
    Vec2 uv;
    Color color;  // linear
};

struct WorldQuadRun {
    int firstVertex = 0;
    int vertexCount = 0;
    ImagePtr image;
    bool alphaOnly = false;
    BlendMode blend = BlendMode::Alpha;
    float depth = 0.0f;  // along the camera's view, for sorting
    float peak = 0.0f;   // the brightest channel of its colours (linear): above 1 it glows
};

// Where the camera is and which way it faces, for billboards and sorting.
struct ViewBasis {
    Vec3 position{0.0f};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, -1};

    static ViewBasis Of(const CameraView& camera);
    float Depth(const Vec3& point) const { return glm::dot(point - position, forward); }
};

class WorldQuadBatch {
public:
    // A white spot fading to nothing at its rim: what particles look like
    // without a picture of their own.
    static ImagePtr SoftSpot();

    void Clear();
    void AddSprite(const SpriteDraw& sprite, const ViewBasis& view);
    void AddParticles(const ParticleDraw& emitter, const ViewBasis& view, const ImagePtr& defaultImage);
    void AddText(const WorldTextDraw& text, const ViewBasis& view);

    const std::vector<WorldVertex>& Vertices() const { return _vertices; }
    const std::vector<WorldQuadRun>& Runs() const { return _runs; }

private:
    WorldQuadRun& BeginRun(const ImagePtr& image, bool alphaOnly, BlendMode blend, float depth);
    // Corners counter-clockwise from bottom-left; uvs likewise.
    void AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Color& linearColor);

    std::vector<WorldVertex> _vertices;
    std::vector<WorldQuadRun> _runs;
    std::vector<int> _order;  // scratch for sorting particles
};

}  // namespace lex
