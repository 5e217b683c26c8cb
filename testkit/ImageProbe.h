#pragma once
// Reading a screenshot in tests: how bright a pixel is.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cstddef>

namespace lex::test {

// Relative luminance (0..1) of the pixel at a screen point, clamped to the picture.
inline float Luminance(const Image& image, Vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, image.height - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return (0.2126f * image.rgba[i] + 0.7152f * image.rgba[i + 1] + 0.0722f * image.rgba[i + 2]) / 255.0f;
}

}  // namespace lex::test
