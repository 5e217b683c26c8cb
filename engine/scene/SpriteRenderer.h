#pragma once
// A picture in the world (a marker over a word plate, a rune's glyph), in
// the object's XY plane facing +Z, or always facing the camera.
#include "engine/core/Component.h"
#include "engine/scene/SeenByCamera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

namespace lex {

class SpriteRenderer : public Component, public SeenByCamera {
public:
    ImagePtr sprite;  // swap freely; null draws plain colour
    Color color{1.0f};
    Vec2 size{1.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the picture shown: x, y from the top, width, height
    bool billboard = false;
    bool visible = true;
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace lex
