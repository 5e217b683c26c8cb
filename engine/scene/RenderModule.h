#pragma once
// The window, its devices and the renderer in the frame: the system's
// events feed the input model, the screen size follows the window, and the
// active scene is drawn at the frame's end. Not used in headless runs.
#include "engine/core/EngineModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlInputMapper.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneGatherer.h"

#include <memory>

namespace lex {

class RenderModule : public EngineModule {
public:
    // Null (with one log line) when no window or GL context can be had.
    static std::unique_ptr<RenderModule> Create(const WindowSettings& settings);

    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;

    Window& GetWindow() { return *_window; }
    Renderer& GetRenderer() { return *_renderer; }
    const RenderFrame& LastFrame() const { return _frame; }

private:
    RenderModule(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    void UpdateScreenSize();

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    SdlInputMapper _mapper;
    SceneGatherer _gatherer;
    RenderFrame _frame;
};

}  // namespace lex
