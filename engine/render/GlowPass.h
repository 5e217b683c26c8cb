#pragma once
// Glow around bright things, for a few small passes and the pixels it
// actually reaches. The renderer draws what may glow (see
// ShaderLibrary::GlowsFor; additive and overbright quads) a second time, as
// plain light into a half-size target (Begin). One pass keeps what is
// brighter than the threshold, averaged down to a sixteenth of the size;
// that is read back (a few kilobytes), blurred and graded on the CPU
// (GlowField) and added as coloured triangles over the squares it reaches
// (Finish). Under software GL a full-screen pass costs a fifth of the frame
// and every pass that reads another waits for it, while in a dark room only
// the flames, the lantern and the lit words glow. Things in front of a
// glowing one do not hide its glow.
#include "engine/core/Math.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/GlHandle.h"
#include "engine/render/GlowField.h"
#include "engine/render/Shader.h"

#include <optional>
#include <vector>

namespace lex {

class GlowPass {
public:
    GlowPass();

    bool Ready() const { return _prefilter && _composite; }
    // Binds the half-size target for a picture of `size`, cleared to black.
    void Begin(const glm::ivec2& size);
    // Adds the glow of what was drawn since Begin onto `framebuffer`: light
    // above `threshold` (linear), `intensity` times, graded as the scene is.
    void Finish(GLuint framebuffer, float threshold, float intensity, const ColorGrade& grade, int& drawCalls);

    const GlowField& Field() const { return _field; }

private:
    struct Target {
        GlTexture color;
        GlFramebuffer framebuffer;
        glm::ivec2 size{0};
    };
    static Target MakeTarget(const glm::ivec2& size);

    glm::ivec2 _size{0};
    Target _half, _small;
    GlVertexArray _empty;  // core profile wants a VAO bound even with no attributes
    GlVertexArray _gridArray;
    GlBuffer _gridVertices;
    std::vector<float> _texels;
    GlowField _field;
    std::optional<Shader> _prefilter, _composite;
};

}  // namespace lex
