/*
 * Lays text out lazily: a setter given a new value only marks it dirty, and Glyphs() rebuilds the
 * quads when next asked. Atlases come from the running engine's module, or from one static cache
 * when no engine runs.
 */
#include "engine/scene/WorldText.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/scene/WorldTextFonts.h"
#include "engine/text/FontCache.h"

namespace lex {

FontCache& WorldText::Fonts() {
    if (Engine* engine = Engine::Current()) return engine->InstallModule<WorldTextFonts>().fonts;
    // A world text laid out with no engine running (nothing shows it).
    static FontCache resting;
    return resting;
}

std::string WorldText::DefaultFontPath() {
    const Engine* engine = Engine::Current();
    return engine && !engine->Options().defaultFont.empty() ? Paths::Data(engine->Options().defaultFont).string() : "";
}

void WorldText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void WorldText::SetColor(const Color& color) {
    if (color == _style.color) return;
    _style.color = color;
    _dirty = true;
}

void WorldText::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    _dirty = true;
}

const UiDrawList& WorldText::Glyphs() {
    if (!_dirty) return _glyphs;
    _dirty = false;
    // Cleared ahead of the empty check, so a text set to nothing also loses its old quads.
    _glyphs.Clear();
    if (_text.empty()) return _glyphs;
    TextLayout layout(Fonts(), DefaultFontPath());
    // Layout works in pixels and DrawLocal scales back: at 128 pixels a unit, a 2 by 1 size
    // becomes a 256 by 128 rectangle.
    const UiRect rect{0, 0, _size.x * pixelsPerUnit, _size.y * pixelsPerUnit};
    const LaidOutText laid = layout.Layout(_text, rect, _style);
    TextLayout::DrawLocal(laid, _glyphs, 1.0f / pixelsPerUnit);
    return _glyphs;
}

}  // namespace lex
