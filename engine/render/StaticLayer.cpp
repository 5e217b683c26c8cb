/*
 * Keeps the resting opaque things of a scene as one picture with depth, so that unchanged frames
 * need not draw them. Plan compares this frame's digests with those of the frame before and gives
 * each thing a role. On Rebuild the ToLayer things are drawn after BeginDrawing, and CopyInto then
 * carries the picture into the frame; on Reuse CopyInto is enough. A framebuffer or a copy that
 * the driver refuses clears _usable, and from then on Plan answers Off.
 */
#include "engine/render/StaticLayer.h"

#include "engine/core/Log.h"
#include "engine/render/Digest64.h"

namespace lex {

namespace {

// A thing that came to rest after the layer was drawn (a tile put down) is
// drawn over it every frame until the layer is drawn again; once it has
// rested this long, it is worth drawing the layer again with it inside.
constexpr int SETTLED_FRAMES = 30;

}  // namespace

std::uint64_t StaticLayer::ThingDigest(const Mesh& mesh, const Material& material, const void* program,
                                       std::span<const Mat4> placements, std::uint64_t lights) {
    Digest64 digest;
    // The material counts by address too, so two things with equal but separate materials get
    // different digests.
    digest.Add(mesh.id).Add(mesh.version).Add(&material).Add(program).Add(lights);
    digest.Add(static_cast<int>(material.Blend())).Add(static_cast<int>(material.Cull())).Add(material.DepthWrite());
    for (const MaterialProperty& p : material.Properties()) {
        digest.Add(p.name.data(), p.name.size()).Add(static_cast<int>(p.type)).Add(&p.value, sizeof(Vec4));
        // A picture changed in place keeps its address; its version is what then changes the
        // digest.
        digest.Add(p.texture.get()).Add(p.texture ? p.texture->version : 0);
    }
    digest.Add(placements.data(), placements.size_bytes());
    return digest.Value();
}

// Call it once a frame, as each call adds to the run lengths. With a steady frame digest, a thing
// first seen in frame 1 is Drawn in frames 1 and 2, ToLayer in frame 3 (Rebuild) and InLayer in
// frame 4 (Reuse).
StaticLayer::Use StaticLayer::Plan(std::uint64_t frameDigest, std::span<const std::uint64_t> digests,
                                   std::vector<Role>& roles) {
    roles.assign(digests.size(), Role::Drawn);
    const bool sameFrame = frameDigest == _frameDigest;
    _frameDigest = frameDigest;
    _seenNow.clear();
    for (std::uint64_t d : digests) ++_seenNow[d].count;
    for (auto& [digest, seen] : _seenNow) {
        const auto before = _seen.find(digest);
        // _seen holds only the frame before, so a thing missing for a single frame starts again at
        // 1, as does everything when the frame digest changes.
        seen.frames = sameFrame && before != _seen.end() ? before->second.frames + 1 : 1;
    }
    _seen.swap(_seenNow);
    if (!sameFrame) _valid = false;
    if (!_usable) return Use::Off;

    if (_valid) {
        bool whole = true;
        for (const auto& [digest, count] : _kept) {
            const auto now = _seen.find(digest);
            // A thing cannot be taken out of a finished picture: if two with this digest were kept
            // and one is left, the layer must be drawn again. More than were kept does no harm;
            // the extra ones are drawn on top.
            if (now == _seen.end() || now->second.count < count) {
                whole = false;
                break;
            }
        }
        if (whole) {
            _left = _kept;
            bool settled = false;
            for (std::size_t i = 0; i < digests.size(); ++i) {
                // _left counts down what the picture holds: with two kept and three present, the
                // first two are InLayer and the third stays Drawn.
                const auto kept = _left.find(digests[i]);
                if (kept != _left.end() && kept->second > 0) {
                    --kept->second;
                    roles[i] = Role::InLayer;
                } else if (_seen[digests[i]].frames == SETTLED_FRAMES) {
                    settled = true;
                }
            }
            if (!settled) return Use::Reuse;
            // The redraw decides every role afresh, so the InLayer marks just given must go.
            roles.assign(digests.size(), Role::Drawn);
        }
    }

    _kept.clear();
    for (std::size_t i = 0; i < digests.size(); ++i) {
        if (_seen[digests[i]].frames < STILL_FRAMES) continue;
        roles[i] = Role::ToLayer;
        ++_kept[digests[i]];
    }
    // With nothing still enough there is no picture to reuse, and the next frame tries again.
    _valid = !_kept.empty();
    return _valid ? Use::Rebuild : Use::Off;
}

// The run lengths stay, so things already at rest go into a new picture on the next unchanged
// frame without waiting again.
void StaticLayer::Drop() { _valid = false; }

void StaticLayer::BeginDrawing(const glm::ivec2& size, const Vec3& clearColor) {
    if (size != _size || !_framebuffer.Id()) {
        _size = size;
        _framebuffer = GlFramebuffer::Create();
        _color = GlRenderbuffer::Create();
        _depth = GlRenderbuffer::Create();
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
        glBindRenderbuffer(GL_RENDERBUFFER, _color.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color.Id());
        glBindRenderbuffer(GL_RENDERBUFFER, _depth.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth.Id());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: the still scene's {}x{} layer cannot be made; every frame draws it all", size.x, size.y);
            _usable = false;
            _valid = false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    glViewport(0, 0, size.x, size.y);
    // glClear leaves depth untouched while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool StaticLayer::CopyInto(GLuint framebuffer, std::span<const PixelBox> depthBoxes) {
    // Errors left by earlier calls are emptied out, or the check after the copy would blame the
    // copy for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    for (const PixelBox& b : depthBoxes) {
        // Source and target rectangles are equal, and depth can only be copied with GL_NEAREST.
        glBlitFramebuffer(b.min.x, b.min.y, b.max.x, b.max.y, b.min.x, b.min.y, b.max.x, b.max.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (glGetError() == GL_NO_ERROR) return true;
    Log::Warning("Renderer: the still scene's layer cannot be copied into the picture; every frame draws it all");
    _usable = false;
    _valid = false;
    return false;
}

}  // namespace lex
