#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Window.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>

namespace lex {

namespace {

constexpr int MAX_DIRECTIONAL = 4;
constexpr int MAX_POINT_PER_OBJECT = 4;
constexpr int MAX_TEXTURE_UNITS = 16;
// How much of the kept brightness comes back as glow, per unit of bloom intensity.
constexpr float GLOW_STRENGTH = 0.6f;
// Things smaller on screen than this (pixels across their bounding sphere)
// keep their outlines as drawn: under software GL each smoothed outline is
// one more draw with its own state, which costs more than the few short
// stair-steps of a small thing are worth.
constexpr float SMOOTH_OUTLINE_PIXELS = 32.0f;

// A white spot fading to nothing at its rim: what particles look like
// without a picture of their own.
ImagePtr MakeSoftSpot() {
    constexpr int SIZE = 32;
    auto image = std::make_shared<Image>(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const Vec2 d = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / (SIZE * 0.5f) - 1.0f;
            const float t = Math::Clamp01(1.0f - glm::length(d));
            std::uint8_t* pixel = &image->rgba[static_cast<std::size_t>(y * SIZE + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(t * t * 255.0f);
        }
    }
    return image;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsPictureAverage(const std::string& uniform) { return EndsWith(uniform, "_Mean") || EndsWith(uniform, "_InvMean"); }

// See-through surfaces come premultiplied (their own light kept whole, see
// FinishPixel), except coverage such as glyph edges, which blends plainly.
void SetBlend(BlendMode blend, bool coverage = false) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else if (coverage) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetBlendUniforms(const Shader& shader, BlendMode blend, bool coverage) {
    if (const GLint at = shader.Location("u_additive"); at >= 0) glUniform1f(at, blend == BlendMode::Additive ? 1.0f : 0.0f);
    if (const GLint at = shader.Location("u_premultiply"); at >= 0) {
        glUniform1f(at, blend == BlendMode::Alpha && !coverage ? 1.0f : 0.0f);
    }
}

}  // namespace

GlRenderer::GlRenderer(Window& window)
    : _window(window),
      _quadVao(GlVertexArray::Create()),
      _quadVertices(GlBuffer::Create()),
      _softSpot(MakeSoftSpot()),
      _finVao(GlVertexArray::Create()),
      _finVertices(GlBuffer::Create()) {
    // Float attributes of the bound buffer: location, components, offset.
    struct Attribute {
        GLuint index;
        GLint size;
        std::size_t offset;
    };
    const auto describe = [](GLuint vao, GLuint buffer, GLsizei stride, std::initializer_list<Attribute> attributes) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        for (const Attribute& a : attributes) {
            glEnableVertexAttribArray(a.index);
            glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
        }
    };
    describe(_quadVao.Id(), _quadVertices.Id(), sizeof(WorldVertex),
             {{0, 3, offsetof(WorldVertex, position)}, {1, 2, offsetof(WorldVertex, uv)}, {2, 4, offsetof(WorldVertex, color)}});
    describe(_finVao.Id(), _finVertices.Id(), sizeof(FinVertex),
             {{0, 3, offsetof(FinVertex, position)},
              {1, 3, offsetof(FinVertex, normal)},
              {2, 2, offsetof(FinVertex, uv)},
              {3, 4, offsetof(FinVertex, color)},
              {8, 1, offsetof(FinVertex, coverage)}});
    glBindVertexArray(0);
}

void GlRenderer::SetAntiAliasing(AntiAliasing mode) {
    _smoothEdges = mode == AntiAliasing::Edges;
    _target.SetSamples(mode == AntiAliasing::Multisample ? 4 : 1);
}

// ---- Shaders ----------------------------------------------------------------

std::string GlRenderer::FeatureDefines(Pass pass) const {
    std::string defines = pass == Pass::Glow ? "#define GLOW_PASS 1\n" : pass == Pass::Outline ? "#define OUTLINE 1\n" : "";
    if (_features & VIGNETTE) defines += "#define VIGNETTE 1\n";
    if (_features & GRAIN) defines += "#define GRAIN 1\n";
    return defines;
}

const Shader* GlRenderer::Compile(const std::string& name, int pointLights, bool perVertex, Pass pass) {
    const int passKey = static_cast<int>(pass);
    const ShaderSource* source = _shaders.Find(name);
    if (!source) return nullptr;
    // Only shaders that count lights get one variant per count (lit
    // surfaces), and those a per-pixel light unless lit per vertex.
    const bool counted = source->fragment.find("POINT_LIGHTS") != std::string::npos ||
                         source->vertex.find("POINT_LIGHTS") != std::string::npos;
    if (!counted) pointLights = 0;
    const int pixelLights = counted && !perVertex && pointLights > 0 ? 1 : 0;
    const std::string key = counted ? fmt::format("{}#{}.{}.{}.{}p{}", name, _lights.directionalCount, pointLights, pixelLights, _features, passKey)
                                    : fmt::format("{}#{}p{}", name, _features, passKey);
    Program& program = _programs[key];
    if (program.version != source->version) {
        program.version = source->version;
        program.frameSet = 0;
        std::string defines = FeatureDefines(pass);
        if (counted) {
            defines += fmt::format("#define DIR_LIGHTS {}\n#define POINT_LIGHTS {}\n#define PIXEL_LIGHTS {}\n",
                                   _lights.directionalCount, pointLights, pixelLights);
        }
        // Variants of a broken source would all fail alike: say it once.
        const bool reported = std::any_of(_programs.begin(), _programs.end(), [&](const auto& other) {
            return &other.second != &program && other.first.rfind(name + "#", 0) == 0 && other.second.version == source->version &&
                   !other.second.shader;
        });
        if (reported) program.shader.reset();
        else program.shader = Shader::Build(name, source->vertex, source->fragment, defines);
        if (program.shader) _programByShader[&*program.shader] = &program;
    }
    return program.shader ? &*program.shader : nullptr;
}

const Shader* GlRenderer::ShaderFor(const std::string& name, int pointLights, bool perVertex, Pass pass) {
    if (perVertex && pass == Pass::Picture && _shaders.Has(ShaderLibrary::PerVertexName(name))) {
        if (const Shader* shader = Compile(ShaderLibrary::PerVertexName(name), pointLights, true, pass)) return shader;
    }
    if (!_shaders.Has(name)) {
        if (_warnedShaders.insert(name).second) Log::Warning("Renderer: no shader named '{}'; drawing with Standard", name);
        return Compile(ShaderLibrary::STANDARD, pointLights, perVertex, pass);
    }
    if (const Shader* shader = Compile(name, pointLights, perVertex, pass)) return shader;
    return pass != Pass::Picture ? nullptr : Compile(ShaderLibrary::ERROR_SHADER, 0, false, pass);
}

// ---- Gathering -------------------------------------------------------------

void GlRenderer::PrepareFrame(const RenderFrame& frame, const glm::ivec2& size) {
    _post = frame.post;
    _time = frame.time;
    _grade.Update(frame.post);
    _features = (frame.post.vignetteIntensity > 0.0f ? VIGNETTE : 0) | (frame.post.grainIntensity > 0.0f ? GRAIN : 0);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    _viewProj = frame.camera.Projection(aspect) * frame.camera.View();
    _view = ViewBasis::Of(frame.camera);
    _fins.Begin(_viewProj, size);
    _pixelsPerRadian = static_cast<float>(size.y) * 0.5f / std::tan(glm::radians(frame.camera.fieldOfView) * 0.5f);
    _ambient = ColorSpace::ToLinear3(frame.ambient);
    _fogColor = ColorSpace::ToLinear3(frame.fog.color);
    _fogDensity = frame.fog.enabled ? std::max(frame.fog.density, 0.0f) : 0.0f;

    _lights = {};
    for (const DirectionalLight& light : frame.directionalLights) {
        if (_lights.directionalCount == MAX_DIRECTIONAL) break;
        const int i = _lights.directionalCount++;
        const float length = glm::length(light.direction);
        _lights.toLight[i] = length > 0.0f ? -light.direction / length : Vec3(0, 1, 0);
        _lights.directionalColor[i] = ColorSpace::ToLinear3(light.color) * light.intensity;
    }
    _points.clear();
    for (const PointLight& light : frame.pointLights) {
        if (light.range <= 0.0f || light.intensity <= 0.0f) continue;
        const Vec3 radiance = ColorSpace::ToLinear3(light.color) * light.intensity;
        _points.push_back({light.position, radiance, light.range, glm::dot(radiance, Vec3(0.2126f, 0.7152f, 0.0722f))});
    }
}

// Each object gets the (at most four) torches whose light reaches its
// bounding sphere, the strongest there first.
void GlRenderer::ChooseLights(MeshItem& item, const Vec3& centre, float radius) const {
    float scores[MAX_POINT_PER_OBJECT] = {};
    item.lightCount = 0;
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const FramePointLight& light = _points[i];
        const float gap = std::max(glm::distance(light.position, centre) - radius, 0.0f);
        if (gap >= light.range) continue;
        const float x = gap * gap / (light.range * light.range);
        const float score = light.strength * (1.0f - x * x) / (1.0f + 25.0f * x);
        int slot = item.lightCount;
        if (slot == MAX_POINT_PER_OBJECT) {
            if (score <= scores[slot - 1]) continue;
            --slot;
        } else {
            ++item.lightCount;
        }
        for (; slot > 0 && scores[slot - 1] < score; --slot) {
            scores[slot] = scores[slot - 1];
            item.lights[slot] = item.lights[slot - 1];
        }
        scores[slot] = score;
        item.lights[slot] = static_cast<int>(i);
    }
}

float GlRenderer::FarDepth(const Bounds& box, const Mat4& model) const {
    float far = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
        far = std::max(far, _view.Depth(Vec3(model * Vec4(local, 1.0f))));
    }
    return far;
}

