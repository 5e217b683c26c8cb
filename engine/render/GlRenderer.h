#pragma once
// The OpenGL renderer, built for fill rate (software GL pays for every pixel
// drawn, see docs/architecture.md). Each frame: opaque meshes near to far,
// then everything transparent far to near (meshes, sprites, particles, world
// text), straight into the window's 8-bit buffer with every pixel finished by
// its own shader (lights, fog, grading, vignette, grain); then the screen
// interface on top. With dynamic resolution the 3D view may be drawn smaller
// and stretched to the window first.
#include "engine/render/ColorGrade.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GlowPass.h"
#include "engine/render/GpuCache.h"
#include "engine/render/OutlineFins.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldQuadBatch.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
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
    struct Program {
        std::uint64_t version = 0;
        std::optional<Shader> shader;  // empty when the source does not build
        std::uint64_t frameSet = 0;    // frame whose camera and lights it holds
    };
    struct MeshItem {
        const GpuMesh* gpu = nullptr;
        const Material* material = nullptr;
        const Shader* shader = nullptr;
        const Shader* glowShader = nullptr;     // when it may glow and glow is on
        const Shader* outlineShader = nullptr;  // when its outline is smoothed
        int finFirst = 0;  // its outline strips among the frame's (vertices)
        int finCount = 0;
        int firstInstance = 0;
        int instanceCount = 1;
        float depth = 0.0f;     // of the centre: transparent things are sorted by it
        float farDepth = 0.0f;  // of the farthest corner: opaque things are sorted by it
        int triangles = 0;
        int lightCount = 0;  // the torches that reach it, strongest first
        int lights[4] = {0, 0, 0, 0};
    };
    struct TransparentItem {
        bool isMesh = true;
        int index = 0;  // into the mesh items or the quad runs
        float depth = 0.0f;
    };
    struct FrameLights {
        int directionalCount = 0;
        Vec3 toLight[4];
        Vec3 directionalColor[4];
    };
    // The finish's parts that are compiled in or out, as bits.
    enum Feature { VIGNETTE = 1, GRAIN = 2 };
    struct FramePointLight {
        Vec3 position;
        Vec3 radiance;  // linear colour times intensity
        float range = 0.0f;
        float strength = 0.0f;  // for ranking
    };

    // The shader for `name` built for this many lights, the strongest worked
    // out per pixel unless `perVertex` (lit surfaces only), with this frame's
    // finish (the error shader if it does not build, Standard if there is no
    // such name).
    // The passes a shader is built for: the picture, the glow's (plain light
    // out, see GlowPass), outline strips (alpha times their coverage).
    enum class Pass { Picture, Glow, Outline };
    const Shader* ShaderFor(const std::string& name, int pointLights, bool perVertex, Pass pass = Pass::Picture);
    const Shader* Compile(const std::string& name, int pointLights, bool perVertex, Pass pass);
    std::string FeatureDefines(Pass pass) const;
    void AddOutline(MeshItem& item, const MeshDraw& draw, const Vec3& centre, float radius);
    const Shader* QuadShader(bool glow);
    void SetFinish(const Shader& shader);
    void ChooseLights(MeshItem& item, const Vec3& centre, float radius) const;
    // How far along the view the farthest corner of `box` lies once placed by `model`.
    float FarDepth(const Bounds& box, const Mat4& model) const;
    void PrepareFrame(const RenderFrame& frame, const glm::ivec2& size);
    void GatherMeshes(const RenderFrame& frame);
    void GatherQuads(const RenderFrame& frame);
    void UploadStreams();
    void UseProgram(const Shader& shader);
    void ApplyLights(const Shader& shader, const MeshItem& item);
    void ApplyMaterial(const Shader& shader, const Material& material);
    void ApplyState(const Material& material);
    void DrawMesh(const MeshItem& item, const Shader& shader);
    void BindItem(const MeshItem& item, const Shader& shader);
    void DrawOpaque();
    void DrawOutlines();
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
    std::unordered_map<std::string, Program> _programs;  // by name, or name#lights for counted variants
    std::unordered_map<const Shader*, Program*> _programByShader;
    std::set<std::string> _warnedShaders;
    std::uint64_t _frame = 0;
    bool _hasFrame = false;
    float _renderScale = 1.0f;
    std::optional<DynamicResolution> _dynamic;
    std::optional<std::chrono::steady_clock::time_point> _lastFrameStart;
    std::chrono::steady_clock::time_point _passStart;

    // This frame's view.
    Mat4 _viewProj{1.0f};
    ViewBasis _view;
    Vec3 _ambient{0.0f};
    Vec3 _fogColor{0.0f};
    float _fogDensity = 0.0f;
    FrameLights _lights;
    std::vector<FramePointLight> _points;
    PostSettings _post;
    int _features = 0;
    float _pixelsPerRadian = 1.0f;  // how many pixels a small angle spans, near the middle
    float _time = 0.0f;

    std::vector<Mat4> _instanceMatrices;
    std::vector<MeshItem> _opaque;
    std::vector<MeshItem> _transparentMeshes;
    std::vector<TransparentItem> _transparent;
    WorldQuadBatch _quads;

    std::unordered_map<int, std::optional<Shader>> _quadShaders;  // by feature bits
    const Shader* _quadShader = nullptr;                          // this frame's
    bool _glowOn = false;                                         // this frame's
    GlVertexArray _quadVao;
    GlBuffer _quadVertices;
    ImagePtr _softSpot;

    // Smoothed outlines (see OutlineFins).
    bool _smoothEdges = true;
    std::vector<std::uint32_t> _outline;  // scratch
    OutlineFins _fins;
    std::vector<const MeshItem*> _outlined;  // scratch
    GlVertexArray _finVao;
    GlBuffer _finVertices;

    const Shader* _currentShader = nullptr;
    const Material* _currentMaterial = nullptr;
};

}  // namespace lex
