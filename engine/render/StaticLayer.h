#pragma once
// The still part of the scene, kept as a picture with its depth. While the
// camera rests, most of what it sees (the room, the desk, the board) is
// drawn exactly as it was the frame before; under software GL shading those
// pixels again is most of a frame, while copying them is a small part of
// one. So the opaque things that have not changed for a few frames are drawn
// once into this layer, each frame starts as a copy of it, and only what
// changed is drawn on top (depth tested against the copy, so the still
// things still hide what moves behind them). Anything that changes in a
// thing kept in the layer, or in the frame as a whole (the camera, the
// lights shared by all, the grading), draws the layer again.
//
// Each opaque thing comes with a digest of everything that decides its
// pixels; equal digests are taken for equal pictures.
#include "engine/core/Math.h"
#include "engine/render/DepthBoxes.h"
#include "engine/render/GlHandle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace lex {

class StaticLayer {
public:
    // Frames a thing must have been drawn unchanged before it joins the
    // layer: what changes every other frame would draw the layer anew each
    // time it does.
    static constexpr int STILL_FRAMES = 3;

    enum class Use : std::uint8_t {
        Off,      // no layer: everything drawn as usual
        Reuse,    // the layer as it is, then the rest
        Rebuild,  // the layer drawn again, then the rest
    };
    enum class Role : std::uint8_t {
        Drawn,    // drawn this frame over the copied layer (or plainly)
        InLayer,  // already in the layer: not drawn
        ToLayer,  // drawn into the layer now
    };

    // The digest of one opaque thing: its mesh (and its version), material
    // (every property, each picture's version, blending, culling), the
    // program it is drawn with, where it is placed (each instance) and a
    // digest of the lights on it.
    static std::uint64_t ThingDigest(const Mesh& mesh, const Material& material, const void* program,
                                     std::span<const Mat4> placements, std::uint64_t lights);

    // Decides this frame's use of the layer from the digest of the frame as
    // a whole and one digest per opaque thing; `roles` gets one role per thing.
    Use Plan(std::uint64_t frameDigest, std::span<const std::uint64_t> digests, std::vector<Role>& roles);
    // Forgets the picture, so the next frame that keeps a layer draws it again.
    void Drop();

    // GL side. Binds the layer's own target, of `size`, cleared to `clearColor`.
    void BeginDrawing(const glm::ivec2& size, const Vec3& clearColor);
    // Copies the layer's colour into `framebuffer` (bound after), and its
    // depth only within `depthBoxes` (see DepthBoxes: under software GL the
    // copy runs as a drawn pass for each, unless the formats match the
    // window's exactly, which they cannot be asked to). False when the
    // driver refused the copy (depth formats that differ): the layer is then
    // turned off for good and the caller clears instead.
    bool CopyInto(GLuint framebuffer, std::span<const PixelBox> depthBoxes);
    bool Usable() const { return _usable; }

private:
    struct Seen {
        int count = 0;  // things with this digest this frame
        int frames = 0; // frames in a row it has been drawn unchanged
    };

    std::unordered_map<std::uint64_t, Seen> _seen;
    std::unordered_map<std::uint64_t, Seen> _seenNow;  // scratch
    std::unordered_map<std::uint64_t, int> _kept;      // the layer's things, by digest: how many
    std::unordered_map<std::uint64_t, int> _left;      // scratch
    std::uint64_t _frameDigest = 0;
    bool _valid = false;

    bool _usable = true;
    GlFramebuffer _framebuffer;
    GlRenderbuffer _color;
    GlRenderbuffer _depth;
    glm::ivec2 _size{0};
};

}  // namespace lex
