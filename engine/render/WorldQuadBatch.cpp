/*
 * Turns sprites, particles and text into one list of unindexed world-space triangles, divided into
 * runs. Each Add method opens a run with BeginRun and appends its vertices, which count towards
 * the newest run, so runs lie one after another in the vertex list. Colours are made linear on the
 * way in, and each run keeps its depth and its brightest channel. The batch grows until Clear,
 * which must come before the next frame's quads.
 */
#include "engine/render/WorldQuadBatch.h"

#include "engine/render/ColorSpace.h"

#include <algorithm>
#include <numeric>

namespace lex {

ViewBasis ViewBasis::Of(const CameraView& camera) {
    ViewBasis basis;
    basis.position = camera.position;
    basis.right = camera.rotation * Vec3(1, 0, 0);
    basis.up = camera.rotation * Vec3(0, 1, 0);
    basis.forward = camera.rotation * Vec3(0, 0, -1);
    return basis;
}

ImagePtr WorldQuadBatch::SoftSpot() {
    constexpr int SIZE = 32;
    auto image = std::make_shared<Image>(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Measured from pixel centres, with 0 in the middle and 1 at the rim. Pixel (15, 15)
            // lies 0.044 out, so t is 0.956 and its alpha 232; the corners lie beyond 1 and clamp
            // to 0.
            const Vec2 d = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / (SIZE * 0.5f) - 1.0f;
            const float t = Math::Clamp01(1.0f - glm::length(d));
            std::uint8_t* pixel = &image->rgba[static_cast<std::size_t>(y * SIZE + x) * 4];
            // The colour is white even where alpha is 0, so filtering between pixels does not
            // darken the rim.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(t * t * 255.0f);
        }
    }
    return image;
}

void WorldQuadBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

// The returned reference holds only until the next run is added, as the vector may then move.
WorldQuadRun& WorldQuadBatch::BeginRun(const ImagePtr& image, bool alphaOnly, BlendMode blend, float depth) {
    WorldQuadRun run;
    run.firstVertex = static_cast<int>(_vertices.size());
    run.image = image;
    run.alphaOnly = alphaOnly;
    // Opaque is stored as Alpha, so no run asks for unblended drawing.
    run.blend = blend == BlendMode::Opaque ? BlendMode::Alpha : blend;
    run.depth = depth;
    _runs.push_back(std::move(run));
    return _runs.back();
}

// Needs a run begun before it. The two triangles share the diagonal from corner 0 to corner 2, and
// alpha has no part in the peak.
void WorldQuadBatch::AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Color& color) {
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uvs[i], color});
    _runs.back().vertexCount += 6;
    _runs.back().peak = std::max({_runs.back().peak, color.r, color.g, color.b});
}

