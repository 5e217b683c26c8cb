#pragma once
// UTF-8 decoding for the text system. Text comes from word lists, web answers
// and log lines, so broken sequences are expected: each bad byte decodes to
// U+FFFD and decoding goes on.
#include <cstddef>
#include <string>
#include <string_view>

namespace lex::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at text[index] and moves index past it.
// Overlong forms, surrogates and values above U+10FFFF give REPLACEMENT.
char32_t Next(std::string_view text, std::size_t& index);

std::u32string Decode(std::string_view text);
std::string Encode(char32_t codepoint);
std::string Encode(std::u32string_view text);

}  // namespace lex::Utf8