void GlRenderer::GatherMeshes(const RenderFrame& frame) {
    _instanceMatrices.clear();
    _opaque.clear();
    _transparentMeshes.clear();
    for (const MeshDraw& draw : frame.meshes) {
        if (!draw.material) continue;
        const GpuMesh* gpu = _cache.Mesh(draw.mesh);
        if (!gpu) continue;
        MeshItem item;
        item.gpu = gpu;
        item.material = draw.material;
        item.firstInstance = static_cast<int>(_instanceMatrices.size());
        item.triangles = gpu->indexCount / 3;
        // A bounding sphere around every instance, for lights and sorting.
        Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        float radius = 0.0f;
        item.farDepth = std::numeric_limits<float>::lowest();
        const auto add = [&](const Mat4& model) {
            _instanceMatrices.push_back(model);
            item.farDepth = std::max(item.farDepth, FarDepth(gpu->box, model));
            const Vec3 centre(model * Vec4(gpu->centre, 1.0f));
            low = glm::min(low, centre);
            high = glm::max(high, centre);
            const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
            radius = std::max(radius, gpu->radius * scale);
        };
        if (draw.instances.empty()) {
            add(draw.model);
        } else {
            for (const Mat4& instance : draw.instances) add(draw.model * instance);
            item.instanceCount = static_cast<int>(draw.instances.size());
        }
        const Vec3 centre = (low + high) * 0.5f;
        radius += glm::distance(low, high) * 0.5f;
        ChooseLights(item, centre, radius);
        item.shader = ShaderFor(draw.material->Shader(), item.lightCount, draw.material->Lighting() == LightingDetail::PerVertex);
        if (!item.shader) continue;
        if (_glowOn && _shaders.GlowsFor(draw.material->Shader(), draw.material->Properties())) {
            item.glowShader = ShaderFor(draw.material->Shader(), item.lightCount, false, Pass::Glow);
        }
        item.depth = _view.Depth(centre);
        if (draw.material->IsTransparent()) {
            _transparentMeshes.push_back(item);
            continue;
        }
        if (_smoothEdges && item.instanceCount == 1) {
            AddOutline(item, draw, centre, radius);
        }
        _opaque.push_back(item);
    }
    // Near to far, so pixels behind nearer things fail the depth test before
    // they are shaded. By the farthest corner, not the centre: a room's side
    // walls have their centres near the camera but run on behind the back
    // wall, and drawn first they would be shaded there for nothing (as would
    // the floor beyond the back wall). Small things sort the same either way.
    // Not grouped by shader: under software GL the pixels are the cost and a
    // program change is cheap.
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.farDepth < b.farDepth; });
}

