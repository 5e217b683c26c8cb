/*
 * Turns a string into positioned glyphs and those into textured quads. Layout flattens the mark-up
 * into one item per code point, breaks the items into line ranges, then places a glyph for each
 * visible item; auto-size repeats the breaking and placing at several font sizes. The resulting
 * LaidOutText holds the atlas its glyphs come from, so the static drawing methods need nothing
 * else. Draw works in window pixels, and DrawLocal and AppendQuads build on it and convert its
 * output.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace lex {
namespace {

// Rounding slack when comparing widths, so text measured at exactly the
// rectangle's width still fits.
constexpr float EPSILON = 0.01f;
constexpr int TAB_SPACES = 4;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsBreakAfter(char32_t c) { return c == U'-' || c == U'/' || c == 0x2010 || c == 0x2013 || c == 0x2014; }
// Newline and tab are kept because line breaking and Advance handle them. A carriage return is
// dropped, so "\r\n" makes one line break.
bool IsControl(char32_t c) { return (c < 0x20 && c != U'\n' && c != U'\t') || (c >= 0x7F && c < 0xA0); }

}  // namespace

// A font's measures at one layout size.
struct TextLayout::Metrics {
    // A font of 24 pixels laid out at 30 has scale 1.25. Spacing comes in ems, so 0.1 at size 24
    // adds 2.4 pixels.
    Metrics(const Font& font, float fontSize, float characterSpacing)
        : font(font), scale(fontSize / static_cast<float>(font.PixelSize())), spacing(characterSpacing * fontSize) {}

    float Advance(char32_t c) const {
        // A tab is a fixed width, whatever column it starts in.
        if (c == U'\t') return TAB_SPACES * Advance(U' ');
        return static_cast<float>(font.Metrics(c).advance) * scale;
    }
    float Kerning(char32_t previous, char32_t c) const { return static_cast<float>(font.Kerning(previous, c)) * scale; }
    float Ascent() const { return static_cast<float>(font.Ascent()) * scale; }
    float Descent() const { return static_cast<float>(font.Descent()) * scale; }
    float LineHeight() const { return static_cast<float>(font.LineHeight()) * scale; }

    // Advance width of items [begin, end): letter spacing between letters, none after the last.
    float Width(const std::vector<Item>& items, std::size_t begin, std::size_t end) const {
        float width = 0;
        for (std::size_t i = begin; i < end; ++i) {
            // BreakParagraph and Place add up kerning and spacing in the same way; change all
            // three together, or lines will be broken, measured and drawn at different widths.
            if (i > begin) width += Kerning(items[i - 1].codepoint, items[i].codepoint) + spacing;
            width += Advance(items[i].codepoint);
        }
        return width;
    }

    // Held by reference; LayoutAt keeps the atlas it came from for as long as these metrics are in
    // use.
    const Font& font;
    const float scale;
    const float spacing;
};

TextLayout::TextLayout(FontCache& fonts, std::string fontPath) : _fonts(&fonts), _fontPath(std::move(fontPath)) {}

LaidOutText TextLayout::Layout(std::string_view text, const UiRect& rect, const TextStyle& style) const {
    // Flattening does not depend on the font size, so auto-size can reuse the items for each
    // attempt.
    const std::vector<Item> items = Flatten(text, style);
    LaidOutText out = style.autoSize ? AutoSize(items, rect, style) : LayoutAt(items, rect, style, style.fontSize);
    // Rasterise now, so that drawing only reads the atlas.
    for (const PlacedGlyph& glyph : out.glyphs) out.atlas->Get(glyph.codepoint);
    return out;
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float maxWidth) const {
    // Alignment moves glyphs but leaves the block's size alone, so it is reset here, and auto-size
    // is turned off to measure at style.fontSize itself.
    TextStyle measuring = style;
    measuring.autoSize = false;
    measuring.alignInk = false;
    measuring.align = TextAlign::Left;
    measuring.verticalAlign = TextVerticalAlign::Top;
    measuring.wordWrap = style.wordWrap && std::isfinite(maxWidth);
    return LayoutAt(Flatten(text, measuring), UiRect{0, 0, maxWidth, UNBOUNDED}, measuring, style.fontSize).size;
}

std::vector<TextLayout::Item> TextLayout::Flatten(std::string_view text, const TextStyle& style) const {
    const std::vector<TextRun> runs =
        style.richText ? RichText::Parse(text, style.color) : std::vector<TextRun>{{std::string(text), style.color}};
    std::vector<Item> items;
    // A code point takes at least one byte, so the byte count is an upper bound.
    items.reserve(text.size());
    for (const TextRun& run : runs)
        for (char32_t c : Utf8::Decode(run.text))
            if (!IsControl(c)) items.push_back({c, run.color});
    return items;
}

LaidOutText TextLayout::AutoSize(const std::vector<Item>& items, const UiRect& rect, const TextStyle& style) const {
    const float largest = style.fontSize;
    // A minFontSize above fontSize must not enlarge the text.
    const float smallest = std::min(style.minFontSize, largest);
    LaidOutText best = LayoutAt(items, rect, style, largest);
    if (best.fits) return best;
    LaidOutText floor = LayoutAt(items, rect, style, smallest);
    if (!floor.fits) return floor;  // too long even at the smallest size: it overflows
    // Largest whole pixel size that fits; only sizes seen to fit are kept, so
    // the answer fits even where rounded metrics are not quite monotonic.
    best = std::move(floor);
    // Both ends have been tried already, so the search covers the whole sizes strictly between
    // them: for 8 and 24 it starts with 9 to 23 and tries 16 first, then 17 to 23 if that fits or
    // 9 to 15 if not.
    int low = static_cast<int>(std::floor(smallest)) + 1;
    int high = static_cast<int>(std::ceil(largest)) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        LaidOutText attempt = LayoutAt(items, rect, style, static_cast<float>(middle));
        if (attempt.fits) {
            best = std::move(attempt);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

LaidOutText TextLayout::LayoutAt(const std::vector<Item>& items, const UiRect& rect, const TextStyle& style,
                                 float fontSize) const {
    LaidOutText out;
    out.rect = rect;
    // A size below one pixel is raised to 1, which also keeps the scale above zero.
    out.fontSize = std::max(fontSize, 1.0f);
    // The atlas's font may have another pixel size than the one asked for; the scale taken from
    // the metrics makes up the difference.
    out.atlas = _fonts->ForSize(_fontPath, out.fontSize);
    const Metrics metrics(out.atlas->GetFont(), out.fontSize, style.characterSpacing);
    out.scale = metrics.scale;

    bool brokeWord = false;
    // Without word wrap the width is infinite, so only newlines end a line. A negative width
    // counts as zero.
    const float maxWidth = style.wordWrap ? std::max(rect.width, 0.0f) : UNBOUNDED;
    const std::vector<LineRange> ranges = BreakLines(items, metrics, maxWidth, brokeWord);
    Place(items, ranges, metrics, style, out);
    if (style.alignInk) AlignInk(metrics, style, out);
    // A broken word counts as not fitting even when the lines stay inside the rectangle, so
    // auto-size prefers a smaller size to a split word.
    out.fits = !brokeWord && out.size.x <= rect.width + EPSILON && out.size.y <= rect.height + EPSILON;
    return out;
}

std::vector<TextLayout::LineRange> TextLayout::BreakLines(const std::vector<Item>& items, const Metrics& metrics,
                                                          float maxWidth, bool& brokeWord) {
    std::vector<LineRange> lines;
    if (items.empty()) return lines;
    std::size_t begin = 0;
    // Runs one step past the last item to close the final paragraph. "a\n" therefore gives two
    // lines, the second one empty.
    for (std::size_t i = 0; i <= items.size(); ++i) {
        if (i < items.size() && items[i].codepoint != U'\n') continue;
        BreakParagraph(items, begin, i, metrics, maxWidth, lines, brokeWord);
        begin = i + 1;
    }
    return lines;
}

void TextLayout::BreakParagraph(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                                const Metrics& metrics, float maxWidth, std::vector<LineRange>& lines,
                                bool& brokeWord) {
    // Drops trailing spaces before measuring, so they do not shift centred or right-aligned lines.
    auto emit = [&](std::size_t from, std::size_t to) {
        while (to > from && IsSpace(items[to - 1].codepoint)) --to;
        lines.push_back({from, to, metrics.Width(items, from, to)});
    };
    std::size_t start = begin;
    // The body runs at least once, so an empty paragraph still emits a line and blank lines keep
    // their height.
    do {
        // Greedy: take letters while they fit; remember the last place a line may end.
        float x = 0;
        // lineEnd is where the line would stop and nextStart where the next would begin. While
        // lineEnd equals start, no usable break has been found.
        std::size_t lineEnd = start, nextStart = start, j = start;
        for (; j < end; ++j) {
            const char32_t c = items[j].codepoint;
            const float right = x + (j > start ? metrics.Kerning(items[j - 1].codepoint, c) : 0) + metrics.Advance(c);
            // The first letter is taken however narrow the line is, which guarantees progress.
            // Spaces may run past the edge, since emit trims them.
            if (j > start && !IsSpace(c) && right > maxWidth + EPSILON) break;
            if (IsSpace(c)) {
                // With letters and spaces 10 wide and a width of 40, "ab cd" records the break at
                // the space, then 'd' reaches 50 and stops the loop. The line is "ab", and the
                // next starts at 'c'.
                lineEnd = j;
                nextStart = j + 1;
            } else if (IsBreakAfter(c)) {
                // The hyphen or slash itself stays on the line it ends.
                lineEnd = nextStart = j + 1;
            }
            x = right + metrics.spacing;
        }
        if (j == end) {
            emit(start, end);
            return;
        }
        if (lineEnd > start) {
            emit(start, lineEnd);
            start = nextStart;
        } else {
            // A word longer than the line: break it between letters.
            brokeWord = true;
            // j is past start here because the first letter was accepted, so the piece is not
            // empty.
            emit(start, j);
            start = j;
        }
        while (start < end && IsSpace(items[start].codepoint)) ++start;
    } while (start < end);
}

void TextLayout::Place(const std::vector<Item>& items, const std::vector<LineRange>& ranges, const Metrics& metrics,
                       const TextStyle& style, LaidOutText& out) {
    const float lineAdvance = metrics.LineHeight() * style.lineSpacing;
    // Line spacing stretches only the steps between baselines: three lines with ascent 20, descent
    // 5 and a step of 30 are 20 + 5 + 60 = 85 high.
    const float blockHeight =
        ranges.empty() ? 0 : metrics.Ascent() + metrics.Descent() + lineAdvance * static_cast<float>(ranges.size() - 1);
    float widest = 0;
    for (const LineRange& range : ranges) widest = std::max(widest, range.width);
    out.size = Vec2(widest, blockHeight);

    const UiRect& rect = out.rect;
    float top = rect.y;
    // A block taller than the rectangle makes the difference negative and sticks out equally above
    // and below.
    if (style.verticalAlign == TextVerticalAlign::Middle) top += (rect.height - blockHeight) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top += rect.height - blockHeight;
    // An unbounded rectangle has no middle or bottom, so the text falls back to its top. The same
    // is done for x below.
    if (!std::isfinite(top)) top = rect.y;
    // At the atlas's own size, glyphs land on whole pixels and stay sharp.
    const bool snap = std::fabs(metrics.scale - 1.0f) < 1e-4f;
    auto place = [snap](float v) { return snap ? std::round(v) : v; };

    for (std::size_t n = 0; n < ranges.size(); ++n) {
        const LineRange& range = ranges[n];
        TextLine line;
        line.width = range.width;
        line.baseline = place(top + metrics.Ascent() + lineAdvance * static_cast<float>(n));
        line.x = rect.x;
        if (style.align == TextAlign::Center) line.x += (rect.width - range.width) * 0.5f;
        if (style.align == TextAlign::Right) line.x += rect.width - range.width;
        if (!std::isfinite(line.x)) line.x = rect.x;
        line.x = place(line.x);
        line.first = static_cast<int>(out.glyphs.size());
        float x = line.x;
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const char32_t c = items[i].codepoint;
            if (i > range.begin) x += metrics.Kerning(items[i - 1].codepoint, c);
            // Only the stored pen is rounded while x keeps its fraction, so errors do not add up:
            // steps of 10.4 from 0 give pens at 0, 10 and 21 when snapping. Spaces move x but add
            // no glyph.
            if (!IsSpace(c)) out.glyphs.push_back({c, Vec2(place(x), line.baseline), items[i].color});
            x += metrics.Advance(c) + metrics.spacing;
        }
        line.count = static_cast<int>(out.glyphs.size()) - line.first;
        out.lines.push_back(line);
    }
}

// Moves all lines together by one shift, so their positions relative to each other stay as Place
// set them. Must run after Place, and leaves out.size unchanged.
void TextLayout::AlignInk(const Metrics& metrics, const TextStyle& style, LaidOutText& out) {
    const bool horizontal = style.align == TextAlign::Center;
    const bool vertical = style.verticalAlign == TextVerticalAlign::Middle;
    if (!horizontal && !vertical) return;
    // The bounds start inside out, so the first glyph with ink sets them; if they are still so
    // afterwards, there was none.
    float left = UNBOUNDED, right = -UNBOUNDED, top = UNBOUNDED, bottom = -UNBOUNDED;
    for (const PlacedGlyph& glyph : out.glyphs) {
        const GlyphMetrics& m = metrics.font.Metrics(glyph.codepoint);
        if (m.maxX <= m.minX || m.maxY <= m.minY) continue;
        left = std::min(left, glyph.pen.x + static_cast<float>(m.minX) * metrics.scale);
        right = std::max(right, glyph.pen.x + static_cast<float>(m.maxX) * metrics.scale);
        // Glyph boxes measure y upwards from the baseline while window y runs down, so maxY gives
        // the top edge.
        top = std::min(top, glyph.pen.y - static_cast<float>(m.maxY) * metrics.scale);
        bottom = std::max(bottom, glyph.pen.y - static_cast<float>(m.minY) * metrics.scale);
    }
    if (left > right) return;  // nothing visible
    const UiRect& rect = out.rect;
    // For a rectangle at x 100, 40 wide, with ink from 104 to 124, the shift is 120 - 114 = 6. An
    // axis that is not centred gets 0.
    const Vec2 shift(horizontal ? rect.x + rect.width * 0.5f - (left + right) * 0.5f : 0,
                     vertical ? rect.y + rect.height * 0.5f - (top + bottom) * 0.5f : 0);
    if (!std::isfinite(shift.x) || !std::isfinite(shift.y)) return;
    for (PlacedGlyph& glyph : out.glyphs) glyph.pen += shift;
    for (TextLine& line : out.lines) {
        line.x += shift.x;
        line.baseline += shift.y;
    }
}

void TextLayout::Draw(const LaidOutText& text, UiDrawList& list, const Color& tint, const UiRect* clip) {
    // A default-constructed LaidOutText has no atlas and draws nothing.
    if (!text.atlas) return;
    for (const PlacedGlyph& placed : text.glyphs) {
        const Glyph& glyph = text.atlas->Get(placed.codepoint);
        if (glyph.page < 0) continue;
        const float x0 = placed.pen.x + glyph.bearing.x * text.scale;
        const float y0 = placed.pen.y - glyph.bearing.y * text.scale;
        const float x1 = x0 + glyph.size.x * text.scale;
        const float y1 = y0 + glyph.size.y * text.scale;
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // glyph.uv holds the left and top edges in x and y, the right and bottom edges in z and w.
        const Vec2 uvs[4] = {{glyph.uv.x, glyph.uv.y}, {glyph.uv.z, glyph.uv.y}, {glyph.uv.z, glyph.uv.w},
                             {glyph.uv.x, glyph.uv.w}};
        list.AddQuad(corners, uvs, placed.color * tint, text.atlas->Page(glyph.page), true, clip);
    }
}

namespace {

// Window pixels of the layout to its local space: origin at the rectangle's centre, y up.
Vec2 ToLocal(const Vec2& p, const UiRect& rect, float unitsPerPixel) {
    // In a rectangle of 100 by 50 at the origin, the top-right pixel corner (100, 0) at 0.01 units
    // per pixel becomes (0.5, 0.25).
    return Vec2(p.x - (rect.x + rect.width * 0.5f), (rect.y + rect.height * 0.5f) - p.y) * unitsPerPixel;
}

}  // namespace

void TextLayout::DrawLocal(const LaidOutText& text, UiDrawList& list, float unitsPerPixel, const Color& tint) {
    // The list may already hold vertices from earlier calls; only those added from here on are
    // converted.
    const std::size_t first = list.vertices.size();
    Draw(text, list, tint);
    for (std::size_t i = first; i < list.vertices.size(); ++i)
        list.vertices[i].position = ToLocal(list.vertices[i].position, text.rect, unitsPerPixel);
}

void TextLayout::AppendQuads(const LaidOutText& text, std::vector<TextQuad>& out, float unitsPerPixel,
                             const Color& tint) {
    // A fresh list makes vertex numbers start at 0, which the q * 4 lookup below depends on.
    UiDrawList list;
    DrawLocal(text, list, unitsPerPixel, tint);
    // Relies on each quad having six indices and four vertices, stored in the same order. A
    // command with firstIndex 12 and indexCount 18 covers quads 2 to 4, and quad 2 owns vertices 8
    // to 11.
    for (const UiDrawCommand& command : list.commands)
        for (std::uint32_t q = command.firstIndex / 6; q < (command.firstIndex + command.indexCount) / 6; ++q) {
            TextQuad quad;
            for (std::uint32_t k = 0; k < 4; ++k) {
                quad.corners[k] = list.vertices[q * 4 + k].position;
                quad.uvs[k] = list.vertices[q * 4 + k].uv;
            }
            // Draw gives a quad one colour, so its first vertex speaks for all four.
            quad.color = list.vertices[q * 4].color;
            quad.image = command.image;
            out.push_back(quad);
        }
}

}  // namespace lex
