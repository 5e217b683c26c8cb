#pragma once
// The scene's HDR target and what turns it into the picture on screen: a
// cheap glow at an eighth of the size, then one full-size pass
// for every colour effect. Full-size passes are what software rendering pays
// for, so there is exactly one besides the scene itself; colour grading and
// tone mapping are baked into a small 3D table, remade only when they change
// (and skipped when the grading is neutral), effects that are off are
// compiled out of the pass, and the glow is read only on the tiles of the
// screen it reaches (see GlowMask).
#include "engine/render/GlHandle.h"
#include "engine/render/GlowMask.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"

#include <map>
#include <optional>
#include <vector>

namespace lex {

struct RenderTarget {
    GlTexture color;
    GlFramebuffer framebuffer;
    GlRenderbuffer depth;  // the scene target only
    glm::ivec2 size{0};
};

class PostProcess {
public:
    PostProcess();

    // Binds the scene target (remade when the size changes) and clears it.
    void BeginScene(const glm::ivec2& size, const Vec3& linearClearColor);
    // Glow and colour pass into the window's framebuffer of `screenSize`.
    void Finish(const PostSettings& settings, float time, const glm::ivec2& screenSize, int& drawCalls);

    bool Ready() const { return _ready; }

private:
    struct Grading {
        float contrast, saturation, hueShift;
        Color filter;
        Vec4 lift, gamma, gain;
        bool operator==(const Grading&) const = default;
    };

    struct ColorFeatures {
        bool vignette = false, grain = false, neutral = false;
    };

    void Resize(const glm::ivec2& size);
    void Bloom(const PostSettings& settings, int& drawCalls);
    void FindGlow(const PostSettings& settings);
    void Pass(const Shader& shader, const RenderTarget& target, int& drawCalls);
    void BakeGrading(const PostSettings& settings, int& drawCalls);
    const Shader* ColorShader(bool bloom, const ColorFeatures& features);
    void DrawColor(const Shader& shader, const std::vector<GlowMask::Rect>& rects, bool whole, const PostSettings& settings,
                   float time, bool withBloom, int& drawCalls);
    void SetColorUniforms(const Shader& shader, const PostSettings& settings, float time, bool withBloom);

    RenderTarget _scene;
    RenderTarget _quarter;
    RenderTarget _eighth[2];
    RenderTarget _graded;  // the finished picture at the scene's size, when that is below the screen's
    GlVertexArray _empty;  // core profile wants a VAO bound even with no attributes
    GlVertexArray _rectArray;  // the colour pass's rectangles
    GlBuffer _rectVertices;
    std::vector<Vec2> _rectPoints;
    GlowMask _glow;
    std::vector<float> _glowTexels;
    GlTexture _lut;
    GlFramebuffer _lutFramebuffer;
    std::optional<Grading> _baked;
    std::optional<Shader> _prefilter, _downsample, _blur, _grading, _upscale;
    std::map<int, std::optional<Shader>> _colorVariants;  // by feature bits
    bool _ready = false;
};

}  // namespace lex
