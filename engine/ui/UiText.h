#pragma once
// A text on the interface, with colour mark-up (<color=#RRGGBBAA>...</color>,
// see RichText.h). Sizes are canvas units; the text is laid out at the
// window's pixel size so it stays crisp at any canvas scale. It is laid out
// again only when the text, its rectangle, the canvas scale or a layout
// setting changes; colour, tint and alpha changes only redraw.
//
// color is the colour of text outside colour tags; tagged runs keep their own
// colour, and every run takes color's alpha, the tint and the groups' alpha.
// Texts take no pointer hits unless raycastTarget is set.
#include "engine/text/TextLayout.h"
#include "engine/ui/UiGraphic.h"

#include <optional>
#include <string>

namespace lex {

class UiText : public UiGraphic {
public:
    UiText();
    explicit UiText(std::string text);

    std::string text;
    float fontSize = 36.0f;  // canvas units; the largest tried when autoSize is on
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wordWrap = true;
    float lineSpacing = 1.0f;
    float characterSpacing = 0.0f;  // ems
    bool autoSize = false;          // shrink down to minFontSize until the text fits
    float minFontSize = 10.0f;
    bool alignInk = false;          // centre the letters' ink (a letter on a tile)
    bool richText = true;
    std::string fontPath;           // empty: the interface's font

    // The last layout, in layout pixels (null before the text was first drawn).
    const LaidOutText* Layout() const { return _layout ? &*_layout : nullptr; }
    // How many times the text was laid out.
    int LayoutCount() const { return _layoutCount; }
    // The size used after auto-size, canvas units.
    float UsedFontSize() const;

    void Populate(const UiDrawContext& context) override;

private:
    struct Key {
        std::string text;
        std::string font;
        TextStyle style;
        Vec2 pixels{0, 0};
    };
    TextStyle StyleAt(float canvasScale) const;
    static bool Same(const Key& a, const Key& b);
    void Relayout(const UiDrawContext& context, Key key);

    std::optional<LaidOutText> _layout;
    Key _key;
    float _layoutScale = 1.0f;
    int _layoutCount = 0;
};

}  // namespace lex
