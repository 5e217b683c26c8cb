/*
 * Static access to the current ScreenState, falling back to one resting instance while none is
 * set.
 */
#include "engine/core/Screen.h"

#include "engine/core/ScreenState.h"

#include <SDL2/SDL.h>

namespace lex {

namespace {
ScreenState* g_screen = nullptr;
}  // namespace

ScreenState& Screen::State() {
    // Values set while resting stay here; SetCurrent does not copy them to the new state.
    static ScreenState resting;
    return g_screen ? *g_screen : resting;
}

void Screen::SetCurrent(ScreenState* state) { g_screen = state; }

int Screen::Width() { return State().Width(); }
int Screen::Height() { return State().Height(); }
Vec4 Screen::SafeArea() { return State().SafeArea(); }
void Screen::Set(int width, int height) { State().SetSize(width, height); }
void Screen::SetSafeArea(const Vec4& area) { State().SetSafeArea(area); }
void Screen::SetSafeInsets(const Vec4& insets) { State().SetSafeInsets(insets); }
void Screen::ClearSafeArea() { State().ClearSafeArea(); }

void Screen::SetSystemCursorVisible(bool visible) {
    // The cursor belongs to SDL's video subsystem, so the call is skipped until that is up.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace lex
