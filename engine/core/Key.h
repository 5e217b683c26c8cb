#pragma once
// Keys the game reads. Main-row digits (Alpha0..Alpha9) are apart from the keypad's.
#include <optional>

namespace lex {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadPeriod,
    Return, Backspace, Delete, Tab, Escape, Space, BackQuote,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr int KEY_COUNT = static_cast<int>(Key::Count);

// The key a typed character comes from ('a'..'z' and 'A'..'Z' give letters,
// '\n' Return, '\b' Backspace, digits the main row), if any.
std::optional<Key> KeyForChar(char c);
// Letter keys A..Z as 'a'..'z'; 0 for others.
char LetterOf(Key key);
const char* KeyName(Key key);

}  // namespace lex
