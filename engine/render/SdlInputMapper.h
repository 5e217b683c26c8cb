#pragma once
// Turns the system's SDL events into the engine's input model.
#include "engine/core/InputState.h"
#include "engine/core/Screen.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

namespace lex {

class SdlInputMapper {
public:
    // phone: a phone reads touches and drops the mouse SDL makes from them; a
    // desktop reads that mouse and drops the touches. The build decides; tests
    // pick either.
    explicit SdlInputMapper(bool phone = Screen::IsPhoneBuild()) : _phone(phone) {}

    // pixelScale: drawable pixels per window unit (2 on a high-DPI screen).
    // windowSize: in drawable pixels, to place touches (SDL gives them 0..1).
    void Feed(const SDL_Event& event, InputState& input, Vec2 pixelScale, Vec2 windowSize);

    static Key KeyFromSdl(SDL_Keycode key);

private:
    int FingerIndex(std::int64_t sdlFinger, bool create);
    static int ButtonFromSdl(Uint8 button);

    bool _phone;
    std::map<std::int64_t, int> _fingers;
    int _nextFinger = 0;
};

}  // namespace lex
