#pragma once
// The size of what the player sees, in window pixels, and the platform. Reads
// the running engine's screen state (a resting one when no engine is alive).
#include "engine/core/Math.h"

namespace lex {

class ScreenState;

class Screen {
public:
    static int Width();
    static int Height();
    // The part of the screen free of notches and rounded corners (whole screen on desktop).
    static Vec4 SafeArea();  // x, y, width, height
    static void Set(int width, int height);
    // Shows or hides the system's own mouse pointer (a game that draws its
    // own cursor hides it). Nothing happens without a window.
    static void SetSystemCursorVisible(bool visible);
    static void SetSafeArea(const Vec4& area);
    // Insets from the left, top, right and bottom edges that follow the size.
    static void SetSafeInsets(const Vec4& insets);
    // Back to the whole screen.
    static void ClearSafeArea();

    static ScreenState& State();
    static void SetCurrent(ScreenState* state);

    // Built for a phone? Decided when the game is compiled.
    static constexpr bool IsPhoneBuild() {
#ifdef LEX_PHONE_BUILD
        return true;
#else
        return false;
#endif
    }
};

}  // namespace lex
