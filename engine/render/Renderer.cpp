/*
 * Holds what the drivers share: picking GL or null drawing, naming modes and passes, and writing
 * screenshots. A requested screenshot waits as a path until SavePendingScreenshot reads the
 * finished frame back through the driver's own ReadPixels; the outcome then waits for
 * TakeScreenshotResult.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngWriter.h"

namespace lex {

// An unknown name leaves `mode` untouched, so a default the caller put there survives.
bool ParseAntiAliasing(const std::string& name, AntiAliasing& mode) {
    if (name == "off") mode = AntiAliasing::Off;
    else if (name == "edges") mode = AntiAliasing::Edges;
    else if (name == "multisample") mode = AntiAliasing::Multisample;
    else return false;
    return true;
}

const char* RenderPassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::Prepare: return "prepare";
        case RenderPass::Layer: return "layer";
        case RenderPass::Opaque: return "opaque";
        case RenderPass::Transparent: return "transparent";
        case RenderPass::Post: return "post";
        case RenderPass::Interface: return "interface";
        case RenderPass::Count: break;
    }
    return "?";
}

std::unique_ptr<Renderer> Renderer::Create(Window* window) {
    if (!window) return std::make_unique<NullRenderer>();
    return std::make_unique<GlRenderer>(*window);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    const Image image = ReadPixels();
    if (image.width == 0) return false;
    if (!PngWriter::Write(image, path)) return false;
    Log::Info("Screenshot saved to {}", path);
    return true;
}

// The path is cleared after one try, failed or not, so a request is never repeated on later
// frames.
void Renderer::SavePendingScreenshot() {
    if (_pendingScreenshot.empty()) return;
    _screenshotResult = SaveScreenshot(_pendingScreenshot);
    _pendingScreenshot.clear();
}

}  // namespace lex
