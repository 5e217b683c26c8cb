#pragma once
// The smaller levels of a picture's mipmap chain, made on the CPU: each level
// the 2x2 box average of the one above, as a GPU's own mipmap generation
// makes them for the power-of-two pictures the scenes use (an odd side drops
// its last row or column; a side of one pixel stays one pixel).
// Software GL generates mipmaps by drawing, which compiles a shader pass the
// first time (over a tenth of a second of start-up); this is a plain loop.
#include "engine/render/Image.h"

#include <memory>

namespace lex {

class ImageMips {
public:
    // The next level down: half as wide and high, at least one pixel.
    static std::unique_ptr<Image> Half(const Image& image);
};

}  // namespace lex
