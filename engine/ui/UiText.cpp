/*
 * Lays a string out at the window's pixel size and draws it as one textured quad per visible
 * glyph. Populate builds a key from the current text, font, style and pixel size, and calls
 * Relayout only when that key differs from the stored one. It then maps the stored glyph positions
 * through canvas units into the window. Colour stays out of the comparison because it is applied
 * while drawing.
 */
#include "engine/ui/UiText.h"

#include "engine/text/FontCache.h"

#include <utility>

namespace lex {

namespace {

// Base colour the layout gives to glyphs outside colour tags. No parsed colour
// is negative, so at draw time these glyphs are told apart and take color.
const Color UNTAGGED{-1.0f, -1.0f, -1.0f, -1.0f};

}  // namespace

UiText::UiText() { raycastTarget = false; }

UiText::UiText(std::string initial) : text(std::move(initial)) { raycastTarget = false; }

// The layout holds its size in layout pixels, so it is divided by the scale it was made at: 54
// pixels at scale 1.5 give 36. Before the first layout the requested size is returned.
float UiText::UsedFontSize() const { return _layout ? _layout->fontSize / _layoutScale : fontSize; }

TextStyle UiText::StyleAt(float canvasScale) const {
    TextStyle style;
    // Sizes go from canvas units to layout pixels, so 36 at scale 2 becomes 72. characterSpacing
    // is in ems and needs no scaling.
    style.fontSize = fontSize * canvasScale;
    style.align = align;
    style.verticalAlign = verticalAlign;
    style.wordWrap = wordWrap;
    style.lineSpacing = lineSpacing;
    style.characterSpacing = characterSpacing;
    style.autoSize = autoSize;
    style.minFontSize = minFontSize * canvasScale;
    style.alignInk = alignInk;
    style.richText = richText;
    style.color = UNTAGGED;
    return style;
}

bool UiText::Same(const Key& a, const Key& b) {
    const TextStyle &x = a.style, &y = b.style;
    // A new style field that affects the layout must be compared here, or changing it alone would
    // keep the old layout.
    return a.text == b.text && a.font == b.font && a.pixels == b.pixels && x.fontSize == y.fontSize &&
           x.align == y.align && x.verticalAlign == y.verticalAlign && x.wordWrap == y.wordWrap &&
           x.lineSpacing == y.lineSpacing && x.characterSpacing == y.characterSpacing && x.autoSize == y.autoSize &&
           x.minFontSize == y.minFontSize && x.alignInk == y.alignInk && x.richText == y.richText;
}

void UiText::Relayout(const UiDrawContext& context, Key key) {
    const TextLayout layout(context.fonts, key.font);
    _layout = layout.Layout(key.text, UiRect{0, 0, key.pixels.x, key.pixels.y}, key.style);
    // Moved only after the layout above has read the text, size and style from it.
    _key = std::move(key);
    _layoutScale = context.frame.canvasScale;
    ++_layoutCount;
}

void UiText::Populate(const UiDrawContext& context) {
    const UiFrame& frame = context.frame;
    const float scale = frame.canvasScale;
    Key key{text, fontPath.empty() ? context.defaultFont : fontPath, StyleAt(scale),
            Vec2(frame.rect.width, frame.rect.height) * scale};
    if (!_layout || !Same(key, _key)) Relayout(context, std::move(key));
    const LaidOutText& laid = *_layout;
    if (!laid.atlas || laid.glyphs.empty()) return;

    const Color plain = DrawColor(context.alpha);
    Color tagged = Tint();
    tagged.a *= color.a * context.alpha;
    // Layout pixels -> local canvas units -> window pixels.
    const auto place = [&](float x, float y) {
        // At scale 2, a layout x of 100 lies 50 canvas units from the rectangle's left edge.
        return frame.ToWindow(Vec2(frame.rect.x + x / scale, frame.rect.y + y / scale));
    };
    for (const PlacedGlyph& placed : laid.glyphs) {
        const Glyph& glyph = laid.atlas->Get(placed.codepoint);
        if (glyph.page < 0) continue;
        const float x0 = placed.pen.x + glyph.bearing.x * laid.scale;
        // y grows downwards: pen y 50, bearing 20, height 25 and scale 1 put the top at 30 and the
        // bottom at 55.
        const float y0 = placed.pen.y - glyph.bearing.y * laid.scale;
        const float x1 = x0 + glyph.size.x * laid.scale;
        const float y1 = y0 + glyph.size.y * laid.scale;
        const Vec2 corners[4] = {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)};
        const Vec2 uvs[4] = {{glyph.uv.x, glyph.uv.y}, {glyph.uv.z, glyph.uv.y}, {glyph.uv.z, glyph.uv.w},
                             {glyph.uv.x, glyph.uv.w}};
        const Color c = placed.color == UNTAGGED ? plain : placed.color * tagged;
        context.list.AddQuad(corners, uvs, c, laid.atlas->Page(glyph.page), true, context.clip);
    }
}

}  // namespace lex
