/*
 * Ties the window, the input mapper and the renderer to the engine's frame. PollEvents passes
 * system events to the input model and keeps Screen at the drawable size. Render gathers the
 * active scene into one reused frame, draws it and then presents it.
 */
#include "engine/scene/RenderModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>

namespace lex {

std::unique_ptr<RenderModule> RenderModule::Create(const WindowSettings& settings) {
    auto window = Window::Create(settings);
    if (!window) return nullptr;
    auto renderer = Renderer::Create(window.get());
    if (!renderer) return nullptr;
    return std::unique_ptr<RenderModule>(new RenderModule(std::move(window), std::move(renderer)));
}

RenderModule::RenderModule(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : _window(std::move(window)), _renderer(std::move(renderer)) {
    UpdateScreenSize();
}

void RenderModule::UpdateScreenSize() {
    const glm::ivec2 drawable = _window->DrawableSize();
    Screen::Set(drawable.x, drawable.y);
}

void RenderModule::PollEvents(Engine& engine) {
    const glm::ivec2 size = _window->Size();
    const glm::ivec2 drawable = _window->DrawableSize();
    // Pixels per window unit: a window 1440 wide with 2880 pixels gives 2. A side of zero gives 1
    // instead of a division by zero.
    const Vec2 scale(size.x > 0 ? float(drawable.x) / float(size.x) : 1.0f,
                     size.y > 0 ? float(drawable.y) / float(size.y) : 1.0f);
    _window->PollEvents([&](const SDL_Event& e) {
        _mapper.Feed(e, engine.GetInput(), scale, Vec2(drawable));
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
    });
    if (_window->QuitRequested()) engine.Quit();
}

void RenderModule::Render(Engine& engine) {
    UiSystem* ui = UiSystem::Current();
    // Set before Gather, which resets the rest of the frame but carries this pointer over.
    _frame.ui = ui ? &ui->DrawList() : nullptr;
    const glm::ivec2 drawable = _window->DrawableSize();
    // A height of zero yields 0, which Gather takes as a request for the screen's aspect.
    const float aspect = drawable.y > 0 ? static_cast<float>(drawable.x) / static_cast<float>(drawable.y) : 0.0f;
    _gatherer.Gather(engine.ActiveScene(), _frame, aspect);
    if (!engine.ScreenshotRequest().empty()) {
        _renderer->RequestScreenshot(engine.ScreenshotRequest().string());
        // Cleared at once, so the next frame does not ask for the same picture again.
        engine.ClearScreenshotRequest();
    }
    _renderer->Render(_frame);
    if (const std::optional<bool> written = _renderer->TakeScreenshotResult()) engine.SetScreenshotWritten(*written);
    _window->SwapBuffers();
}

}  // namespace lex
