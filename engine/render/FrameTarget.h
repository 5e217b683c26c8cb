#pragma once
// Where the scene is drawn. Without anti-aliasing, at full size, straight
// into the window's own 8-bit buffer: every shader finishes its pixels
// itself (ColorGrade), so there is no picture to copy, and under software GL
// a full-screen copy costs as much as a third of the scene. With
// anti-aliasing it goes into a multisampled target of the same kind, whose
// samples are averaged into the window when the scene is done: software GL
// shades a pixel once whatever its samples, so the edges come smooth for
// the cost of the depth tests and the one averaging copy. While dynamic
// resolution has the 3D view smaller it goes into a target of that size,
// stretched onto the window afterwards, before the interface is drawn at
// full size.
#include "engine/core/Math.h"
#include "engine/render/GlHandle.h"

namespace lex {

class FrameTarget {
public:
    // Samples a pixel of the 3D view: 1 (none), 2 or 4; other counts take the nearest below.
    void SetSamples(int samples);
    int Samples() const { return _samples; }

    // Binds the scene's target for a picture of `sceneSize` on a window of
    // `windowSize` and, when `clear`, clears it to `clearColor` (already
    // finished for display).
    void Begin(const glm::ivec2& sceneSize, const glm::ivec2& windowSize, const Vec3& clearColor, bool clear = true);
    // The samples averaged, a smaller picture stretched onto the window; the window stays bound.
    void Present(int& drawCalls);

    bool Scaled() const { return _scaled; }
    // What the scene is being drawn into: the window (0) or a target of its own.
    GLuint Framebuffer() const;
    const glm::ivec2& SceneSize() const { return _sceneSize; }

private:
    struct Target {
        GlFramebuffer framebuffer;
        GlRenderbuffer color;
        GlRenderbuffer depth;
        glm::ivec2 size{0};
        int samples = 0;
        void Make(const glm::ivec2& size, int samples, bool withDepth);
    };

    Target _multisampled;  // the scene, when anti-aliased
    Target _small;         // the scene, when smaller than the window
    glm::ivec2 _sceneSize{0};
    glm::ivec2 _windowSize{0};
    int _samples = 1;
    bool _scaled = false;
};

}  // namespace lex
