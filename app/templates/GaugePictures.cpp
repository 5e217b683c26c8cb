#include "app/templates/GaugePictures.h"

#include "engine/core/Math.h"
#include "engine/core/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace lex::GaugePictures {

namespace {

using Painter = std::function<Color(Vec2 p, float pixel)>;

// Paints a w x h picture; p runs over [0, 1] in both directions (y down).
std::shared_ptr<Image> Paint(int w, int h, const Painter& painter) {
    auto image = std::make_shared<Image>(w, h);
    const float pixel = 1.0f / static_cast<float>(std::max(w, h));
    ParallelRows::Run(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const Color c = glm::clamp(painter(Vec2((x + 0.5f) / w, (y + 0.5f) / h), pixel), 0.0f, 1.0f);
            std::uint8_t* out = &image->rgba[static_cast<std::size_t>((y * w + x) * 4)];
            for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
        }
    });
    return image;
}

// A picture for a gauge in the scene: filtered finely, so its ticks stay lines.
ImagePtr Fine(std::shared_ptr<Image> image) {
    image->fineFiltering = true;
    return image;
}

// Coverage of a shape from its signed distance (negative inside), about one pixel soft.
float Cover(float distance, float pixel) { return Math::Clamp01(0.5f - distance / pixel); }

// Signed distance to a heart whose lobes sit at the top; p centred, about 1 across.
float HeartDistance(Vec2 p) {
    p.y = -p.y + 0.1f;  // picture y runs down; the point goes down
    p.x = std::fabs(p.x);
    // Two circles for the lobes and a wedge for the point.
    const float lobe = glm::length(p - Vec2(0.22f, 0.16f)) - 0.26f;
    const Vec2 tip(0.0f, -0.5f);
    const Vec2 dir = glm::normalize(Vec2(0.647f, 0.763f));  // tangent to the lobes
    const Vec2 rel = p - tip;
    const float wedge = std::max(rel.x * dir.y - rel.y * dir.x, -rel.y);
    return std::min(lobe, std::max(wedge, p.y - 0.03f));
}

Color Over(const Color& top, const Color& bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) return Color(0.0f);
    return Color((Vec3(top) * top.a + Vec3(bottom) * bottom.a * (1.0f - top.a)) / a, a);
}

ImagePtr Heart(bool filled) {
    return Paint(128, 128, [filled](Vec2 p, float px) {
        const Vec2 c = (p - Vec2(0.5f, 0.5f)) * 1.12f;
        const float d = HeartDistance(c);
        const float outline = Cover(d - 0.045f, px);
        Color out(0.16f, 0.05f, 0.04f, outline * 0.95f);
        if (filled) {
            const float body = Cover(d, px);
            // Lit from the top left: a little lighter there, with a soft gleam.
            const float shade = Math::Clamp01(0.75f - 0.6f * c.y - 0.3f * c.x);
            Color red(0.78f + 0.2f * shade, 0.08f + 0.1f * shade, 0.1f + 0.08f * shade, body);
            const float gleam = Cover(glm::length((c - Vec2(-0.2f, -0.12f)) * Vec2(1.0f, 1.6f)) - 0.09f, px * 3.0f);
            red = Over(Color(1.0f, 0.85f, 0.8f, gleam * 0.7f * body), red);
            out = Over(red, out);
        } else {
            const float inner = Cover(d, px);
            out = Over(Color(0.3f, 0.22f, 0.2f, inner * 0.55f), out);
        }
        return out;
    });
}

}  // namespace

ImagePtr HeartFilled() {
    static const ImagePtr picture = Heart(true);
    return picture;
}

ImagePtr HeartEmpty() {
    static const ImagePtr picture = Heart(false);
    return picture;
}

ImagePtr Ring(float band) {
    // Painted on a worker too while the window opens (PictureWarmer).
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    static std::map<float, ImagePtr> made;
    ImagePtr& ring = made[band];
    if (ring) return ring;
    return ring = Paint(256, 256, [band](Vec2 p, float px) {
        const float r = glm::length(p - Vec2(0.5f)) / 0.5f;
        const float d = std::fabs(r - (1.0f - band * 0.5f)) - band * 0.5f;
        return Color(1.0f, 1.0f, 1.0f, Cover(d * 0.5f, px));
    });
}

ImagePtr Bar() {
    static const ImagePtr picture = Paint(256, 32, [](Vec2 p, float px) {
        const Vec2 q((p.x - 0.5f) * 256.0f, (p.y - 0.5f) * 32.0f);
        const float halfLength = 128.0f - 16.0f;
        const float d = glm::length(Vec2(std::max(std::fabs(q.x) - halfLength, 0.0f), q.y)) - 15.0f;
        return Color(1.0f, 1.0f, 1.0f, Cover(d / 256.0f, px));
    });
    return picture;
}

