/*
 * Converts between characters, keys and names by position in the Key enum. Letters and main-row
 * digits must stay contiguous and in order there, and the name table must list its entries in enum
 * order.
 */
#include "engine/core/Key.h"

namespace lex {

std::optional<Key> KeyForChar(char c) {
    // 'c' is 2 past 'a', so it gives Key::A + 2, which is Key::C. 'C' gives the same key, and
    // nothing here reports that Shift was needed.
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
    switch (c) {
        // Both line-end characters map to Return, so a "\r\n" pair yields two Returns.
        case '\n': case '\r': return Key::Return;
        case '\b': return Key::Backspace;
        case '\t': return Key::Tab;
        case ' ': return Key::Space;
        case '`': return Key::BackQuote;
        case '\x1b': return Key::Escape;
        case '-': return Key::Minus;
        case '=': return Key::Equals;
        case ',': return Key::Comma;
        case '.': return Key::Period;
        case '/': return Key::Slash;
        // Characters without a case, such as '!', have no key; InputInjector::Type then sends just
        // their text.
        default: return std::nullopt;
    }
}

char LetterOf(Key key) {
    const int k = static_cast<int>(key);
    // The inverse of the letter arithmetic above, in lower case only: Key::C is 2 past Key::A and
    // gives 'c'.
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z)) return static_cast<char>('a' + (k - static_cast<int>(Key::A)));
    return 0;
}

const char* KeyName(Key key) {
    static const char* names[] = {
        "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
        "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
        "Alpha7", "Alpha8", "Alpha9", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6",
        "Keypad7", "Keypad8", "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadPeriod", "Return",
        "Backspace", "Delete", "Tab", "Escape", "Space", "BackQuote", "Minus", "Equals", "LeftBracket",
        "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash", "Backslash", "LeftShift", "RightShift",
        "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right", "Home", "End",
        "PageUp", "PageDown", "Insert", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // Checks the number of names, not their order: two swapped entries would still compile and
    // mislabel both keys.
    static_assert(sizeof(names) / sizeof(names[0]) == KEY_COUNT, "every key has a name");
    const int k = static_cast<int>(key);
    // Key::Count and values cast from outside the enum give "?" instead of reading past the table.
    return (k >= 0 && k < KEY_COUNT) ? names[k] : "?";
}

}  // namespace lex
