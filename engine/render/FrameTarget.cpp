/*
 * Owns the off-screen pictures the 3D scene can be drawn into and carries the result to the
 * window. SetSamples fixes the sample count, Begin then decides from it and from the two sizes
 * which target is needed, remakes it when its size or samples changed and binds it, and Present
 * copies colour onward in up to two steps. Drawing belongs between Begin and Present, since
 * Present relies on the sizes Begin stored.
 */
#include "engine/render/FrameTarget.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace lex {

// Rounds down to 4, 2 or 1, so 3 becomes 2 and 0 or less becomes 1. Above 1 it asks the driver for
// its limit, which needs a current GL context.
void FrameTarget::SetSamples(int samples) {
    _samples = samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
    if (_samples > 1) {
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        if (most < _samples) {
            Log::Info("Renderer: {} samples a pixel asked for, this driver offers {}", _samples, most);
            _samples = std::max(1, static_cast<int>(most));
        }
    }
}

void FrameTarget::Target::Make(const glm::ivec2& newSize, int newSamples, bool withDepth) {
    size = newSize;
    samples = newSamples;
    framebuffer = GlFramebuffer::Create();
    color = GlRenderbuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, color.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.Id());
    // Dropped first, so a target remade without depth does not keep the old buffer.
    depth = {};
    if (withDepth) {
        depth = GlRenderbuffer::Create();
        glBindRenderbuffer(GL_RENDERBUFFER, depth.Id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.Id());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a {}x{} render target ({} samples) is incomplete", size.x, size.y, samples);
    }
}

// The multisampled target wins even when scaled, as the smaller picture is then filled only by
// Present.
GLuint FrameTarget::Framebuffer() const {
    if (_samples > 1) return _multisampled.framebuffer.Id();
    return _scaled ? _small.framebuffer.Id() : 0;
}

void FrameTarget::Begin(const glm::ivec2& sceneSize, const glm::ivec2& windowSize, const Vec3& clearColor, bool clear) {
    _sceneSize = sceneSize;
    _windowSize = windowSize;
    _scaled = sceneSize != windowSize;
    const bool multisampled = _samples > 1;
    if (multisampled && (_multisampled.size != sceneSize || _multisampled.samples != _samples)) {
        _multisampled.Make(sceneSize, _samples, true);
    }
    // Averaged samples are stretched from a plain picture of the scene's size, which needs no depth.
    if (_scaled && _small.size != sceneSize) _small.Make(sceneSize, 0, !multisampled);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    if (!clear) return;
    // glClear obeys the depth mask, so with writes left off the old depth would survive.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameTarget::Present(int& drawCalls) {
    if (_samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled.framebuffer.Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _scaled ? _small.framebuffer.Id() : 0);
        // GL averages samples only between rectangles of equal size, so the stretch needs its own
        // copy below.
        glBlitFramebuffer(0, 0, _sceneSize.x, _sceneSize.y, 0, 0, _sceneSize.x, _sceneSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++drawCalls;
    }
    if (_scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _small.framebuffer.Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _sceneSize.x, _sceneSize.y, 0, 0, _windowSize.x, _windowSize.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        ++drawCalls;
    }
    // The interface is drawn next, at the window's full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _windowSize.x, _windowSize.y);
}

}  // namespace lex
