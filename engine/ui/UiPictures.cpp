/*
 * Makes white squares whose alpha follows rounded corners, and keeps each in a map so that later
 * calls share it. RoundedRectangle and Disc have separate maps, because the same radius gives them
 * different sides, and both clamp the radius before using it as key.
 */
#include "engine/ui/UiPictures.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace lex {

namespace {

// Coverage of a pixel by a circle: one pixel of soft edge keeps curves smooth.
std::uint8_t Coverage(float distance, float radius) {
    // For radius 4, a distance of 3.5 gives 255, 4 gives 128 and 4.5 gives 0.
    return static_cast<std::uint8_t>(std::lround(Math::Clamp01(radius - distance + 0.5f) * 255.0f));
}

std::shared_ptr<Image> WhitePicture(int side) {
    auto image = std::make_shared<Image>(side, side);
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    return image;
}

// cornerRadius: circle radius at each corner; a disc is a square whose corners meet.
ImagePtr Make(int side, float cornerRadius) {
    auto image = WhitePicture(side);
    const float lo = cornerRadius, hi = static_cast<float>(side) - cornerRadius;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            // Nearest point of the box between the corner centres. Pixels along a straight side
            // are at most radius - 0.5 from it and stay solid; for a disc the box is a single
            // point.
            const Vec2 nearest(std::clamp(p.x, lo, hi), std::clamp(p.y, lo, hi));
            const float distance = glm::length(p - nearest);
            image->rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] = Coverage(distance, cornerRadius);
        }
    }
    return image;
}

ImagePtr Cached(std::map<int, ImagePtr>& cache, int key, int side, float cornerRadius) {
    ImagePtr& slot = cache[key];
    if (!slot) slot = Make(side, cornerRadius);
    return slot;
}

}  // namespace

ImagePtr UiPictures::RoundedRectangle(int radius) {
    static std::map<int, ImagePtr> cache;
    radius = std::clamp(radius, 1, MAX_RADIUS);
    return Cached(cache, radius, 2 * radius + 2, static_cast<float>(radius));
}

ImagePtr UiPictures::Disc(int radius) {
    static std::map<int, ImagePtr> cache;
    radius = std::clamp(radius, 1, MAX_RADIUS);
    return Cached(cache, radius, 2 * radius, static_cast<float>(radius));
}

}  // namespace lex
