#include "engine/render/FrameTarget.h"

#include "engine/core/Log.h"

namespace lex {

void FrameTarget::Resize(const glm::ivec2& size) {
    _size = size;
    _framebuffer = GlFramebuffer::Create();
    _color = GlRenderbuffer::Create();
    _depth = GlRenderbuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, _color.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, _depth.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth.Id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a {}x{} render target is incomplete", size.x, size.y);
    }
}

void FrameTarget::Begin(const glm::ivec2& sceneSize, const glm::ivec2& windowSize, const Vec3& clear) {
    _sceneSize = sceneSize;
    _windowSize = windowSize;
    _scaled = sceneSize != windowSize;
    if (_scaled && _size != sceneSize) Resize(sceneSize);
    glBindFramebuffer(GL_FRAMEBUFFER, _scaled ? _framebuffer.Id() : 0);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameTarget::Present(int& drawCalls) {
    if (_scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _sceneSize.x, _sceneSize.y, 0, 0, _windowSize.x, _windowSize.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        ++drawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _windowSize.x, _windowSize.y);
}

}  // namespace lex
