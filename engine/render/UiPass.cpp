/*
 * Draws an interface list in one pass over whatever is already in the bound framebuffer. The
 * constructor builds three variants of one shader and records the vertex layout; Draw uploads the
 * whole list once, then issues one call per command from those shared buffers. Depth testing is
 * off, so the order of the commands alone decides what covers what.
 */
#include "engine/render/UiPass.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

#include <cmath>
#include <cstddef>

namespace lex {

UiPass::UiPass() : _vao(GlVertexArray::Create()), _vertices(GlBuffer::Create()), _indices(GlBuffer::Create()) {
    _shader = Shader::Build("Ui", ShaderSources::UI_VERTEX, ShaderSources::UI_FRAGMENT);
    _plain = Shader::Build("Ui/Plain", ShaderSources::UI_VERTEX, ShaderSources::UI_FRAGMENT, "#define PLAIN 1\n");
    _coverage = Shader::Build("Ui/Coverage", ShaderSources::UI_VERTEX, ShaderSources::UI_FRAGMENT, "#define COVERAGE 1\n");
    glBindVertexArray(_vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    // The vertex array remembers its index buffer, so this binding must happen while the array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        // The attribute takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so
        // _vertices must be bound before.
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    glBindVertexArray(0);
}

// A single index past the vertices refuses the whole list before anything is uploaded, since the
// GPU would otherwise read beyond the buffer. The caller binds the vertex array first, because
// binding the index buffer here changes that array's state.
bool UiPass::Upload(const UiDrawList& list) {
    for (std::uint32_t index : list.indices) {
        if (index >= list.vertices.size()) {
            Log::Error("Screen interface: index {} past its {} vertices; the interface is not drawn", index,
                       list.vertices.size());
            return false;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    return true;
}

int UiPass::Draw(const UiDrawList& list, const glm::ivec2& windowSize, const glm::ivec2& drawableSize, GpuCache& cache) {
    // Returns before any GL state is touched. The window size is a divisor further down, so zero
    // must not get past this line.
    if (!_shader || !_plain || !_coverage || list.commands.empty() || windowSize.x <= 0 || windowSize.y <= 0) return 0;
    glBindVertexArray(_vao.Id());
    if (!Upload(list)) {
        glBindVertexArray(0);
        return 0;
    }
    // Uniforms belong to a program, so each of the three needs its own copy.
    for (const Shader* shader : {&*_shader, &*_plain, &*_coverage}) {
        shader->Use();
        shader->Set("u_windowSize", Vec2(windowSize));
        shader->Set("u_texture", 0);
    }
    const Shader* current = &*_plain;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const Vec2 scale = Vec2(drawableSize) / Vec2(windowSize);
    int drawCalls = 0;
    for (const UiDrawCommand& command : list.commands) {
        if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size()) continue;
        if (command.clipped) {
            // Window pixels (y down) to framebuffer pixels (y up).
            const int x0 = static_cast<int>(std::floor(command.clip.x * scale.x));
            // Near edges round down and far edges up, so no partly covered pixel is cut: at scale
            // 1.5, a clip from 10.5 to 30.5 covers pixels 15 to 46.
            const int x1 = static_cast<int>(std::ceil((command.clip.x + command.clip.width) * scale.x));
            const int y0 = static_cast<int>(std::floor(command.clip.y * scale.y));
            const int y1 = static_cast<int>(std::ceil((command.clip.y + command.clip.height) * scale.y));
            if (x1 <= x0 || y1 <= y0) continue;
            glEnable(GL_SCISSOR_TEST);
            // The lower edge becomes the origin: in 720 rows, a clip from 100 to 300 starts at 420
            // and is 200 high.
            glScissor(x0, drawableSize.y - y1, x1 - x0, y1 - y0);
        } else {
            // Without this, the rectangle of an earlier command would go on clipping this one.
            glDisable(GL_SCISSOR_TEST);
        }
        const Shader* wanted = !command.image ? &*_plain : command.alphaOnly ? &*_coverage : &*_shader;
        if (wanted != current) {
            wanted->Use();
            current = wanted;
        }
        if (command.image) glBindTexture(GL_TEXTURE_2D, cache.Texture(command.image, TextureUse::Interface));
        // With an index buffer bound, the last argument is a byte offset into it: first index 6 is
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    // A scissor left on would also cut later clears and framebuffer copies. Depth testing and
    // culling stay off, so a later pass that needs them must turn them on.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace lex