// The camera in the mesh's own space: which side of each triangle it is on
// does not change when the mesh is placed.
void GlRenderer::AddOutline(MeshItem& item, const MeshDraw& draw, const Vec3& centre, float radius) {
    const float depth = _view.Depth(centre);
    if (depth <= radius || 2.0f * radius / depth * _pixelsPerRadian < SMOOTH_OUTLINE_PIXELS) return;
    const Mat4& model = _instanceMatrices[static_cast<std::size_t>(item.firstInstance)];
    const Vec3 eye(glm::inverse(model) * Vec4(_view.position, 1.0f));
    _outline.clear();
    item.gpu->edges.AppendOutline(eye, draw.material->Cull(), glm::determinant(glm::mat3(model)) < 0.0f, _outline);
    if (_outline.empty()) return;
    item.outlineShader = ShaderFor(draw.material->Shader(), item.lightCount, false, Pass::Outline);
    if (!item.outlineShader) return;
    item.finFirst = static_cast<int>(_fins.Vertices().size());
    _fins.Add(*draw.mesh, model, _outline);
    item.finCount = static_cast<int>(_fins.Vertices().size()) - item.finFirst;
}

void GlRenderer::GatherQuads(const RenderFrame& frame) {
    _quads.Clear();
    for (const SpriteDraw& sprite : frame.sprites) _quads.AddSprite(sprite, _view);
    for (const ParticleDraw& emitter : frame.particles) _quads.AddParticles(emitter, _view, _softSpot);
    for (const WorldTextDraw& text : frame.texts) _quads.AddText(text, _view);

    _transparent.clear();
    for (std::size_t i = 0; i < _transparentMeshes.size(); ++i) {
        _transparent.push_back({true, static_cast<int>(i), _transparentMeshes[i].depth});
    }
    for (std::size_t i = 0; i < _quads.Runs().size(); ++i) {
        if (_quads.Runs()[i].vertexCount > 0) _transparent.push_back({false, static_cast<int>(i), _quads.Runs()[i].depth});
    }
    // Far to near; equal depths keep their order (a text's glyph runs).
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
}