// The dial is at most about 150 pixels across on screen (the landscape
// window); painted a little larger, its ticks survive the blended mip levels.
ImagePtr DialFace() {
    static const ImagePtr picture = Fine(Paint(256, 256, [](Vec2 p, float px) {
        const Vec2 c = (p - Vec2(0.5f)) * 2.0f;  // -1..1, y down
        const float r = glm::length(c);
        const Color brass(0.72f, 0.52f, 0.22f, 0.0f);
        if (r > 0.9f) return Color(Vec3(brass) * (0.8f + 0.2f * (1.0f - c.y)), 0.0f);
        const Color enamel(0.1f, 0.075f, 0.06f, 1.0f);
        // Angle clockwise from the top, in turns.
        const float turn = std::fmod(std::atan2(c.x, -c.y) / (2.0f * Math::PI) + 1.0f, 1.0f);
        const float step = 1.0f / 40.0f;
        const float nearest = std::round(turn / step);
        const bool major = static_cast<int>(nearest) % 4 == 0;
        const float along = std::fabs(turn - nearest * step) * 2.0f * Math::PI * r;  // distance across the tick
        const float inner = major ? 0.62f : 0.72f;
        const float width = major ? 0.022f : 0.01f;
        float tick = Cover(along - width, px * 2.0f) * Cover(inner - r, px * 2.0f) * Cover(r - 0.84f, px * 2.0f);
        const float ring = Cover(std::fabs(r - 0.87f) - 0.012f, px * 2.0f);
        const float mark = std::max(tick, ring);
        const Color cream(0.93f, 0.86f, 0.7f, 0.0f);
        const Color base(Vec3(enamel) * (1.0f - 0.35f * r * r), 1.0f);
        return Math::Lerp(base, cream, mark);
    }));
    return picture;
}

// About 130 x 32 pixels on screen: the ticks are drawn at least a pixel wide there.
ImagePtr FuelPlate() {
    static const ImagePtr picture = Fine(Paint(256, 64, [](Vec2 p, float px) {
        const float x = (p.x - 0.08f) / 0.84f;  // 0 at the empty mark, 1 at the full one
        Color plate(0.9f, 0.83f, 0.66f, 1.0f);
        plate = Color(Vec3(plate) * (0.9f + 0.1f * (1.0f - p.y)), 1.0f);
        // The low band, where the warning sounds.
        const float low = Cover(x - 0.25f, px) * Cover(-x, px) * Cover(std::fabs(p.y - 0.78f) - 0.07f, px);
        plate = Math::Lerp(plate, Color(0.7f, 0.12f, 0.08f, 1.0f), low);
        float ticks = 0.0f;
        for (int i = 0; i <= 10; ++i) {
            const float at = 0.08f + 0.84f * static_cast<float>(i) / 10.0f;
            const bool major = i % 5 == 0;
            const float top = major ? 0.25f : 0.42f;
            ticks = std::max(ticks, Cover(std::fabs(p.x - at) - (major ? 0.008f : 0.005f), px) *
                                        Cover(top - p.y, px) * Cover(p.y - 0.7f, px));
        }
        // The timeless curse's mark at 0.8: a small diamond.
        const Vec2 d = (p - Vec2(0.08f + 0.84f * 0.8f, 0.16f)) * Vec2(4.0f, 1.0f);
        const float diamond = Cover(std::fabs(d.x) + std::fabs(d.y) - 0.09f, px * 2.0f);
        plate = Math::Lerp(plate, Color(0.2f, 0.12f, 0.08f, 1.0f), ticks);
        plate = Math::Lerp(plate, Color(0.25f, 0.3f, 0.75f, 1.0f), diamond);
        // A dark frame.
        const float edge = std::min(std::min(p.x, 1.0f - p.x) * 4.0f, std::min(p.y, 1.0f - p.y));
        return Math::Lerp(Color(0.3f, 0.2f, 0.1f, 1.0f), plate, Cover(0.04f - edge, px));
    }));
    return picture;
}

ImagePtr Flame() {
    static const ImagePtr picture = Paint(64, 64, [](Vec2 p, float px) {
        Vec2 c = (p - Vec2(0.5f, 0.62f)) * 2.0f;
        // A drop pulled up into a point.
        const float stretch = c.y < 0.0f ? 1.0f + c.y * -0.9f : 1.0f;
        c.x *= stretch * 1.3f;
        const float d = glm::length(Vec2(c.x, c.y < 0.0f ? c.y * 0.55f : c.y)) - 0.5f;
        return Color(1.0f, 1.0f, 1.0f, Cover(d * 0.5f, px));
    });
    return picture;
}

}  // namespace lex::GaugePictures
