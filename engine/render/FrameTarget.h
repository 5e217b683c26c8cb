#pragma once
// Where the scene is drawn. Normally straight into the window's own 8-bit
// buffer: every shader finishes its pixels itself (ColorGrade), so there is
// no picture to copy, and under software GL a full-screen copy costs as much
// as a third of the scene. While dynamic resolution has the 3D view smaller
// it goes into a target of that size, stretched onto the window afterwards,
// before the interface is drawn at full size.
#include "engine/core/Math.h"
#include "engine/render/GlHandle.h"

namespace lex {

class FrameTarget {
public:
    // Binds the scene's target for a picture of `sceneSize` on a window of
    // `windowSize` and clears it to `clearColor` (already finished for display).
    void Begin(const glm::ivec2& sceneSize, const glm::ivec2& windowSize, const Vec3& clearColor);
    // A smaller picture is stretched onto the window; the window stays bound.
    void Present(int& drawCalls);

    bool Scaled() const { return _scaled; }
    // What the scene is being drawn into: the window (0) or the smaller target.
    GLuint Framebuffer() const { return _scaled ? _framebuffer.Id() : 0; }
    const glm::ivec2& SceneSize() const { return _sceneSize; }

private:
    void Resize(const glm::ivec2& size);

    GlFramebuffer _framebuffer;
    GlRenderbuffer _color;
    GlRenderbuffer _depth;
    glm::ivec2 _size{0};       // of the smaller target, when made
    glm::ivec2 _sceneSize{0};
    glm::ivec2 _windowSize{0};
    bool _scaled = false;
};

}  // namespace lex
