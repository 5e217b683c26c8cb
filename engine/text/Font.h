#pragma once
// One font file opened at one pixel size (SDL_ttf underneath). Font::Open never
// fails: a missing or unreadable file is reported once in the log and gives a
// fallback font whose glyphs are hollow boxes, so text still lays out and the
// game keeps running. Digits are drawn as lining figures where the font has
// them (LiningFigures), so numbers read as numbers in an old-style face.
//
// All sizes are whole pixels at this font's size. Y goes up from the baseline
// in glyph metrics (as in the font), down in the layout's window pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // SDL_ttf's handle, kept out of this header

namespace lex {

struct GlyphMetrics {
    int advance = 0;  // pen movement to the next glyph
    int minX = 0;     // ink box relative to the pen on the baseline, y up
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
};

// Coverage of one glyph, rows top to bottom. left/top place the bitmap's
// top-left corner relative to the pen (x right, y up from the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;  // width * height
};

class LiningFigures;
class TtfLibrary;

class Font {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 1024;

    // Sizes outside [MIN_PIXEL_SIZE, MAX_PIXEL_SIZE] are clamped (with a warning).
    static std::shared_ptr<Font> Open(const std::string& path, int pixelSize);

    Font(PassKey, const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    int PixelSize() const { return _pixelSize; }
    bool IsFallback() const { return _font == nullptr; }

    int Ascent() const { return _ascent; }          // above the baseline
    int Descent() const { return _descent; }        // below the baseline, positive
    int LineHeight() const { return _lineHeight; }  // baseline to baseline

    // Whether the file has a real glyph for the code point (the fallback has none).
    bool HasGlyph(char32_t codepoint) const;
    const GlyphMetrics& Metrics(char32_t codepoint) const;
    // Pixels to add between the pens of two neighbours (usually negative).
    // Measured through the font's shaper, so OpenType kerning counts too.
    int Kerning(char32_t previous, char32_t codepoint) const;
    GlyphBitmap Rasterise(char32_t codepoint) const;

private:
    void LoadMetrics();
    GlyphMetrics MeasureGlyph(char32_t codepoint) const;
    int MeasureKerning(char32_t previous, char32_t codepoint) const;
    GlyphBitmap BoxBitmap(char32_t codepoint) const;
    // The lining form of a digit, or null where SDL_ttf's plain glyph is drawn.
    const LiningFigures* FiguresFor(char32_t codepoint) const;

    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };

    std::string _path;
    int _pixelSize;
    std::shared_ptr<TtfLibrary> _library;  // declared first so it outlives _font
    std::unique_ptr<_TTF_Font, FontCloser> _font;
    int _ascent = 0;
    int _descent = 0;
    int _lineHeight = 0;
    // Filled on demand: glyph metrics and kerning do not change for a font.
    mutable std::unordered_map<char32_t, GlyphMetrics> _metrics;
    mutable std::unordered_map<std::uint64_t, int> _kerning;
    // Opened with the first digit asked for: most texts never show one.
    mutable std::unique_ptr<LiningFigures> _figures;
    mutable bool _figuresOpened = false;
};

}  // namespace lex
