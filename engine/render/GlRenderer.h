#pragma once
// The OpenGL renderer, built for fill rate (software GL pays for every pixel
// drawn, see docs/architecture.md). Each frame: the still opaque things
// copied from where they were drawn before (StaticLayer), the other opaque
// meshes near to far,
// then everything transparent far to near (meshes, sprites, particles, world
// text), straight into the window's 8-bit buffer with every pixel finished by
// its own shader (lights, fog, grading, vignette, grain); then the screen
// interface on top. With dynamic resolution the 3D view may be drawn smaller
// and stretched to the window first.
#include "engine/render/ColorGrade.h"
#include "engine/render/DepthBoxes.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlowPass.h"
#include "engine/render/GpuCache.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLights.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/ShaderVariants.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldQuadBatch.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lex {

class Window;

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(Window& window);

    bool IsHeadless() const override { return false; }
    void Render(const RenderFrame& frame) override;
    Image ReadPixels() override;
    void SetRenderScale(float scale) override;
    void SetDynamicResolution(bool on, float budgetSeconds = 1.0f / 60.0f) override;
    void SetAntiAliasing(AntiAliasing mode) override;
    float RenderScale() const override { return _renderScale; }
    void Finish() override;

private:
    struct MeshItem {
        const GpuMesh* gpu = nullptr;
        const Material* material = nullptr;
        const Shader* shader = nullptr;
        const Shader* glowShader = nullptr;     // when it may glow and glow is on
        const Mesh* mesh = nullptr;             // for its outline strips
        int firstInstance = 0;
        int instanceCount = 1;
        float depth = 0.0f;     // of the centre: transparent things are sorted by it
        float farDepth = 0.0f;  // of the farthest corner: opaque things are sorted by it
        int triangles = 0;
        Vec3 centre{0.0f};  // a bounding sphere around every instance
        float radius = 0.0f;
        SceneLights::Choice lights;  // the torches that reach it
        StaticLayer::Role role = StaticLayer::Role::Drawn;
    };
    struct TransparentItem {
        bool isMesh = true;
        int index = 0;  // into the mesh items or the quad runs
        float depth = 0.0f;
    };

    void SetFinish(const Shader& shader);
    // How far along the view the farthest corner of `box` lies once placed by `model`.
    float FarDepth(const Bounds& box, const Mat4& model) const;
    void PrepareFrame(const RenderFrame& frame, const glm::ivec2& size);
    void GatherMeshes(const RenderFrame& frame);
    void GatherQuads(const RenderFrame& frame);
    void UploadStreams();
    void UseProgram(const Shader& shader);
    void ApplyMaterial(const Shader& shader, const Material& material);
    void ApplyState(const Material& material);
    void DrawMesh(const MeshItem& item, const Shader& shader);
    void BindItem(const MeshItem& item, const Shader& shader);
    // Whether the still things are kept as a picture this frame, and which.
    void PlanLayer(const RenderFrame& frame);
    std::uint64_t FrameDigest(const RenderFrame& frame) const;
    // Where what is drawn over the kept picture may land (_depthBoxes).
    void GatherDepthBoxes();
    // The opaque things of `role` (ToLayer or Drawn), then their outlines.
    void DrawOpaque(StaticLayer::Role role);
    void DrawTransparent();
    void DrawQuadRun(const WorldQuadRun& run, const Shader* shader);
    void AdjustScale();
    void DrawGlow(const PostSettings& post);
    // With pass timing on: waits for `pass` to be drawn and books its time.
    void EndPass(RenderPass pass);

    Window& _window;
    GpuCache _cache;
    FrameTarget _target;
    std::optional<GlowPass> _glow;  // made on first use
    ColorGrade _grade;
    UiPass _ui;
    ShaderVariants _variants;
    std::uint64_t _frame = 0;
    bool _hasFrame = false;
    float _renderScale = 1.0f;
    std::optional<DynamicResolution> _dynamic;
    std::optional<std::chrono::steady_clock::time_point> _lastFrameStart;
    std::chrono::steady_clock::time_point _passStart;

    // This frame's view.
    glm::ivec2 _sceneSize{1};
    Mat4 _viewProj{1.0f};
    Frustum _frustum;
    ViewBasis _view;
    Vec3 _ambient{0.0f};
    Vec3 _fogColor{0.0f};
    float _fogDensity = 0.0f;
    SceneLights _lights;
    PostSettings _post;
    int _features = 0;
    float _time = 0.0f;

    std::vector<Mat4> _instanceMatrices;
    std::vector<MeshItem> _opaque;
    std::vector<MeshItem> _transparentMeshes;
    std::vector<TransparentItem> _transparent;
    WorldQuadBatch _quads;

    const Shader* _quadShader = nullptr;  // this frame's
    bool _glowOn = false;                 // this frame's
    GlVertexArray _quadVao;
    GlBuffer _quadVertices;
    ImagePtr _softSpot;

    bool _smoothEdges = true;  // see OutlinePass
    OutlinePass _outlines;

    StaticLayer _layer;
    StaticLayer::Use _layerUse = StaticLayer::Use::Off;  // this frame's
    std::vector<std::uint64_t> _digests;                 // this frame's, one per opaque thing
    std::vector<StaticLayer::Role> _roles;
    DepthBoxes _depthBoxes;

    const Shader* _currentShader = nullptr;
    const Material* _currentMaterial = nullptr;
};

}  // namespace lex
