#include "engine/text/FontCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lex {
namespace {

// Steps of at most a fifth, so scaling down never loses more than that.
constexpr std::array<int, 27> SIZES = {6,  8,  10, 12, 14, 16, 18,  20,  24,  28,  32,  36,  40, 48,
                                       56, 64, 72, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320};

}  // namespace

int FontCache::SizeFor(float pixelSize) {
    // NaN and silly sizes from game code end up at the ends of the range.
    const float clamped = pixelSize >= 1.0f ? std::min(pixelSize, static_cast<float>(Font::MAX_PIXEL_SIZE)) : 1.0f;
    const int wanted = static_cast<int>(std::ceil(clamped - 0.01f));
    const auto step = std::lower_bound(SIZES.begin(), SIZES.end(), wanted);
    return step == SIZES.end() ? wanted : *step;
}

std::shared_ptr<GlyphAtlas> FontCache::Get(const std::string& path, int pixelSize) {
    auto& atlas = _atlases[{path, pixelSize}];
    if (!atlas) atlas = std::make_shared<GlyphAtlas>(Font::Open(path, pixelSize));
    return atlas;
}

std::shared_ptr<GlyphAtlas> FontCache::ForSize(const std::string& path, float pixelSize) {
    return Get(path, SizeFor(pixelSize));
}

}  // namespace lex