void GlRenderer::UploadStreams() {
    glBindBuffer(GL_ARRAY_BUFFER, _cache.InstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceMatrices.size() * sizeof(Mat4)), _instanceMatrices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.Vertices().size() * sizeof(WorldVertex)),
                 _quads.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _finVertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_fins.Vertices().size() * sizeof(FinVertex)), _fins.Vertices().data(),
                 GL_STREAM_DRAW);
}

// ---- Drawing ---------------------------------------------------------------

void GlRenderer::UseProgram(const Shader& shader) {
    if (_currentShader != &shader) {
        shader.Use();
        _currentShader = &shader;
        _currentMaterial = nullptr;
    }
    Program& program = *_programByShader.at(&shader);
    if (program.frameSet == _frame) return;
    program.frameSet = _frame;
    shader.Set("u_viewProj", _viewProj);
    shader.Set("u_cameraPos", _view.position);
    shader.Set("u_ambient", _ambient);
    shader.Set("u_fogColor", _fogColor);
    shader.Set("u_fogDensity", _fogDensity);
    glUniform3fv(shader.Location("u_dirToLight"), MAX_DIRECTIONAL, glm::value_ptr(_lights.toLight[0]));
    glUniform3fv(shader.Location("u_dirColor"), MAX_DIRECTIONAL, glm::value_ptr(_lights.directionalColor[0]));
    SetFinish(shader);
}

