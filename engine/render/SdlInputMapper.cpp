/*
 * Translates SDL events one at a time into calls on InputState. Feed first drops whichever copy of
 * a touch the platform does not use, then converts keys, buttons and positions and passes them on.
 * The only state kept between events is the map from SDL's finger ids to small indices, which an
 * entry joins on finger down and leaves on finger up. Events must therefore arrive in SDL's order,
 * or a finger's later events find no index.
 */
#include "engine/render/SdlInputMapper.h"

namespace lex {

Key SdlInputMapper::KeyFromSdl(SDL_Keycode key) {
    // The three ranges are mapped by offset, so Key must keep A to Z, Alpha0 to Alpha9 and F1 to
    // F12 in unbroken runs, in that order. For example SDLK_c is 2 past SDLK_a and gives the key 2
    // after Key::A. Reordering or inserting into those runs breaks the mapping without a compile
    // error.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_1: return Key::Keypad1;
        case SDLK_KP_2: return Key::Keypad2;
        case SDLK_KP_3: return Key::Keypad3;
        case SDLK_KP_4: return Key::Keypad4;
        case SDLK_KP_5: return Key::Keypad5;
        case SDLK_KP_6: return Key::Keypad6;
        case SDLK_KP_7: return Key::Keypad7;
        case SDLK_KP_8: return Key::Keypad8;
        case SDLK_KP_9: return Key::Keypad9;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_PERIOD: return Key::KeypadPeriod;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_INSERT: return Key::Insert;
        // Keys without a counterpart still reach KeyDown and KeyUp from Feed, as Key::None.
        default: return Key::None;
    }
}

// Returns the index a finger already has, or gives it one when `create` is set; otherwise -1 for
// an unknown finger. A second finger down with the same SDL id keeps its index.
int SdlInputMapper::FingerIndex(std::int64_t sdlFinger, bool create) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // Small, reused ids: the lowest one not held by another finger.
    int id = 0;
    // Tries 0, 1, 2 and so on, scanning the whole map each time because it is sorted by SDL's id,
    // not by index. With 0 and 2 held, 0 is taken, 1 is free and the loop breaks before the
    // increment, leaving 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : _fingers) taken = taken || v == id;
        if (!taken) break;
    }
    _fingers[sdlFinger] = id;
    return id;
}

// SDL numbers its buttons 1 left, 2 middle, 3 right, 4 and 5 the side buttons.
int SdlInputMapper::ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        // SDL's 4 and 5 become 3 and 4.
        default: return button - 1;  // the side buttons after the three
    }
}

void SdlInputMapper::Feed(const SDL_Event& e, InputState& input, Vec2 pixelScale, Vec2 windowSize) {
    // A touch reaches the game once: as touches on a phone, as the mouse SDL
    // makes from it on a desktop (whose game reads the mouse).
    const bool fromTouch = (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
                           ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which == SDL_TOUCH_MOUSEID) ||
                           (e.type == SDL_MOUSEWHEEL && e.wheel.which == SDL_TOUCH_MOUSEID);
    const bool isFinger = e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP;
    // Exactly one of the two forms is dropped on each platform; letting both through would report
    // one tap twice. Events from a real mouse pass on either.
    if ((_phone && fromTouch) || (!_phone && isFinger)) return;
    switch (e.type) {
        case SDL_KEYDOWN: input.KeyDown(KeyFromSdl(e.key.keysym.sym), e.key.repeat != 0); break;
        case SDL_KEYUP: input.KeyUp(KeyFromSdl(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: input.TextTyped(e.text.text); break;
        case SDL_MOUSEMOTION: input.MouseMoved(Vec2(e.motion.x, e.motion.y) * pixelScale); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position goes in before the button, so a press is handled where it happened even
            // if no motion event came first.
            input.MouseMoved(Vec2(e.button.x, e.button.y) * pixelScale);
            input.MouseButton(ButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped ("natural") scrolling SDL reports the opposite sign; multiplying by -1
            // restores the usual direction on both axes.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Wheel(Vec2(e.wheel.x, e.wheel.y) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches are scaled by the window's size and not by pixelScale: x 0.5 in a window
            // 1080 pixels wide lands at 540.
            const Vec2 pos(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y);
            // Only finger down may create an index, so a motion or lift whose start was never seen
            // gets -1 and is ignored.
            const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.TouchEvent(id, phase, pos);
            // Erased only after the Ended event has used the index, which the next new finger may
            // then take over.
            if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_WINDOWEVENT:
            // A key let go while another window has the focus may send no release here and would
            // seem held for ever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
            break;
        default: break;
    }
}

}  // namespace lex
