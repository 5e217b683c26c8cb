#pragma once
// Letters in the world: text laid out in a rectangle of the object's XY
// plane (centred on the object, one unit a local unit), for the letters on
// word plates and tiles. Colour mark-up works as on screen.
#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiDrawList.h"

#include <string>

namespace lex {

class FontCache;

class WorldText : public Component {
public:
    void SetText(std::string text);
    const std::string& Text() const { return _text; }
    void SetColor(const Color& color);
    const Color& GetColor() const { return _style.color; }
    // Rectangle size in local units.
    void SetSize(Vec2 size);
    Vec2 Size() const { return _size; }
    // The style; call Refresh() after changing it directly.
    TextStyle& Style() { return _style; }
    void Refresh() { _dirty = true; }
    bool visible = true;
    // Pixels of text per local unit: higher gives crisper letters.
    float pixelsPerUnit = 128.0f;

    // The glyph quads in local space, laid out again when something changed.
    const UiDrawList& Glyphs();

    // The running engine's atlases for world text (WorldTextFonts).
    static FontCache& Fonts();
    static std::string DefaultFontPath();

private:
    std::string _text;
    TextStyle _style = [] {
        TextStyle s;
        s.align = TextAlign::Center;
        s.verticalAlign = TextVerticalAlign::Middle;
        s.alignInk = true;
        s.wordWrap = false;
        s.fontSize = 96;
        return s;
    }();
    Vec2 _size{1.0f, 1.0f};
    UiDrawList _glyphs;
    bool _dirty = true;
};

}  // namespace lex