void GlRenderer::SetFinish(const Shader& shader) {
    glUniformMatrix3fv(shader.Location("u_gradeMatrix"), 1, GL_FALSE, glm::value_ptr(_grade.Matrix()));
    glUniform3fv(shader.Location("u_gradeCurve"), ColorGrade::CURVE_TERMS, glm::value_ptr(_grade.Curve()[0]));
    glUniform3fv(shader.Location("u_gradeSlope"), ColorGrade::CURVE_TERMS, glm::value_ptr(_grade.Slope()[0]));
    shader.Set("u_finishBlack", _grade.Apply(Vec3(0.0f)));
    shader.Set("u_additive", 0.0f);
    shader.Set("u_premultiply", 0.0f);
    const glm::ivec2 size = _target.SceneSize();
    shader.Set("u_pixelScale", Vec2(1.0f) / Vec2(glm::max(size, glm::ivec2(1))));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    shader.Set("u_vignette", Vec4(_post.vignetteCenter, Math::Clamp01(_post.vignetteIntensity) * 3.0f,
                                  _post.vignetteRounded ? aspect : 1.0f));
    shader.Set("u_vignettePower", std::clamp(_post.vignetteSmoothness, 0.01f, 1.0f) * 5.0f);
    shader.Set("u_vignetteColor", ColorSpace::ToLinear3(_post.vignetteColor));
    shader.Set("u_grain", Vec2(Math::Clamp01(_post.grainIntensity), Math::Clamp01(_post.grainResponse)));
    // A new pattern every 1/30 s: grain that crawls rather than flickers.
    glUniform1ui(shader.Location("u_grainSeed"), static_cast<GLuint>(_time * 30.0f) * 2654435761u);
}

void GlRenderer::ApplyLights(const Shader& shader, const MeshItem& item) {
    Vec3 position[MAX_POINT_PER_OBJECT] = {}, radiance[MAX_POINT_PER_OBJECT] = {};
    float invRange2[MAX_POINT_PER_OBJECT] = {};
    for (int i = 0; i < item.lightCount; ++i) {
        const FramePointLight& light = _points[static_cast<std::size_t>(item.lights[i])];
        position[i] = light.position;
        radiance[i] = light.radiance;
        invRange2[i] = 1.0f / (light.range * light.range);
    }
    shader.Set("u_pointCount", item.lightCount);
    glUniform3fv(shader.Location("u_pointPosition"), MAX_POINT_PER_OBJECT, glm::value_ptr(position[0]));
    glUniform3fv(shader.Location("u_pointColor"), MAX_POINT_PER_OBJECT, glm::value_ptr(radiance[0]));
    glUniform1fv(shader.Location("u_pointInvRange2"), MAX_POINT_PER_OBJECT, invRange2);
}

