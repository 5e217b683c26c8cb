#pragma once
// Pictures the interface makes itself, so panels and gauges look finished
// without shipped art: white with coverage in alpha, tinted by the image's
// colour. Each is made once per size and shared.
#include "engine/render/Image.h"

namespace lex {

class UiPictures {
public:
    // A rounded rectangle for nine-slicing: (2 * radius + 2) pixels square with
    // quarter-circle corners of the radius; slice it with a border of radius.
    static ImagePtr RoundedRectangle(int radius);
    // A filled circle of the radius (2 * radius pixels square): round gauges.
    static ImagePtr Disc(int radius);

    static constexpr int MAX_RADIUS = 256;
};

}  // namespace lex
