// The mipmap levels made on the CPU: each the rounded 2x2 average of the
// level above, down to one pixel, whatever the channel.
#include "engine/render/ImageMips.h"

#include <gtest/gtest.h>

namespace lex {
namespace {

Image Filled(int w, int h, std::uint8_t (*value)(int x, int y, int channel)) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] = value(x, y, c);
    return image;
}

std::uint8_t At(const Image& image, int x, int y, int c) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c];
}

TEST(ImageMips, EachLevelIsTheRoundedAverageOfFourDownToOnePixel) {
    // Every channel different, so a mixed-up channel or neighbour shows.
    const Image top = Filled(4, 2, [](int x, int y, int c) { return static_cast<std::uint8_t>(10 * x + 50 * y + 3 * c); });
    const auto half = ImageMips::Half(top);
    ASSERT_EQ(half->width, 2);
    ASSERT_EQ(half->height, 1);
    for (int c = 0; c < 4; ++c) {
        // (0 + 10 + 50 + 60) / 4 + 3c = 30 + 3c; (20 + 30 + 70 + 80) / 4 + 3c = 50 + 3c.
        EXPECT_EQ(At(*half, 0, 0, c), 30 + 3 * c);
        EXPECT_EQ(At(*half, 1, 0, c), 50 + 3 * c);
    }
    const auto last = ImageMips::Half(*half);  // a one-pixel side stays one pixel
    ASSERT_EQ(last->width, 1);
    ASSERT_EQ(last->height, 1);
    EXPECT_EQ(At(*last, 0, 0, 0), 40);
    // Halves round to nearest: 1, 2, 2, 2 averages 1.75.
    const Image odd = Filled(2, 2, [](int x, int y, int) { return static_cast<std::uint8_t>(x + y == 0 ? 1 : 2); });
    EXPECT_EQ(At(*ImageMips::Half(odd), 0, 0, 3), 2);
}

}  // namespace
}  // namespace lex
