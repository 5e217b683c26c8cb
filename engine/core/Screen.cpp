#include "engine/core/Screen.h"

#include <SDL2/SDL.h>

namespace lex {

namespace {
int g_width = 1280;
int g_height = 720;
bool g_customSafeArea = false;
Vec4 g_safeArea{0, 0, 1280, 720};
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
Vec4 Screen::SafeArea() { return g_customSafeArea ? g_safeArea : Vec4(0, 0, g_width, g_height); }
void Screen::Set(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetSystemCursorVisible(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Screen::SetSafeArea(const Vec4& area) {
    g_safeArea = area;
    g_customSafeArea = true;
}

}  // namespace lex
