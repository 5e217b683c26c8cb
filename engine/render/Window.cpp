/*
 * Opens an SDL window with an OpenGL 3.3 core context and passes on its events. Create works in
 * stages (video, attributes, window, context, version check), and the members record how far it
 * got. The destructor reads them to undo just those stages, so a failure at any point needs no
 * cleanup of its own. Closing the window only raises a flag; the owner has to ask for it and end
 * the loop.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace lex {

namespace {

// SDL reads these attributes when it makes the window and the context, so they must be set before
// either.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn straight into the window's buffer, depth and all.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    // From here on an early return destroys this object, which releases whatever has been made so
    // far.
    auto window = std::make_unique<Window>(Token{});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    window->_videoStarted = true;
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->_window) {
        // SDL gives null for the driver's name when no video driver runs, hence the stand-by text.
        Log::Error("Window: cannot open a window ({}): {}", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no driver",
                   SDL_GetError());
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        Log::Error("Window: cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    // The version comes as ten times the major number plus the minor, so 3.3 is 33. It can be
    // asked only now, as it needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        Log::Error("Window: OpenGL 3.3 is needed, this driver offers {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return nullptr;
    }
    window->SetVsync(settings.vsync);
    const glm::ivec2 drawable = window->DrawableSize();
    Log::Info("Window: {}x{} ({}x{} pixels), {} on {} ({})", settings.width, settings.height, drawable.x, drawable.y,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              SDL_GetCurrentVideoDriver());
    return window;
}

// Goes in the reverse order of creation: the context before its window, and the video subsystem
// last.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& callback) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _quitRequested = true;
        // The window's number is compared so that closing some other SDL window does not end the
        // game.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(_window)) {
            _quitRequested = true;
        }
        // The callback also gets the events that raised the flag. Without a callback the queue is
        // still emptied.
        if (callback) callback(event);
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

void Window::SetVsync(bool on) {
    // Adaptive vsync first (tears rather than stalls on a late frame), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is to be off or the adaptive kind was refused. Only a failure to turn it
    // on is logged.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        Log::Warning("Window: vsync is not available: {}", SDL_GetError());
    }
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

// On a screen with two pixels per unit, a 1280x720 window gives 2560x1440 here.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

}  // namespace lex
