#pragma once
// A font's lining figures (digits as tall as its capitals) for a font whose
// plain digits are old-style, as many book faces' are: there a 0 is as
// small as an "o" and reads as one in "Found 0 of 32".
//
// SDL_ttf draws the glyph a code point maps to and cannot ask for OpenType
// features, so the digits are shaped here with HarfBuzz under the 'lnum'
// feature and drawn with FreeType, at the size and hinting SDL_ttf uses, so
// they sit with the other glyphs. Only digits whose lining form differs from
// the plain one are covered; a font without 'lnum' covers none.
#include "engine/text/Font.h"

#include <array>
#include <memory>
#include <string>

namespace lex {

class LiningFigures {
public:
    LiningFigures(const std::string& path, int pixelSize);
    ~LiningFigures();
    LiningFigures(const LiningFigures&) = delete;
    LiningFigures& operator=(const LiningFigures&) = delete;

    // Whether the code point is a digit drawn here (its lining form).
    bool Covers(char32_t codepoint) const;
    bool CoversAny() const;
    GlyphMetrics Metrics(char32_t codepoint) const;
    GlyphBitmap Rasterise(char32_t codepoint) const;
    // Pixels to add between two neighbours' pens, shaped with the lining
    // figures and the font's kerning.
    int Kerning(char32_t previous, char32_t codepoint) const;

private:
    struct Faces;
    unsigned GlyphIndex(char32_t codepoint) const;
    bool LoadGlyph(unsigned glyph) const;

    std::unique_ptr<Faces> _faces;
    std::array<unsigned, 10> _lining{};  // glyph per digit; 0 where the plain digit is kept
};

}  // namespace lex
