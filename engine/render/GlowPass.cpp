/*
 * Turns light drawn into a half-size target into glow added over a finished picture. A frame calls
 * Begin, draws whatever may glow, then calls Finish, which shrinks and thresholds that light on
 * the GPU, reads it back, lets the GlowField build triangles from it and blends those onto the
 * caller's framebuffer. Both calls share the two targets, so Finish works on the size last given
 * to Begin. GL state is not restored: depth testing, culling and blending are left off.
 */
#include "engine/render/GlowPass.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <cstddef>

namespace lex {

GlowPass::GlowPass()
    : _empty(GlVertexArray::Create()), _gridArray(GlVertexArray::Create()), _gridVertices(GlBuffer::Create()) {
    // The vertex array remembers the attribute layout and the buffer it reads from, so Finish can
    // refill the same buffer each frame without describing the layout again.
    glBindVertexArray(_gridArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _gridVertices.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlowVertex), reinterpret_cast<const void*>(offsetof(GlowVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GlowVertex), reinterpret_cast<const void*>(offsetof(GlowVertex, color)));
    glBindVertexArray(0);
    _prefilter = Shader::Build("Glow/Prefilter", ShaderSources::FULLSCREEN_VERTEX, ShaderSources::GLOW_PREFILTER_FRAGMENT);
    _composite = Shader::Build("Glow/Composite", ShaderSources::GLOW_COMPOSITE_VERTEX, ShaderSources::GLOW_COMPOSITE_FRAGMENT);
}

// Plain light, far above 1 where it glows, blended: half floats.
GlowPass::Target GlowPass::MakeTarget(const glm::ivec2& size) {
    Target target;
    // A side of zero becomes one texel, so the texture always has storage to attach.
    target.size = glm::max(size, glm::ivec2(1));
    target.color = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, target.color.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, target.size.x, target.size.y, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    target.framebuffer = GlFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.Id(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a {}x{} glow target is incomplete", target.size.x, target.size.y);
    }
    return target;
}

void GlowPass::Begin(const glm::ivec2& size) {
    if (_size != size) {
        _size = size;
        // Both divisions round up so that no edge pixels are lost: 1920x1080 gives a half target
        // of 960x540 and a small one of 120x68, since (540 + 7) / 8 is 68.
        _half = MakeTarget((size + 1) / 2);
        _small = MakeTarget((_half.size + 7) / 8);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _half.framebuffer.Id());
    glViewport(0, 0, _half.size.x, _half.size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
}

void GlowPass::Finish(GLuint framebuffer, float threshold, float intensity, const ColorGrade& grade, int& drawCalls) {
    // The scene draws before this may have left blending or culling on; the prefilter must
    // overwrite the small target, which is never cleared.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_empty.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _half.color.Id());
    glBindFramebuffer(GL_FRAMEBUFFER, _small.framebuffer.Id());
    glViewport(0, 0, _small.size.x, _small.size.y);
    _prefilter->Use();
    _prefilter->Set("u_source", 0);
    _prefilter->Set("u_sourceTexel", Vec2(1.0f) / Vec2(_half.size));
    _prefilter->Set("u_threshold", std::max(threshold, 0.0f));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;

    // Four floats per texel, so a 120x68 target needs 32640. The vector is a member so its memory
    // is reused from frame to frame.
    _texels.resize(static_cast<std::size_t>(_small.size.x) * static_cast<std::size_t>(_small.size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _small.framebuffer.Id());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The read waits until the prefilter draw above has finished, so it has to come after it.
    glReadPixels(0, 0, _small.size.x, _small.size.y, GL_RGBA, GL_FLOAT, _texels.data());
    // The triangles are added to a picture that already holds its own graded black. Subtracting
    // the grade of black leaves only what the glow contributes; otherwise a grade that lifts black
    // would brighten every square twice.
    const Vec3 black = grade.Apply(Vec3(0.0f));
    // Half an 8-bit step is the faintest glow that changes a pixel.
    _field.Build(_texels, _small.size, [&](const Vec3& light) { return grade.Apply(light * intensity) - black; },
                 0.5f / 255.0f);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, _size.x, _size.y);
    const std::vector<GlowVertex>& triangles = _field.Triangles();
    // With nothing glowing the upload and draw are skipped, and the draw count rises by one
    // instead of two.
    if (!triangles.empty()) {
        glBindVertexArray(_gridArray.Id());
        glBindBuffer(GL_ARRAY_BUFFER, _gridVertices.Id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(GlowVertex)), triangles.data(),
                     GL_STREAM_DRAW);
        _composite->Use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
        glDisable(GL_BLEND);
        ++drawCalls;
    }
    glBindVertexArray(0);
}

}  // namespace lex
