#pragma once
// The game's window and its OpenGL 3.3 core context. The same class serves a
// real desktop window and the offscreen driver used in tests and CI
// (SDL_VIDEODRIVER=offscreen gives a real GL context with no display).
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace lex {

struct WindowSettings {
    std::string title;
    int width = 1280;   // window size in screen coordinates
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // tests draw into a window nobody sees
};

class Window {
public:
    // Opens the window and its GL context; logs why and returns null when
    // either cannot be made (no display, no GL 3.3).
    static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending SDL event to the callback. Closing the window and
    // SDL_QUIT raise the quit flag. Sizes are read live, so a resize is seen
    // by the renderer on its next frame.
    void PollEvents(const std::function<void(const SDL_Event&)>& callback);
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    void SwapBuffers();
    void SetVsync(bool on);
    void SetTitle(const std::string& title);

    // Window size in screen coordinates (what the screen interface lays out
    // in) and drawable size in pixels; they differ on high-DPI screens.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;

    SDL_Window* NativeHandle() const { return _window; }

private:
    struct Token {};  // only Create() makes windows

public:
    explicit Window(Token) {}

private:

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    bool _videoStarted = false;
    bool _quitRequested = false;
};

}  // namespace lex
