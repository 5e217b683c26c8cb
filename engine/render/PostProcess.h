#pragma once
// The scene's HDR target and what turns it into the picture on screen: a
// cheap glow at an eighth of the size, then one full-size pass
// for every colour effect. Full-size passes are what software rendering pays
// for, so there is exactly one besides the scene itself; colour grading and
// tone mapping are baked into a small 3D table, remade only when they change,
// and effects that are off are compiled out of the pass.
#include "engine/render/GlHandle.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"

#include <map>
#include <optional>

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

    void Resize(const glm::ivec2& size);
    void Bloom(const PostSettings& settings, int& drawCalls);
    void Pass(const Shader& shader, const RenderTarget& target, int& drawCalls);
    void BakeGrading(const PostSettings& settings, int& drawCalls);
    const Shader* ColorShader(bool bloom, bool vignette, bool grain, bool scaled);
    void SetColorUniforms(const Shader& shader, const PostSettings& settings, float time, const glm::ivec2& screenSize,
                          bool withBloom);

    RenderTarget _scene;
    RenderTarget _quarter;
    RenderTarget _eighth[2];
    GlVertexArray _empty;  // core profile wants a VAO bound even with no attributes
    GlTexture _lut;
    GlFramebuffer _lutFramebuffer;
    std::optional<Grading> _baked;
    std::optional<Shader> _prefilter, _downsample, _blur, _grading;
    std::map<int, std::optional<Shader>> _colorVariants;  // by feature bits
    bool _ready = false;
};

}  // namespace lex
