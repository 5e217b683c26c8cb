/*
 * Averages each 2x2 block of a picture into one texel of a new picture, which the caller owns. The
 * source needs at least one pixel and a full rgba array, because texels are read without a check.
 */
#include "engine/render/ImageMips.h"

#include <algorithm>

namespace lex {

std::unique_ptr<Image> ImageMips::Half(const Image& image) {
    auto made = std::make_unique<Image>(std::max(1, image.width / 2), std::max(1, image.height / 2));
    Image& half = *made;
    const int w = image.width, h = image.height;
    for (int y = 0; y < half.height; ++y) {
        // The clamp matters for a side of one pixel: row 1 becomes row 0, which is then counted
        // twice.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const std::uint8_t* a = &image.rgba[(static_cast<std::size_t>(y0) * w + x0) * 4];
            const std::uint8_t* b = &image.rgba[(static_cast<std::size_t>(y0) * w + x1) * 4];
            const std::uint8_t* c = &image.rgba[(static_cast<std::size_t>(y1) * w + x0) * 4];
            const std::uint8_t* d = &image.rgba[(static_cast<std::size_t>(y1) * w + x1) * 4];
            std::uint8_t* out = &half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4];
            // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1, not 0.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return made;
}

}  // namespace lex
