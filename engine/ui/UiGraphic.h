#pragma once
// Something the interface draws: a picture or a text. Its colour is
// multiplied by the tint (a Button's state colours), by the alpha of the
// CanvasGroups above it, and by the picture.
//
// raycastTarget decides whether the element takes pointer hits; its alpha
// does not, so an invisible panel (alpha 0) still catches clicks meant for it
// and a visible decoration can let them through.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

#include <string>

namespace lex {

class FontCache;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
    UiDrawList& list;
    FontCache& fonts;
    const std::string& defaultFont;
    UiFrame frame;
    float alpha = 1.0f;            // CanvasGroups' alpha above
    const UiRect* clip = nullptr;  // window pixels; null when no mask is above
};

class UiGraphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Colour on top of color, set by a Button; white leaves color as it is.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    // color * tint * group alpha, as drawn.
    Color DrawColor(float groupAlpha) const;

    // Appends this graphic's triangles in window pixels.
    virtual void Populate(const UiDrawContext& context) = 0;

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace lex
