#pragma once
// Lays out text with colour mark-up in a rectangle of window pixels (origin
// top-left, y down) and turns it into glyph quads: for the screen interface
// into a UiDrawList, for letters in the world into TextQuads.
//
// Lay out when the text, rectangle or style change and keep the result; drawing
// a LaidOutText each frame only appends quads.
#include "engine/core/Math.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextQuad.h"
#include "engine/ui/UiDrawList.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 24;  // pixels (the em); the largest size tried when autoSize is on
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wordWrap = true;          // break lines at spaces and after hyphens to stay within the width
    float lineSpacing = 1.0f;      // times the font's line height
    float characterSpacing = 0;    // extra space after each letter, in ems (0.1 = a tenth of the size)
    bool autoSize = false;         // shrink from fontSize down to minFontSize until the text fits
    float minFontSize = 8;
    // Centre and Middle centre the letters' ink rather than their advance and
    // line boxes: a single letter then sits in the middle of its plate.
    bool alignInk = false;
    bool richText = true;          // read colour mark-up; off shows tags as typed
    Color color{1, 1, 1, 1};       // colour of text outside colour tags
};

// One visible glyph (spaces are not listed). pen is the point on the baseline
// where the glyph's advance starts, in window pixels.
struct PlacedGlyph {
    char32_t codepoint = 0;
    Vec2 pen{0, 0};
    Color color{1, 1, 1, 1};
};

struct TextLine {
    int first = 0;  // into LaidOutText::glyphs
    int count = 0;
    float x = 0;    // left end of the line
    float baseline = 0;
    float width = 0;  // advance width, trailing spaces left out
};

struct LaidOutText {
    std::shared_ptr<GlyphAtlas> atlas;
    UiRect rect;
    float fontSize = 0;  // the size used, after auto-size
    float scale = 1;     // fontSize over the atlas's pixel size
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size{0, 0};     // widest line and height of the block of lines
    // False when a line is wider than the rectangle, a word had to be broken
    // between letters, or the lines are taller than the rectangle.
    bool fits = true;
};

class TextLayout {
public:
    static constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

    // The cache must outlive the layout.
    TextLayout(FontCache& fonts, std::string fontPath);

    const std::string& FontPath() const { return _fontPath; }

    LaidOutText Layout(std::string_view text, const UiRect& rect, const TextStyle& style) const;
    // Preferred size of the text at style.fontSize: wrapped to maxWidth when
    // word wrap is on, otherwise as wide as its longest line.
    Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = UNBOUNDED) const;

    // Appends one quad per visible glyph, coloured run colour * tint.
    static void Draw(const LaidOutText& text, UiDrawList& list, const Color& tint = Color(1, 1, 1, 1),
                     const UiRect* clip = nullptr);
    // The same glyphs in local space (see TextQuad.h): as a draw list, the
    // shape the renderer takes for letters on an object, or as loose quads.
    static void DrawLocal(const LaidOutText& text, UiDrawList& list, float unitsPerPixel,
                          const Color& tint = Color(1, 1, 1, 1));
    static void AppendQuads(const LaidOutText& text, std::vector<TextQuad>& out, float unitsPerPixel,
                            const Color& tint = Color(1, 1, 1, 1));

private:
    struct Item {
        char32_t codepoint;
        Color color;
    };
    struct LineRange {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    struct Metrics;

    std::vector<Item> Flatten(std::string_view text, const TextStyle& style) const;
    LaidOutText LayoutAt(const std::vector<Item>& items, const UiRect& rect, const TextStyle& style,
                         float fontSize) const;
    LaidOutText AutoSize(const std::vector<Item>& items, const UiRect& rect, const TextStyle& style) const;
    static std::vector<LineRange> BreakLines(const std::vector<Item>& items, const Metrics& metrics, float maxWidth,
                                             bool& brokeWord);
    static void BreakParagraph(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                               const Metrics& metrics, float maxWidth, std::vector<LineRange>& lines,
                               bool& brokeWord);
    static void Place(const std::vector<Item>& items, const std::vector<LineRange>& ranges, const Metrics& metrics,
                      const TextStyle& style, LaidOutText& out);
    static void AlignInk(const Metrics& metrics, const TextStyle& style, LaidOutText& out);

    FontCache* _fonts;
    std::string _fontPath;
};

}  // namespace lex
