/*
 * Converts between UTF-8 bytes and code points, putting REPLACEMENT in place of whatever is
 * malformed instead of failing. Decode calls Next until the text is used up, and each call moves
 * the index by at least one byte, which is what ends that loop.
 */
#include "engine/text/Utf8.h"

namespace lex::Utf8 {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte announces, 0 for bytes that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms; leads above F4 would
    // exceed 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

// index must be below text.size(); it is left at the start of the next sequence.
char32_t Next(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const int length = SequenceLength(lead);
    if (length == 0) {
        ++index;
        return REPLACEMENT;
    }
    if (length == 1) {
        ++index;
        return lead;
    }
    static constexpr unsigned char LEAD_MASK[5] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t value = lead & LEAD_MASK[length];
    for (int i = 1; i < length; ++i) {
        if (index + i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index + i]))) {
            // For E2 82 41 the index stops at 41, so the 'A' survives after a single REPLACEMENT.
            index += i;  // resynchronise on the byte that broke the sequence
            return REPLACEMENT;
        }
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(text[index + i]) & 0x3F);
    }
    index += length;
    static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values beyond Unicode: E0 80 80 decodes to 0, below
    // the 0x800 that three bytes require.
    if (value < SMALLEST[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return REPLACEMENT;
    return value;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

std::string Encode(char32_t c) {
    // Surrogates and too large values have no valid UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += Encode(c);
    return out;
}

}  // namespace lex::Utf8
