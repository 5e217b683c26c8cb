/*
 * Records only a frame's mesh count, calls SavePendingScreenshot, and answers a request for pixels
 * with a default Image.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace lex {

void NullRenderer::Render(const RenderFrame& frame) {
    _stats = {};
    _stats.meshDraws = static_cast<int>(frame.meshes.size());
    SavePendingScreenshot();
}

Image NullRenderer::ReadPixels() {
    Log::Info("Headless run: there is nothing to draw, so no screenshot");
    return {};
}

}  // namespace lex
