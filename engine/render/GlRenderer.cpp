/*
 * Draws one RenderFrame to the window. Render first settles camera, grading and lights, then turns
 * meshes and quads into sorted lists that refer to shared matrix and vertex arrays by index,
 * uploads those arrays once, and draws opaque things, see-through things, glow and interface in
 * that order. Opaque meshes that hold still may come from a kept picture instead, by the role the
 * layer plan gives them. The current shader and material are remembered to skip repeated work, so
 * they are forgotten wherever other code may have changed GL's state.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Digest64.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Window.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace lex {

namespace {

// Unit 0 is kept back, so a material can bind 15 pictures (units 1 to 15); samplers beyond that
// are pointed at unit 0.
constexpr int MAX_TEXTURE_UNITS = 16;
// Grain this strong (a curse's screen effect) is meant to be seen crawling:
// the still layer is drawn again with each new pattern. Fainter grain stays
// as the layer was drawn, crawling only on what moves.
constexpr float CRAWLING_GRAIN = 0.15f;
// How much of the kept brightness comes back as glow, per unit of bloom intensity.
constexpr float GLOW_STRENGTH = 0.6f;
// The length is compared first because the subtraction is unsigned and would wrap for a text
// shorter than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ApplyMaterial sets these along with their sampler, so its general path must recognise and skip
// them, or it would overwrite the average with the uniform's initial value.
bool IsPictureAverage(const std::string& uniform) { return EndsWith(uniform, "_Mean") || EndsWith(uniform, "_InvMean"); }

// See-through surfaces come premultiplied (their own light kept whole, see
// FinishPixel), except coverage such as glyph edges, which blends plainly.
void SetBlend(BlendMode blend, bool coverage = false) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // For a colour of 0.5 at alpha 0.5 over 0.2: additive gives 0.25 + 0.2 = 0.45 and leaves the
    // target's alpha alone; coverage gives 0.25 + 0.1 = 0.35; the last case gives the same 0.35,
    // but expects the shader to send 0.25, already multiplied.
    if (blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else if (coverage) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Must be given the same blend and coverage as SetBlend. Coverage is multiplied by alpha in the
// blend unit, so asking the shader to premultiply as well would apply alpha twice.
void SetBlendUniforms(const Shader& shader, BlendMode blend, bool coverage) {
    shader.Set("u_additive", blend == BlendMode::Additive ? 1.0f : 0.0f);
    shader.Set("u_premultiply", blend == BlendMode::Alpha && !coverage ? 1.0f : 0.0f);
}

}  // namespace

// Needs a current GL context. The vertex array remembers which buffer its attributes read, so
// UploadStreams can replace that buffer's contents every frame without describing the layout
// again.
GlRenderer::GlRenderer(Window& window)
    : _window(window),
      _variants(_shaders),
      _quadVao(GlVertexArray::Create()),
      _quadVertices(GlBuffer::Create()),
      _softSpot(WorldQuadBatch::SoftSpot()) {
    glBindVertexArray(_quadVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _quadVertices.Id());
    const std::size_t offsets[] = {offsetof(WorldVertex, position), offsetof(WorldVertex, uv), offsetof(WorldVertex, color)};
    const GLint sizes[] = {3, 2, 4};
    // The index is at once the shader's attribute location and the place in both tables: 0
    // position, 1 uv, 2 colour.
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<const void*>(offsets[a]));
    }
    glBindVertexArray(0);
}

// Smooth edges are either drawn as outlines at one sample a pixel or come from four samples, not
// both; any other mode gets neither.
void GlRenderer::SetAntiAliasing(AntiAliasing mode) {
    _smoothEdges = mode == AntiAliasing::Edges;
    _target.SetSamples(mode == AntiAliasing::Multisample ? 4 : 1);
}

// ---- Gathering -------------------------------------------------------------

void GlRenderer::PrepareFrame(const RenderFrame& frame, const glm::ivec2& size) {
    _post = frame.post;
    _time = frame.time;
    _sceneSize = size;
    _grade.Update(frame.post);
    _features = (frame.post.vignetteIntensity > 0.0f ? ShaderVariants::VIGNETTE : 0) |
                (frame.post.grainIntensity > 0.0f ? ShaderVariants::GRAIN : 0);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    _viewProj = frame.camera.Projection(aspect) * frame.camera.View();
    _frustum = Frustum(_viewProj);
    _view = ViewBasis::Of(frame.camera);
    _outlines.Begin(_viewProj, size, _view, frame.camera.fieldOfView);
    _ambient = ColorSpace::ToLinear3(frame.ambient);
    _fogColor = ColorSpace::ToLinear3(frame.fog.color);
    // Disabled fog is expressed as density 0, so the shaders need no separate switch.
    _fogDensity = frame.fog.enabled ? std::max(frame.fog.density, 0.0f) : 0.0f;

    _lights.Gather(frame);
    // Follows Gather, because the number of directional lights takes part in choosing the shader
    // variants that GatherMeshes asks for.
    _variants.SetFrame(_lights.DirectionalCount(), _features);
}

// Depth of the box corner farthest along the view. The three bits of the corner number choose the
// sides: corner 5 (binary 101) takes the largest x, the smallest y and the largest z.
float GlRenderer::FarDepth(const Bounds& box, const Mat4& model) const {
    float far = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
        far = std::max(far, _view.Depth(Vec3(model * Vec4(local, 1.0f))));
    }
    return far;
}

// Builds one item for each mesh draw that has a material, a GPU mesh, a place in view and a
// shader. The other draws are skipped, so positions in these lists do not match those in
// frame.meshes.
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
        // An index rather than a pointer, because the vector may move its contents as it grows.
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
            // The longest of the model's three axes scales the radius: a mesh of radius 2 scaled
            // by 1, 3 and 1 counts as radius 6.
            const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
            radius = std::max(radius, gpu->radius * scale);
        };
        // An empty list means a single copy placed by the draw's own matrix; otherwise that matrix
        // is applied on top of each instance's.
        if (draw.instances.empty()) {
            add(draw.model);
        } else {
            for (const Mat4& instance : draw.instances) add(draw.model * instance);
            item.instanceCount = static_cast<int>(draw.instances.size());
        }
        const Vec3 centre = (low + high) * 0.5f;
        // Half the diagonal of the box around all centres is added to the largest single radius.
        // Two copies of radius 1 at x = 0 and x = 10 give a centre of 5 and a radius of 1 + 5 = 6.
        radius += glm::distance(low, high) * 0.5f;
        // The scene's gatherer leaves out what the camera cannot see; frames made by hand may not.
        if (!_frustum.Sees(centre, radius)) {
            // Takes back the matrices just added, so that unseen things are not uploaded.
            _instanceMatrices.resize(static_cast<std::size_t>(item.firstInstance));
            continue;
        }
        // Lights are chosen before the shader, because their count selects the variant.
        item.lights = _lights.Choose(centre, radius);
        item.shader = _variants.For(draw.material->Shader(), item.lights.count, draw.material->Lighting() == LightingDetail::PerVertex);
        if (!item.shader) continue;
        // Depends on _glowOn, which Render must set before gathering. Items left without a glow
        // shader are passed over by DrawGlow.
        if (_glowOn && _shaders.GlowsFor(draw.material->Shader(), draw.material->Properties())) {
            item.glowShader = _variants.For(draw.material->Shader(), item.lights.count, false, ShaderVariants::Pass::Glow);
        }
        item.depth = _view.Depth(centre);
        item.centre = centre;
        item.radius = radius;
        // See-through meshes leave here: they are sorted together with the quads, and are neither
        // kept in the still layer nor given outlines.
        if (draw.material->IsTransparent()) {
            _transparentMeshes.push_back(item);
            continue;
        }
        item.mesh = draw.mesh.get();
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
    // Must follow the sort, since digests and roles are matched to items by position, and precede
    // the outlines, which look at the role.
    PlanLayer(frame);
    if (!_smoothEdges) return;
    for (std::size_t i = 0; i < _opaque.size(); ++i) {
        const MeshItem& item = _opaque[i];
        // A thing already in the layer is not drawn this frame, so it needs no outline. An
        // instance list of length one still qualifies, as its single matrix sits at firstInstance.
        if (item.instanceCount != 1 || item.role == StaticLayer::Role::InLayer) continue;
        // The item's position is handed over as its owner number and used to look it up again
        // while uploading and drawing, so _opaque must not be reordered or shortened after this.
        _outlines.Add(static_cast<int>(i), *item.gpu, *item.mesh, _instanceMatrices[static_cast<std::size_t>(item.firstInstance)],
                      item.material->Cull(), item.centre, item.radius, OutlinePass::LookOf(*item.material, item.lights), [&] {
                          return _variants.For(item.material->Shader(), item.lights.count, false, ShaderVariants::Pass::Outline);
                      });
    }
}

// ---- The still layer -------------------------------------------------------

std::uint64_t GlRenderer::FrameDigest(const RenderFrame& frame) const {
    // Covers what can change the look of all still things at once. A new setting that affects
    // their pixels has to be added here, or the kept picture would go on showing the old value.
    // Members go in one by one because the digest reads raw bytes, and padding inside a whole
    // struct could differ between equal values.
    Digest64 d;
    d.Add(&_sceneSize, sizeof(_sceneSize)).Add(&_viewProj, sizeof(Mat4)).Add(&_view.position, sizeof(Vec3));
    d.Add(&_ambient, sizeof(Vec3)).Add(&_fogColor, sizeof(Vec3)).Add(_fogDensity).Add(_lights.Digest(nullptr));
    d.Add(&_grade.Matrix(), sizeof(glm::mat3)).Add(_grade.Curve().data(), sizeof(Vec3) * ColorGrade::CURVE_TERMS);
    d.Add(_grade.Slope().data(), sizeof(Vec3) * ColorGrade::CURVE_TERMS);
    const PostSettings& p = frame.post;
    d.Add(p.vignetteIntensity).Add(p.vignetteSmoothness).Add(&p.vignetteCenter, sizeof(Vec2)).Add(p.vignetteRounded);
    d.Add(&p.vignetteColor, sizeof(Color)).Add(p.grainIntensity).Add(p.grainResponse);
    // Time counts only for strong grain, in the same thirtieths of a second as the grain seed: at
    // 2.0 s this adds 60, and the digest holds until the count reaches 61.
    if (p.grainIntensity >= CRAWLING_GRAIN) d.Add(static_cast<std::uint32_t>(_time * 30.0f));
    return d.Add(&frame.camera.clearColor, sizeof(Color)).Add(_smoothEdges).Add(_features).Value();
}

// Gives every opaque item a digest of its mesh, material, shader, placements and lights, in list
// order, and lets the layer decide from those and the frame's digest which items it keeps.
void GlRenderer::PlanLayer(const RenderFrame& frame) {
    _digests.clear();
    for (const MeshItem& item : _opaque) {
        const std::span<const Mat4> placements(_instanceMatrices.data() + item.firstInstance,
                                               static_cast<std::size_t>(item.instanceCount));
        _digests.push_back(
            StaticLayer::ThingDigest(*item.mesh, *item.material, item.shader, placements, _lights.Digest(&item.lights)));
    }
    // Multisampled pictures are not kept: their copy would cost what it saves.
    if (_target.Samples() > 1) {
        // Leaves before any roles are handed out, so the items keep the one they were created
        // with.
        _layer.Drop();
        _layerUse = StaticLayer::Use::Off;
        return;
    }
    _layerUse = _layer.Plan(FrameDigest(frame), _digests, _roles);
    for (std::size_t i = 0; i < _opaque.size(); ++i) _opaque[i].role = _roles[i];
    _stats.stillLayer = static_cast<int>(_layerUse);
}

// Marks where things drawn this frame over the layer may land, so the copy can bring over depth
// for those places alone. It needs the quads already gathered and the roles decided.
void GlRenderer::GatherDepthBoxes() {
    _depthBoxes.Begin(_viewProj, _sceneSize);
    for (const MeshItem& item : _opaque) {
        if (item.role == StaticLayer::Role::Drawn) _depthBoxes.AddSphere(item.centre, item.radius);
    }
    for (const MeshItem& item : _transparentMeshes) _depthBoxes.AddSphere(item.centre, item.radius);
    // Quad by quad: a run of sparks or motes may be strewn across the view.
    const std::vector<WorldVertex>& vertices = _quads.Vertices();
    for (const WorldQuadRun& run : _quads.Runs()) {
        // Six vertices make a quad: a run of 12 starting at vertex 12 is read at 12 and 18. An
        // incomplete quad at the end would be left out.
        for (int quad = run.firstVertex; quad + 6 <= run.firstVertex + run.vertexCount; quad += 6) {
            Vec3 corners[6];
            for (int i = 0; i < 6; ++i) corners[i] = vertices[static_cast<std::size_t>(quad + i)].position;
            _depthBoxes.AddPoints(corners);
        }
    }
}

// Runs after GatherMeshes, whose see-through meshes are merged here with the quad runs into one
// list, because blending comes out right only if both kinds are drawn in a common order.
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

// Sends all matrices and vertices in one go, before the first draw of the frame, including those
// into the still layer. Respecifying a whole buffer lets the driver hand out fresh storage rather
// than wait for draws still reading the old one.
void GlRenderer::UploadStreams() {
    glBindBuffer(GL_ARRAY_BUFFER, _cache.InstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceMatrices.size() * sizeof(Mat4)), _instanceMatrices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.Vertices().size() * sizeof(WorldVertex)),
                 _quads.Vertices().data(), GL_STREAM_DRAW);
    _outlines.Upload([this](int a, int b) {
        const MeshItem& x = _opaque[static_cast<std::size_t>(a)];
        const MeshItem& y = _opaque[static_cast<std::size_t>(b)];
        // Roles must match too, because layer things and the frame's own things are drawn at
        // different times into different targets.
        return x.role == y.role && OutlinePass::SameLook(*x.material, x.lights, *y.material, y.lights);
    });
}

// ---- Drawing ---------------------------------------------------------------

void GlRenderer::UseProgram(const Shader& shader) {
    if (_currentShader != &shader) {
        shader.Use();
        _currentShader = &shader;
        // The remembered material was loaded into the previous program, which says nothing about
        // this one's uniforms.
        _currentMaterial = nullptr;
    }
    if (!_variants.FirstUseIn(shader, _frame)) return;
    shader.Set("u_viewProj", _viewProj);
    shader.Set("u_cameraPos", _view.position);
    shader.Set("u_ambient", _ambient);
    shader.Set("u_fogColor", _fogColor);
    shader.Set("u_fogDensity", _fogDensity);
    _lights.ApplyDirectional(shader);
    SetFinish(shader);
}

void GlRenderer::SetFinish(const Shader& shader) {
    shader.Set("u_gradeMatrix", _grade.Matrix());
    shader.SetFloats(shader.Location("u_gradeCurve"), GL_FLOAT_VEC3, glm::value_ptr(_grade.Curve()[0]), ColorGrade::CURVE_TERMS);
    shader.SetFloats(shader.Location("u_gradeSlope"), GL_FLOAT_VEC3, glm::value_ptr(_grade.Slope()[0]), ColorGrade::CURVE_TERMS);
    shader.Set("u_finishBlack", _grade.Apply(Vec3(0.0f)));
    // Neutral starting values; ApplyState, DrawOpaque's outlines and DrawQuadRun set the real ones
    // afterwards, draw by draw.
    shader.Set("u_additive", 0.0f);
    shader.Set("u_premultiply", 0.0f);
    const glm::ivec2 size = _sceneSize;
    shader.Set("u_pixelScale", Vec2(1.0f) / Vec2(glm::max(size, glm::ivec2(1))));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    // Intensity 0.4 is sent as 1.2. A rounded vignette also gets the aspect ratio, about 1.78 for
    // 1280x720, where a plain one gets 1.
    shader.Set("u_vignette", Vec4(_post.vignetteCenter, Math::Clamp01(_post.vignetteIntensity) * 3.0f,
                                  _post.vignetteRounded ? aspect : 1.0f));
    // The lower limit keeps the power above zero: smoothness 0 gives 0.05, 0.2 gives 1 and 1 gives
    // 5.
    shader.Set("u_vignettePower", std::clamp(_post.vignetteSmoothness, 0.01f, 1.0f) * 5.0f);
    shader.Set("u_vignetteColor", ColorSpace::ToLinear3(_post.vignetteColor));
    shader.Set("u_grain", Vec2(Math::Clamp01(_post.grainIntensity), Math::Clamp01(_post.grainResponse)));
    // A new pattern every 1/30 s: grain that crawls rather than flickers.
    shader.SetUint(shader.Location("u_grainSeed"), static_cast<GLuint>(_time * 30.0f) * 2654435761u);
}

// Every material uniform of the shader gets the material's value or the
// shader's own initial one, so nothing leaks from the previous object.
void GlRenderer::ApplyMaterial(const Shader& shader, const Material& material) {
    // Valid only because UseProgram forgets the material whenever the shader changes.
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
            // Sent even when no picture is bound, as white, so an average from the last material
            // cannot linger.
            shader.Set(uniform.name + "_Mean", mean);
            // The floor of 1/255 avoids dividing by zero: a channel averaging 0.5 gives 2, and a
            // black one gives 255.
            shader.Set(uniform.name + "_InvMean", Vec4(1.0f) / glm::max(mean, Vec4(1.0f / 255.0f)));
            if (!bound) {
                shader.SetInt(uniform.location, 0);
                continue;
            }
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, _cache.Texture(property->texture, TextureUse::Scene));
            shader.SetInt(uniform.location, unit++);
            continue;
        }
        if (IsPictureAverage(uniform.name)) continue;  // set with its sampler
        Vec4 value = uniform.initial;
        // A texture property under the name of a plain uniform is ignored in favour of the initial
        // value. Only colours are converted to linear light; other vectors and numbers pass
        // unchanged.
        if (property && property->type != MaterialPropertyType::Texture) {
            value = property->type == MaterialPropertyType::Color ? ColorSpace::ToLinear(property->value) : property->value;
        }
        // Remembered for the highlight's sharpness after the loop: the default 0.3 gives 2^(3 + 1)
        // = 16, and the range 0 to 1 gives 2 to 2048.
        if (uniform.name == "_Smoothness") smoothness = value.x;
        switch (uniform.type) {
            case GL_FLOAT:
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: shader.SetFloats(uniform.location, uniform.type, glm::value_ptr(value), 1); break;
            // Rounded rather than cut off, so a stored 1.9999 still arrives as 2.
            case GL_INT: shader.SetInt(uniform.location, static_cast<GLint>(std::lround(value.x))); break;
            default: break;
        }
    }
    // Surfaces lit per vertex take their highlight's sharpness from the material.
    shader.Set("u_vertexShininess", std::exp2(10.0f * Math::Clamp01(smoothness) + 1.0f));
    // DrawQuadRun binds its picture without choosing a unit, so unit 0 must be the active one
    // again.
    glActiveTexture(GL_TEXTURE0);
}

// Writes blend uniforms to the current shader, so BindItem has to come first.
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

// The program comes first, because changing it clears the remembered material. Point lights are
// sent for every item, since two things with the same material can be lit by different ones.
void GlRenderer::BindItem(const MeshItem& item, const Shader& shader) {
    UseProgram(shader);
    _lights.ApplyPoints(shader, item.lights);
    ApplyMaterial(shader, *item.material);
}

void GlRenderer::DrawMesh(const MeshItem& item, const Shader& shader) {
    BindItem(item, shader);
    ApplyState(*item.material);
    glBindVertexArray(item.gpu->vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _cache.InstanceBuffer());
    // Points the matrix attributes at this item's first instance. With firstInstance 3 the base is
    // 3 * 64 = 192 bytes, and the four columns, attributes 4 to 7, start at 192, 208, 224 and 240.
    // The mesh's vertex array and the instance buffer must both be bound already, as each call
    // records the buffer bound at that moment in the bound vertex array.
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

// Draws only the items with the given role: once for what goes into a rebuilt layer, and once for
// what goes straight into the frame. Their outlines follow when the meshes are done.
void GlRenderer::DrawOpaque(StaticLayer::Role role) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const MeshItem& item : _opaque) {
        if (item.role == role) DrawMesh(item, *item.shader);
    }
    _stats.drawCalls += _outlines.Draw(
        [&](int owner, const Shader& shader) {
            BindItem(_opaque[static_cast<std::size_t>(owner)], shader);
            // Outlines do not pass through ApplyState, so the shader's blend flags are set here.
            SetBlendUniforms(shader, BlendMode::Opaque, false);
        },
        [&](int owner) { return _opaque[static_cast<std::size_t>(owner)].role == role; });
}

void GlRenderer::DrawQuadRun(const WorldQuadRun& run, const Shader* shader) {
    if (!shader) return;
    // A mesh drawn in between changes _currentShader, so the next run comes back through here and
    // restores the vertex array, culling and depth mask that the mesh replaced.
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
    // Switched off at once, or the things drawn after this run would be pulled forward as well.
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
    // Quads leave depth writes off. Left that way, a later depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::SetRenderScale(float scale) {
    _renderScale = std::clamp(scale, 0.25f, 1.0f);
    if (_dynamic) {
        _dynamic->Reset(_renderScale);
        // Dynamic resolution has its own limits and steps, so its answer replaces the request:
        // 0.72 becomes 0.7, and 0.3 is raised to 0.5.
        _renderScale = _dynamic->Scale();
    }
}

// Switching off leaves the scale where it last stood; call SetRenderScale to return to a chosen
// one.
void GlRenderer::SetDynamicResolution(bool on, float budgetSeconds) {
    if (!on) {
        _dynamic.reset();
        return;
    }
    _dynamic.emplace(budgetSeconds, _renderScale);
    _renderScale = _dynamic->Scale();
    // Forgets the earlier start time, so the first measured frame is a whole one that began with
    // the feature on.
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
    // Runs after the see-through things and before Present, while the scene's own target can still
    // receive the glow. Its meshes go through DrawMesh again, so a glowing mesh counts twice in
    // the statistics.
    if (!_glowOn) return;
    // A quad run counts when it adds light or its peak is above 1.
    const auto glows = [](const WorldQuadRun& run) { return run.blend == BlendMode::Additive || run.peak > 1.0f; };
    const bool any = std::any_of(_opaque.begin(), _opaque.end(), [](const MeshItem& m) { return m.glowShader; }) ||
                     std::any_of(_transparentMeshes.begin(), _transparentMeshes.end(), [](const MeshItem& m) { return m.glowShader; }) ||
                     std::any_of(_quads.Runs().begin(), _quads.Runs().end(), glows);
    // With nothing to glow, the extra target and its passes cost nothing; the pass itself is
    // created at the first frame that needs it.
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
    const Shader* quads = _variants.Quads(true);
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
    // Finish works outside UseProgram, so no shader may be taken as current after it.
    _currentShader = nullptr;
    _glow->Finish(_target.Framebuffer(), post.bloomThreshold, GLOW_STRENGTH * post.bloomIntensity, _grade, _stats.drawCalls);
}

void GlRenderer::EndPass(RenderPass pass) {
    if (!_passTiming) return;
    // GL queues its commands, so without waiting the time would land on whichever later pass
    // happened to block. This slows the frame, which is why it runs only while timing is on. Each
    // pass is charged from the previous EndPass to this one, so the calls must follow the drawing
    // order.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    _stats.passMs[static_cast<int>(pass)] += std::chrono::duration<float, std::milli>(now - _passStart).count();
    _passStart = now;
}

void GlRenderer::Render(const RenderFrame& frame) {
    // Cleared before the size check, so a minimised window reports zeros instead of the last
    // frame's counts.
    _stats = {};
    const glm::ivec2 size = _window.DrawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    // UseProgram compares against this number, so it must advance before any drawing, or the
    // programs would keep last frame's camera and lights.
    ++_frame;
    if (_passTiming) {
        glFinish();
        _passStart = std::chrono::steady_clock::now();
    }
    // Done before gathering, because the items built there hold pointers to meshes obtained from
    // the cache.
    if (_frame % 600 == 0) _cache.Collect();
    AdjustScale();
    _currentShader = nullptr;
    _currentMaterial = nullptr;

    // Adding 0.5 rounds to the nearest pixel: 1366 * 0.75 = 1024.5 becomes 1025. At least one
    // pixel is kept each way, so the aspect ratio can be divided out.
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(Vec2(size) * _renderScale + 0.5f), glm::ivec2(1));
    PrepareFrame(frame, sceneSize);
    _glowOn = frame.post.bloomIntensity > 0.0f;
    _quadShader = _variants.Quads(false);
    GatherMeshes(frame);
    GatherQuads(frame);
    UploadStreams();
    EndPass(RenderPass::Prepare);

    // glClear goes past the shaders, so the background is graded here to match the pixels they
    // write.
    const Vec3 clearColor = _grade.Apply(ColorSpace::ToLinear3(frame.camera.clearColor));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _cache.White());
    // The layer is redrawn before the frame's own target is bound, since both use the same drawing
    // code on whatever target is current.
    if (_layerUse == StaticLayer::Use::Rebuild) {
        _layer.BeginDrawing(sceneSize, clearColor);
        if (_layer.Usable()) DrawOpaque(StaticLayer::Role::ToLayer);
    }
    const bool fromLayer = _layerUse != StaticLayer::Use::Off;
    // The clear is skipped when the layer's copy is going to supply the background.
    _target.Begin(sceneSize, size, clearColor, !fromLayer);
    if (fromLayer) GatherDepthBoxes();
    if (fromLayer && !_layer.CopyInto(_target.Framebuffer(), _depthBoxes.Boxes())) {
        // Only the first copy can fail, before anything is kept in the layer.
        _target.Begin(sceneSize, size, clearColor);
        // Otherwise the things meant for the layer would be missing from this frame.
        for (MeshItem& item : _opaque) item.role = StaticLayer::Role::Drawn;
    }
    if (fromLayer) {
        _stats.drawCalls += 1 + static_cast<int>(_depthBoxes.Boxes().size());
        long long area = 0;
        for (const PixelBox& b : _depthBoxes.Boxes()) area += b.Area();
        _stats.layerDepthShare = static_cast<float>(static_cast<double>(area) / (static_cast<double>(sceneSize.x) * sceneSize.y));
    }
    EndPass(RenderPass::Layer);
    DrawOpaque(StaticLayer::Role::Drawn);
    EndPass(RenderPass::Opaque);
    DrawTransparent();
    glBindVertexArray(0);
    _currentShader = nullptr;
    EndPass(RenderPass::Transparent);

    DrawGlow(frame.post);
    // The interface comes after this, so it is neither scaled nor touched by the glow.
    _target.Present(_stats.drawCalls);
    EndPass(RenderPass::Post);
    if (frame.ui) {
        _stats.uiCommands = static_cast<int>(frame.ui->commands.size());
        // The interface is laid out in drawable pixels (what Screen reports), like the 3D view.
        _stats.drawCalls += _ui.Draw(*frame.ui, size, size, _cache);
    }
    EndPass(RenderPass::Interface);
    // Set before the screenshot, because ReadPixels returns an empty image until it is true.
    _hasFrame = true;
    SavePendingScreenshot();
}

// Returns what is in the window's back buffer, interface included, at full window size whatever
// the render scale.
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
        // Row y comes from row height - 1 - y: in a picture 720 high, row 0 is read from row 719.
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * stride), stride,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    image.Touch();
    return image;
}

}  // namespace lex
