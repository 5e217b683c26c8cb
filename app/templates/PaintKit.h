#pragma once
// Painting pictures in code: a picture is a function from a point to a
// colour, with signed-distance shapes (negative inside) laid over each
// other and edged smoothly a pixel wide. The event icons, the merchant and
// the lurker are painted with it.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>

namespace lex::PaintKit {

// p: -1..1 across the picture's shorter side, y down; pixel: one pixel in those units.
using Painter = std::function<Color(Vec2 p, float pixel)>;

std::shared_ptr<Image> Paint(int w, int h, const Painter& painter);

// Signed distances (negative inside).
float Circle(Vec2 p, Vec2 c, float r);
float Box(Vec2 p, Vec2 c, Vec2 half);
float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
// A triangle's inside as three half-planes, whichever way its corners run.
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
// An ellipse's distance, near enough at the edge for smooth cover.
float Ellipse(Vec2 p, Vec2 c, Vec2 radii);

// How much of a pixel a shape at this distance covers.
float Cover(float distance, float pixel);
// top laid over bottom.
Color Over(const Color& top, const Color& bottom);
// A filled shape (signed distance d) with an ink outline of the given width
// inside its edge, laid over below.
Color Outlined(const Color& below, float d, const Color& fill, const Color& ink, float pixel, float outline);

}  // namespace lex::PaintKit
