#pragma once
// GL copies of the CPU meshes and pictures, made on first use and remade when
// the source's version changes. Entries whose source is gone are dropped now
// and then, so the cache follows what the game keeps alive.
#include "engine/render/GlHandle.h"
#include "engine/render/MeshEdges.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <unordered_map>

namespace lex {

struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    Vec3 centre{0.0f};  // bounding sphere in the mesh's own space, for choosing lights
    float radius = 0.0f;
    Bounds box;  // in the mesh's own space, for ordering the opaque draws
    MeshEdges edges;  // for smoothing its outline
};

// Scene pictures are colours seen on screen (mipmapped, and decoded to light
// by the shaders after filtering: see ShaderSources); interface pictures are
// drawn as they are.
enum class TextureUse { Scene, Interface };

class GpuCache {
public:
    GpuCache();

    // Null when the mesh is empty or malformed (logged once per version).
    const GpuMesh* Mesh(const MeshPtr& mesh);
    // A plain white texture stands in for a missing picture.
    GLuint Texture(const ImagePtr& image, TextureUse use);
    GLuint White() const { return _white.Id(); }
    // The picture's average texel as stored (0..1, sRGB for colours); white
    // for a missing picture. Surfaces lit per vertex shade for it.
    Vec4 Mean(const ImagePtr& image, TextureUse use);

    // The buffer that per-instance model matrices stream through; meshes' VAOs
    // read attributes 4..7 from it.
    GLuint InstanceBuffer() const { return _instances.Id(); }

    // Drops copies whose source has been destroyed.
    void Collect();

private:
    struct MeshEntry {
        std::weak_ptr<const lex::Mesh> source;
        std::uint64_t version = 0;
        bool valid = false;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Image> source;
        std::uint64_t version = 0;
        GlTexture texture;
        Vec4 mean{1.0f};
    };
    TextureEntry* Entry(const ImagePtr& image, TextureUse use);

    void Upload(const lex::Mesh& mesh, MeshEntry& entry);
    void Upload(const Image& image, TextureUse use, TextureEntry& entry);

    std::unordered_map<std::uint64_t, MeshEntry> _meshes;
    std::unordered_map<std::uint64_t, TextureEntry> _textures;  // key: image id * 2 + use
    // Samples along a slant for finely filtered pictures; 1 where GL has none.
    static constexpr float FINE_ANISOTROPY = 4.0f;
    float _maxAnisotropy = 1.0f;
    GlTexture _white;
    GlBuffer _instances;
};

}  // namespace lex
