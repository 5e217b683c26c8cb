#pragma once
// Draws the screen interface's triangles over the finished picture:
// alpha-blended, each command clipped to its rectangle, glyph atlases read
// as coverage, plain colour without a texture read.
#include "engine/render/GlHandle.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiDrawList.h"

#include <optional>

namespace lex {

class UiPass {
public:
    UiPass();

    // windowSize is what the list is laid out in; drawableSize the pixels behind it.
    // Returns the number of draw calls made.
    int Draw(const UiDrawList& list, const glm::ivec2& windowSize, const glm::ivec2& drawableSize, GpuCache& cache);

private:
    bool Upload(const UiDrawList& list);

    std::optional<Shader> _shader;    // pictures
    std::optional<Shader> _coverage;  // glyphs: coverage in alpha
    std::optional<Shader> _plain;     // plain colour
    GlVertexArray _vao;
    GlBuffer _vertices;
    GlBuffer _indices;
};

}  // namespace lex