void WorldQuadBatch::AddSprite(const SpriteDraw& sprite, const ViewBasis& view) {
    const Vec3 centre(sprite.model[3]);
    Vec3 right(sprite.model[0]), up(sprite.model[1]);
    if (sprite.billboard) {
        // The lengths of the model's axes carry its scale; a billboard keeps that and drops the
        // model's own rotation.
        right = view.right * glm::length(right);
        up = view.up * glm::length(up);
    }
    // The pivot is a fraction of the size: 0.5 on a width of 2 gives -1 to 1, while 0 gives 0 to
    // 2.
    const Vec2 low = -sprite.pivot * sprite.size, high = (Vec2(1.0f) - sprite.pivot) * sprite.size;
    const Vec3 corners[4] = {centre + right * low.x + up * low.y, centre + right * high.x + up * low.y,
                             centre + right * high.x + up * high.y, centre + right * low.x + up * high.y};
    const Vec4& r = sprite.uvRect;  // y counts from the picture's top
    // Pictures count down from the top, so the lower corners take the larger y.
    const Vec2 uvs[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
    BeginRun(sprite.image, false, sprite.blend, view.Depth(centre));
    AddQuad(corners, uvs, ColorSpace::ToLinear(sprite.color));
}

void WorldQuadBatch::AddParticles(const ParticleDraw& emitter, const ViewBasis& view, const ImagePtr& defaultImage) {
    // An empty emitter would divide by zero at the average below.
    if (emitter.particles.empty()) return;
    const std::size_t count = emitter.particles.size();
    std::vector<Vec3> centres(count);
    Vec3 middle(0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        centres[i] = Vec3(emitter.model * Vec4(emitter.particles[i].position, 1.0f));
        middle += centres[i];
    }
    // The emitter is sorted against other things as a whole, by the average of its particles'
    // places.
    middle /= static_cast<float>(count);
    _order.resize(count);
    std::iota(_order.begin(), _order.end(), 0);
    // Glow adds up in any order; blended smoke must be drawn far to near.
    if (emitter.blend != BlendMode::Additive) {
        // Sorts indices rather than particles, leaving the emitter's own list as it was.
        std::sort(_order.begin(), _order.end(),
                  [&](int a, int b) { return view.Depth(centres[a]) > view.Depth(centres[b]); });
    }
    BeginRun(emitter.image ? emitter.image : defaultImage, false, emitter.blend, view.Depth(middle));
    static const Vec2 UVS[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static const Vec2 CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int index : _order) {
        const Particle& particle = emitter.particles[static_cast<std::size_t>(index)];
        const float angle = particle.rotation * Math::DEG2RAD;
        // Turns the camera's axes within the picture plane: at 90 degrees axisX is up and axisY
        // points left, a counter-clockwise turn on screen. The emitter's scale moves the centres
        // but does not change a particle's size.
        const Vec3 axisX = (view.right * std::cos(angle) + view.up * std::sin(angle)) * particle.size;
        const Vec3 axisY = (view.up * std::cos(angle) - view.right * std::sin(angle)) * particle.size;
        Vec3 corners[4];
        for (int c = 0; c < 4; ++c) corners[c] = centres[static_cast<std::size_t>(index)] + axisX * CORNERS[c].x + axisY * CORNERS[c].y;
        AddQuad(corners, UVS, ColorSpace::ToLinear(particle.color));
    }
}

void WorldQuadBatch::AddText(const WorldTextDraw& text, const ViewBasis& view) {
    if (!text.glyphs) return;
    const UiDrawList& glyphs = *text.glyphs;
    // All runs of one text share the depth of its origin, however far the text stretches.
    const float depth = view.Depth(Vec3(text.model[3]));
    for (const UiDrawCommand& command : glyphs.commands) {
        if (command.firstIndex + command.indexCount > glyphs.indices.size()) continue;
        // Each command becomes a run of its own, as its picture or its way of reading it may
        // differ. A command without indices leaves an empty run.
        BeginRun(command.image, command.alphaOnly, BlendMode::Alpha, depth);
        for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
            const std::uint32_t index = glyphs.indices[i];
            if (index >= glyphs.vertices.size()) continue;
            const UiVertex& v = glyphs.vertices[index];
            const Color color = ColorSpace::ToLinear(v.color);
            // Indices are resolved here, so a vertex shared by two triangles is stored twice. The
            // glyphs lie in the model's z = 0 plane.
            _vertices.push_back({Vec3(text.model * Vec4(v.position, 0.0f, 1.0f)), v.uv, color});
            ++_runs.back().vertexCount;
            _runs.back().peak = std::max({_runs.back().peak, color.r, color.g, color.b});
        }
        // A skipped index would leave a broken triangle: trim to whole ones.
        const int extra = _runs.back().vertexCount % 3;
        _runs.back().vertexCount -= extra;
        // The vertex list shrinks along with the count, or the next run would start at the wrong
        // vertex.
        _vertices.resize(_vertices.size() - static_cast<std::size_t>(extra));
    }
}

}  // namespace lex
