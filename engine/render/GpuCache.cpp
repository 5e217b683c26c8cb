#include "engine/render/GpuCache.h"

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ImageMips.h"

#include <algorithm>
#include <cstddef>

namespace lex {

namespace {

struct GpuVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;  // linear
};

void VertexAttribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuCache::GpuCache() : _white(GlTexture::Create()), _instances(GlBuffer::Create()) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &_maxAnisotropy);
        _maxAnisotropy = std::max(_maxAnisotropy, 1.0f);
    }
}

const GpuMesh* GpuCache::Mesh(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    MeshEntry& entry = _meshes[mesh->id];
    if (entry.source.expired() || entry.version != mesh->version || !entry.gpu.vao) {
        entry.source = mesh;
        entry.version = mesh->version;
        const std::string problem = mesh->Problem();
        entry.valid = problem.empty() && !mesh->indices.empty();
        if (!problem.empty()) Log::Error("Mesh {} cannot be drawn: {}", mesh->id, problem);
        if (entry.valid) Upload(*mesh, entry);
        else entry.gpu.vao = GlVertexArray::Create();  // remembers the verdict until the next version
    }
    return entry.valid ? &entry.gpu : nullptr;
}

void GpuCache::Upload(const lex::Mesh& mesh, MeshEntry& entry) {
    std::vector<GpuVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Color color = mesh.colors.empty() ? Color(1.0f) : ColorSpace::ToLinear(mesh.colors[i]);
        vertices[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i], color};
    }
    GpuMesh& gpu = entry.gpu;
    gpu.vao = GlVertexArray::Create();
    gpu.vertices = GlBuffer::Create();
    gpu.indices = GlBuffer::Create();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.box = mesh.ComputeBounds();
    gpu.edges = MeshEdges(mesh);
    gpu.centre = gpu.box.Center();
    gpu.radius = 0.0f;
    for (const Vec3& p : mesh.positions) gpu.radius = std::max(gpu.radius, glm::distance(p, gpu.centre));
    glBindVertexArray(gpu.vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_STATIC_DRAW);
    VertexAttribute(0, 3, offsetof(GpuVertex, position));
    VertexAttribute(1, 3, offsetof(GpuVertex, normal));
    VertexAttribute(2, 2, offsetof(GpuVertex, uv));
    VertexAttribute(3, 4, offsetof(GpuVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The model matrix arrives per instance (four vec4 columns); the renderer
    // points these at the instance stream before each draw.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribDivisor(4 + column, 1);
    }
    glBindVertexArray(0);
}

GpuCache::TextureEntry* GpuCache::Entry(const ImagePtr& image, TextureUse use) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) {
        return nullptr;
    }
    TextureEntry& entry = _textures[image->id * 2 + (use == TextureUse::Interface ? 1 : 0)];
    if (!entry.texture || entry.source.expired() || entry.version != image->version) {
        entry.source = image;
        entry.version = image->version;
        Upload(*image, use, entry);
    }
    return &entry;
}

GLuint GpuCache::Texture(const ImagePtr& image, TextureUse use) {
    const TextureEntry* entry = Entry(image, use);
    return entry ? entry->texture.Id() : _white.Id();
}

Vec4 GpuCache::Mean(const ImagePtr& image, TextureUse use) {
    const TextureEntry* entry = Entry(image, use);
    return entry ? entry->mean : Vec4(1.0f);
}

void GpuCache::Upload(const Image& image, TextureUse use, TextureEntry& entry) {
    if (!entry.texture) entry.texture = GlTexture::Create();
    double sums[4] = {};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) sums[i % 4] += image.rgba[i];
    const double texels = static_cast<double>(image.width) * image.height * 255.0;
    entry.mean = Vec4(static_cast<float>(sums[0] / texels), static_cast<float>(sums[1] / texels),
                      static_cast<float>(sums[2] / texels), static_cast<float>(sums[3] / texels));
    glBindTexture(GL_TEXTURE_2D, entry.texture.Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Plain RGBA8 even for scene pictures: software GL decodes an sRGB texture
    // texel by texel (eight per trilinear sample), so the shaders decode once
    // per sample instead.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Scene pictures may tile (_MainTex_ST); interface pictures must not bleed at their edges.
    const GLint wrap = use == TextureUse::Scene ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (use == TextureUse::Scene) {
        // The levels are made here: software GL would draw them (ImageMips says why not).
        std::unique_ptr<Image> level = ImageMips::Half(image);
        for (int l = 1;; ++l) {
            glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, level->width, level->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level->rgba.data());
            if (level->width == 1 && level->height == 1) break;
            level = ImageMips::Half(*level);
        }
        // One mip level per sample, not a blend of two: it halves the texture
        // reads of the large surfaces seen at a slant, which software GL pays
        // for per pixel; the step between levels hardly shows on stone and wood.
        // Small pictures with fine lines (ticks, letters) would lose them to
        // the coarser level: they blend two and sample along the slant.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        image.fineFiltering ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        if (_maxAnisotropy > 1.0f) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            image.fineFiltering ? std::min(_maxAnisotropy, FINE_ANISOTROPY) : 1.0f);
        }
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

void GpuCache::Collect() {
    std::erase_if(_meshes, [](const auto& item) { return item.second.source.expired(); });
    std::erase_if(_textures, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace lex
