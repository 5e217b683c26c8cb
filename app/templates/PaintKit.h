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

// The icons' dark ink and the cream of the tiles they are painted on.
inline const Color TILE_INK(0.16f, 0.09f, 0.05f, 1.0f);
inline const Color TILE_CREAM(0.95f, 0.89f, 0.74f, 1.0f);
// A filled shape outlined in the icons' ink, laid over below.
Color InkShape(const Color& below, float d, const Color& fill, float pixel, float outline = 0.05f);
// The round cream tile an icon is painted on, with its dark rim; shade
// darkens it towards the bottom.
Color CreamTile(Vec2 p, float pixel, float shade);

}  // namespace lex::PaintKit
