#pragma once
// UTF-8 <-> UTF-16 for the saved-run file, whose scrambling works on 16-bit
// characters. Unlike the text system's decoder this one is strict: a file is
// either exactly readable or it is not, nothing is replaced silently.
#include <optional>
#include <string>
#include <string_view>

namespace lex::Utf16 {

// Nothing when the bytes are not well-formed UTF-8 (overlong forms, encoded
// surrogates, values above U+10FFFF, cut-off sequences).
std::optional<std::u16string> FromUtf8(std::string_view text);

// A lone surrogate has no UTF-8 form and is written as U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace lex::Utf16
