#pragma once
// Glyphs of a text as textured quads in a local 2D space, for letters drawn in
// the world (the faces of letter plates). Units are the caller's (the layout's
// pixels times unitsPerPixel), x right, y up, the origin at the centre of the
// layout rectangle; the renderer places them with the object's model matrix.
// Corners run top-left, top-right, bottom-right, bottom-left like UiDrawList's
// quads, which is clockwise seen from +Z (the front, as the camera sees it when
// it looks down -Z). The picture holds coverage in alpha with white colour:
// draw colour = quad colour * (1, 1, 1, picture alpha), blended.
// TextLayout::DrawLocal gives the same quads as a UiDrawList in local space.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <array>

namespace lex {

struct TextQuad {
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;
    Color color{1, 1, 1, 1};
    ImagePtr image;  // a glyph atlas page
};

}  // namespace lex
