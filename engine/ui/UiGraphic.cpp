/*
 * Final colour of a graphic, with group alpha scaling opacity alone.
 */
#include "engine/ui/UiGraphic.h"

namespace lex {

Color UiGraphic::DrawColor(float groupAlpha) const {
    Color c = color * _tint;
    c.a *= groupAlpha;
    return c;
}

}  // namespace lex
