#pragma once
// Draws a RenderFrame. Two implementations share this face: GlRenderer for a
// window (real or offscreen) and NullRenderer for headless runs, which draws
// nothing and makes no GL call, so headless is the same program with a
// different driver.
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShaderLibrary.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace lex {

class Window;

// The parts of a frame the renderer can time (see Renderer::SetPassTiming).
// How the 3D view's edges are smoothed. Edges: each opaque thing's outline
// is drawn again as a thin strip fading out over what is behind it, which
// costs only the pixels along the outlines (the default; see OutlineFins).
// Multisample: four samples a pixel, for graphics hardware; software GL
// shades every sample, which more than doubles the frame. Off: neither.
enum class AntiAliasing { Off, Edges, Multisample };
// The names the configuration uses ("off", "edges", "multisample"); false for any other.
bool ParseAntiAliasing(const std::string& name, AntiAliasing& mode);

enum class RenderPass { Prepare, Layer, Opaque, Transparent, Post, Interface, Count };
inline constexpr int RENDER_PASS_COUNT = static_cast<int>(RenderPass::Count);
const char* RenderPassName(RenderPass pass);

struct RenderStats {
    int drawCalls = 0;
    int meshDraws = 0;
    int instances = 0;
    int triangles = 0;
    int quads = 0;  // sprites, particles, glyphs in the world
    int uiCommands = 0;
    // The still things' picture (StaticLayer): 0 not kept, 1 copied as it
    // was, 2 drawn again and copied.
    int stillLayer = 0;
    // The share of the picture whose kept depth was copied (see DepthBoxes).
    float layerDepthShare = 0.0f;
    // Milliseconds spent in each pass, filled only while pass timing is on.
    float passMs[RENDER_PASS_COUNT] = {};
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A GlRenderer on the window, or a NullRenderer when window is null.
    static std::unique_ptr<Renderer> Create(Window* window);

    virtual bool IsHeadless() const = 0;

    // Draws into the window's back buffer at its drawable size; the caller
    // swaps afterwards (Window::SwapBuffers).
    virtual void Render(const RenderFrame& frame) = 0;

    // The frame just rendered, rows top to bottom. Valid between Render() and
    // the swap; empty (and logged) when nothing has been drawn.
    virtual Image ReadPixels() = 0;
    // ReadPixels() written as PNG; false when there is nothing to write.
    bool SaveScreenshot(const std::string& path);
    // Saves the next rendered frame (for requests made during the update,
    // after the last frame was already swapped).
    void RequestScreenshot(const std::string& path) { _pendingScreenshot = path; }
    // Whether the screenshot asked for was written, once a frame has tried
    // (then forgotten); nothing before.
    std::optional<bool> TakeScreenshotResult() { return std::exchange(_screenshotResult, std::nullopt); }

    // The 3D picture is drawn at this fraction of the window's pixels (0.25
    // .. 1) and scaled up by the post pass; the interface stays sharp. A knob
    // for software GL, where every pixel costs.
    virtual void SetRenderScale(float scale) { (void)scale; }
    // Dynamic resolution: while on, the 3D scale follows the frame time
    // towards `budgetSeconds` within 0.5 .. 1, starting from the scale set
    // last (see DynamicResolution). Off by default.
    virtual void SetDynamicResolution(bool on, float budgetSeconds = 1.0f / 60.0f) {
        (void)on;
        (void)budgetSeconds;
    }
    // The 3D scale the next frame is drawn at.
    virtual float RenderScale() const { return 1.0f; }
    // How the 3D view's edges are smoothed (see AntiAliasing).
    virtual void SetAntiAliasing(AntiAliasing mode) { (void)mode; }
    // Waits until everything drawn so far is on screen (software GL draws on
    // its own threads, so a frame is only over once they are done).
    virtual void Finish() {}
    // While on, each pass is waited for and timed into Stats().passMs: for
    // benchmarks, as the waits themselves cost a little.
    void SetPassTiming(bool on) { _passTiming = on; }

    ShaderLibrary& Shaders() { return _shaders; }
    const ShaderLibrary& Shaders() const { return _shaders; }
    const RenderStats& Stats() const { return _stats; }

protected:
    void SavePendingScreenshot();

    ShaderLibrary _shaders;
    RenderStats _stats;
    std::string _pendingScreenshot;
    std::optional<bool> _screenshotResult;
    bool _passTiming = false;
};

}  // namespace lex