// Every material uniform of the shader gets the material's value or the
// shader's own initial one, so nothing leaks from the previous object.
void GlRenderer::ApplyMaterial(const Shader& shader, const Material& material) {
    if (_currentMaterial == &material) return;
    _currentMaterial = &material;
    int unit = 1;  // unit 0 holds white for samplers nobody set
    float smoothness = 0.3f;  // what a surface has unless it says otherwise
    for (const ShaderUniform& uniform : shader.MaterialUniforms()) {
        const MaterialProperty* property = material.Find(uniform.name);
        if (uniform.type == GL_SAMPLER_2D) {
            const bool bound = property && property->texture && unit < MAX_TEXTURE_UNITS;
            // A picture's average, for shaders that ask (NAME_Mean, NAME_InvMean).
            const Vec4 mean = bound ? _cache.Mean(property->texture, TextureUse::Scene) : Vec4(1.0f);
            if (const GLint at = shader.Location(uniform.name + "_Mean"); at >= 0) glUniform4fv(at, 1, glm::value_ptr(mean));
            if (const GLint at = shader.Location(uniform.name + "_InvMean"); at >= 0) {
                const Vec4 inverse = Vec4(1.0f) / glm::max(mean, Vec4(1.0f / 255.0f));
                glUniform4fv(at, 1, glm::value_ptr(inverse));
            }
            if (!bound) {
                glUniform1i(uniform.location, 0);
                continue;
            }
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, _cache.Texture(property->texture, TextureUse::Scene));
            glUniform1i(uniform.location, unit++);
            continue;
        }
        if (IsPictureAverage(uniform.name)) continue;  // set with its sampler
        Vec4 value = uniform.initial;
        if (property && property->type != MaterialPropertyType::Texture) {
            value = property->type == MaterialPropertyType::Color ? ColorSpace::ToLinear(property->value) : property->value;
        }
        if (uniform.name == "_Smoothness") smoothness = value.x;
        switch (uniform.type) {
            case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(uniform.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
            case GL_INT: glUniform1i(uniform.location, static_cast<GLint>(std::lround(value.x))); break;
            default: break;
        }
    }
    // Surfaces lit per vertex take their highlight's sharpness from the material.
    if (const GLint location = shader.Location("u_vertexShininess"); location >= 0) {
        glUniform1f(location, std::exp2(10.0f * Math::Clamp01(smoothness) + 1.0f));
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::ApplyState(const Material& material) {
    SetBlend(material.Blend());
    SetBlendUniforms(*_currentShader, material.Blend(), false);
    glDepthMask(material.DepthWrite() ? GL_TRUE : GL_FALSE);
    if (material.Cull() == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(material.Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

void GlRenderer::BindItem(const MeshItem& item, const Shader& shader) {
    UseProgram(shader);
    ApplyLights(shader, item);
    ApplyMaterial(shader, *item.material);
}

void GlRenderer::DrawMesh(const MeshItem& item, const Shader& shader) {
    BindItem(item, shader);
    ApplyState(*item.material);
    glBindVertexArray(item.gpu->vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _cache.InstanceBuffer());
    const std::size_t base = static_cast<std::size_t>(item.firstInstance) * sizeof(Mat4);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr, item.instanceCount);
    ++_stats.drawCalls;
    ++_stats.meshDraws;
    _stats.instances += item.instanceCount;
    _stats.triangles += item.triangles * item.instanceCount;
}

void GlRenderer::DrawOpaque() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const MeshItem& item : _opaque) DrawMesh(item, *item.shader);
}

// The outline strips of opaque things, each shaded as its surface (see
// OutlineFins), blended over whatever the picture has behind them.
void GlRenderer::DrawOutlines() {
    if (_fins.Vertices().empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Pushed back a touch: a strip shows over what lies behind its edge, not
    // over the surface the edge belongs to (a slot's rim on its plate).
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 8.0f);
    glBindVertexArray(_finVao.Id());
    // The strips are in the world already: an identity model matrix for every corner.
    for (GLuint column = 0; column < 4; ++column) {
        Vec4 unit(0.0f);
        unit[static_cast<int>(column)] = 1.0f;
        glVertexAttrib4fv(4 + column, glm::value_ptr(unit));
    }
    // Grouped by shader: the strips hide nothing of each other, and under
    // software GL each change of program costs a draw dearly.
    _outlined.clear();
    for (const MeshItem& item : _opaque) {
        if (item.finCount > 0) _outlined.push_back(&item);
    }
    std::stable_sort(_outlined.begin(), _outlined.end(),
                     [](const MeshItem* a, const MeshItem* b) { return std::less<const Shader*>()(a->outlineShader, b->outlineShader); });
    for (const MeshItem* outlined : _outlined) {
        const MeshItem& item = *outlined;
        BindItem(item, *item.outlineShader);
        SetBlendUniforms(*item.outlineShader, BlendMode::Opaque, false);
        glDrawArrays(GL_TRIANGLES, item.finFirst, item.finCount);
        ++_stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

const Shader* GlRenderer::QuadShader(bool glow) {
    const int key = _features * 2 + (glow ? 1 : 0);
    auto found = _quadShaders.find(key);
    if (found == _quadShaders.end()) {
        found = _quadShaders.emplace(key, Shader::Build("WorldQuads", ShaderSources::WithVertexFinish(ShaderSources::WORLD_QUAD_VERTEX),
                                                        ShaderSources::WithFinish(ShaderSources::WORLD_QUAD_FRAGMENT, true),
                                                        FeatureDefines(glow ? Pass::Glow : Pass::Picture))).first;
    }
    return found->second ? &*found->second : nullptr;
}

void GlRenderer::DrawQuadRun(const WorldQuadRun& run, const Shader* shader) {
    if (!shader) return;
    if (_currentShader != shader) {
        shader->Use();
        _currentShader = shader;
        shader->Set("u_viewProj", _viewProj);
        shader->Set("u_cameraPos", _view.position);
        shader->Set("u_fogColor", _fogColor);
        shader->Set("u_fogDensity", _fogDensity);
        shader->Set("u_texture", 0);
        SetFinish(*shader);
        glBindVertexArray(_quadVao.Id());
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
    }
    SetBlend(run.blend, run.alphaOnly);
    shader->Set("u_alphaOnly", run.alphaOnly ? 1.0f : 0.0f);
    SetBlendUniforms(*shader, run.blend, run.alphaOnly);
    glBindTexture(GL_TEXTURE_2D, _cache.Texture(run.image, TextureUse::Scene));
    // Letters lie on their plates: pull them forward so they never fight the surface.
    if (run.alphaOnly) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }
    glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    if (run.alphaOnly) glDisable(GL_POLYGON_OFFSET_FILL);
    ++_stats.drawCalls;
    _stats.quads += run.vertexCount / 6;
}

void GlRenderer::DrawTransparent() {
    for (const TransparentItem& item : _transparent) {
        if (item.isMesh) {
            const MeshItem& mesh = _transparentMeshes[static_cast<std::size_t>(item.index)];
            DrawMesh(mesh, *mesh.shader);
        } else {
            DrawQuadRun(_quads.Runs()[static_cast<std::size_t>(item.index)], _quadShader);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::SetRenderScale(float scale) {
    _renderScale = std::clamp(scale, 0.25f, 1.0f);
    if (_dynamic) {
        _dynamic->Reset(_renderScale);
        _renderScale = _dynamic->Scale();
    }
}

void GlRenderer::SetDynamicResolution(bool on, float budgetSeconds) {
    if (!on) {
        _dynamic.reset();
        return;
    }
    _dynamic.emplace(budgetSeconds, _renderScale);
    _renderScale = _dynamic->Scale();
    _lastFrameStart.reset();
}

// The time since the last frame began is the whole frame (update, drawing,
// swap): what the player waits for.
void GlRenderer::AdjustScale() {
    const auto now = std::chrono::steady_clock::now();
    if (_dynamic && _lastFrameStart) {
        _renderScale = _dynamic->Update(std::chrono::duration<float>(now - *_lastFrameStart).count());
    }
    _lastFrameStart = now;
}

void GlRenderer::Finish() { glFinish(); }

// What may glow is drawn again into the glow's own small target, in the
// same order as before but without depth: see GlowPass.
void GlRenderer::DrawGlow(const PostSettings& post) {
    if (!_glowOn) return;
    const auto glows = [](const WorldQuadRun& run) { return run.blend == BlendMode::Additive || run.peak > 1.0f; };
    const bool any = std::any_of(_opaque.begin(), _opaque.end(), [](const MeshItem& m) { return m.glowShader; }) ||
                     std::any_of(_transparentMeshes.begin(), _transparentMeshes.end(), [](const MeshItem& m) { return m.glowShader; }) ||
                     std::any_of(_quads.Runs().begin(), _quads.Runs().end(), glows);
    if (!any) return;
    if (!_glow) _glow.emplace();
    if (!_glow->Ready()) return;
    _glow->Begin(_target.SceneSize());
    _currentShader = nullptr;
    _currentMaterial = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _cache.White());
    for (const MeshItem& item : _opaque) {
        if (item.glowShader) DrawMesh(item, *item.glowShader);
    }
    const Shader* quads = QuadShader(true);
    for (const TransparentItem& item : _transparent) {
        if (item.isMesh) {
            const MeshItem& mesh = _transparentMeshes[static_cast<std::size_t>(item.index)];
            if (mesh.glowShader) DrawMesh(mesh, *mesh.glowShader);
        } else if (glows(_quads.Runs()[static_cast<std::size_t>(item.index)])) {
            DrawQuadRun(_quads.Runs()[static_cast<std::size_t>(item.index)], quads);
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    _currentShader = nullptr;
    _glow->Finish(_target.Framebuffer(), post.bloomThreshold, GLOW_STRENGTH * post.bloomIntensity, _grade, _stats.drawCalls);
}

void GlRenderer::EndPass(RenderPass pass) {
    if (!_passTiming) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    _stats.passMs[static_cast<int>(pass)] += std::chrono::duration<float, std::milli>(now - _passStart).count();
    _passStart = now;
}

void GlRenderer::Render(const RenderFrame& frame) {
    _stats = {};
    const glm::ivec2 size = _window.DrawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    ++_frame;
    if (_passTiming) {
        glFinish();
        _passStart = std::chrono::steady_clock::now();
    }
    if (_frame % 600 == 0) _cache.Collect();
    AdjustScale();
    _currentShader = nullptr;
    _currentMaterial = nullptr;

    const glm::ivec2 sceneSize = glm::max(glm::ivec2(Vec2(size) * _renderScale + 0.5f), glm::ivec2(1));
    PrepareFrame(frame, sceneSize);
    _glowOn = frame.post.bloomIntensity > 0.0f;
    _quadShader = QuadShader(false);
    GatherMeshes(frame);
    GatherQuads(frame);
    UploadStreams();
    EndPass(RenderPass::Prepare);

    _target.Begin(sceneSize, size, _grade.Apply(ColorSpace::ToLinear3(frame.camera.clearColor)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _cache.White());
    DrawOpaque();
    DrawOutlines();
    EndPass(RenderPass::Opaque);
    DrawTransparent();
    glBindVertexArray(0);
    _currentShader = nullptr;
    EndPass(RenderPass::Transparent);

    DrawGlow(frame.post);
    _target.Present(_stats.drawCalls);
    EndPass(RenderPass::Post);
    if (frame.ui) {
        _stats.uiCommands = static_cast<int>(frame.ui->commands.size());
        // The interface is laid out in drawable pixels (what Screen reports), like the 3D view.
        _stats.drawCalls += _ui.Draw(*frame.ui, size, size, _cache);
    }
    EndPass(RenderPass::Interface);
    _hasFrame = true;
    SavePendingScreenshot();
}

Image GlRenderer::ReadPixels() {
    if (!_hasFrame) {
        Log::Info("Renderer: no frame has been drawn yet, so no screenshot");
        return {};
    }
    const glm::ivec2 size = _window.DrawableSize();
    Image image(size.x, size.y);
    std::vector<std::uint8_t> rows(image.rgba.size());
    // Software drivers draw on their own threads; wait for the frame to be complete.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom of the screen; pictures start at the top.
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * stride), stride,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    image.Touch();
    return image;
}

}  // namespace lex
