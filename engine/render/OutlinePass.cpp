#include "engine/render/OutlinePass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace lex {

namespace {

// Things smaller on screen than this (pixels across their bounding sphere)
// keep their outlines as drawn: under software GL each smoothed outline is
// one more draw with its own state, which costs more than the few short
// stair-steps of a small thing are worth.
constexpr float SMOOTH_OUTLINE_PIXELS = 32.0f;

}  // namespace

std::size_t OutlinePass::LookOf(const Material& material, const SceneLights::Choice& lights) {
    std::size_t h = static_cast<std::size_t>(lights.count);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (int i = 0; i < lights.count; ++i) mix(static_cast<std::size_t>(lights.lights[i]));
    for (const MaterialProperty& p : material.Properties()) {
        mix(std::hash<std::string>()(p.name));
        for (int k = 0; k < 4; ++k) mix(std::hash<float>()(p.value[k]));
        mix(std::hash<const void*>()(p.texture.get()));
    }
    return h;
}

bool OutlinePass::SameLook(const Material& a, const SceneLights::Choice& aLights, const Material& b, const SceneLights::Choice& bLights) {
    if (aLights.count != bLights.count || !std::equal(aLights.lights, aLights.lights + aLights.count, bLights.lights)) return false;
    if (&a == &b) return true;
    const std::vector<MaterialProperty>& pa = a.Properties();
    const std::vector<MaterialProperty>& pb = b.Properties();
    return pa.size() == pb.size() && std::equal(pa.begin(), pa.end(), pb.begin(), [](const MaterialProperty& x, const MaterialProperty& y) {
               return x.name == y.name && x.type == y.type && x.value == y.value && x.texture == y.texture;
           });
}

OutlinePass::OutlinePass() : _vao(GlVertexArray::Create()), _vertices(GlBuffer::Create()) {
    struct Attribute {
        GLuint index;
        GLint size;
        std::size_t offset;
    };
    glBindVertexArray(_vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    for (const Attribute& a : {Attribute{0, 3, offsetof(FinVertex, position)}, Attribute{1, 3, offsetof(FinVertex, normal)},
                               Attribute{2, 2, offsetof(FinVertex, uv)}, Attribute{3, 4, offsetof(FinVertex, color)},
                               Attribute{8, 1, offsetof(FinVertex, coverage)}}) {
        glEnableVertexAttribArray(a.index);
        glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, sizeof(FinVertex), reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

void OutlinePass::Begin(const Mat4& viewProj, const glm::ivec2& pixels, const ViewBasis& view, float fieldOfViewDegrees) {
    _fins.Begin(viewProj, pixels);
    _view = view;
    _pixelsPerRadian = static_cast<float>(pixels.y) * 0.5f / std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    _strips.clear();
}

// The camera in the mesh's own space: which side of each triangle it is on
// does not change when the mesh is placed.
void OutlinePass::Add(int owner, const GpuMesh& gpu, const Mesh& mesh, const Mat4& model, CullMode cull, const Vec3& centre,
                      float radius, std::size_t look, const std::function<const Shader*()>& shader) {
    const float depth = _view.Depth(centre);
    if (depth <= radius || 2.0f * radius / depth * _pixelsPerRadian < SMOOTH_OUTLINE_PIXELS) return;
    const Vec3 eye(glm::inverse(model) * Vec4(_view.position, 1.0f));
    _outline.clear();
    gpu.edges.AppendOutline(eye, cull, glm::determinant(glm::mat3(model)) < 0.0f, _outline);
    if (_outline.empty()) return;
    Strips strips;
    strips.owner = owner;
    strips.look = look;
    strips.shader = shader();
    if (!strips.shader) return;
    strips.first = static_cast<int>(_fins.Vertices().size());
    _fins.Add(mesh, model, _outline);
    strips.count = static_cast<int>(_fins.Vertices().size()) - strips.first;
    if (strips.count > 0) _strips.push_back(strips);
}

void OutlinePass::Upload(const std::function<bool(int a, int b)>& sameLook) {
    // Each owner joins the first group shaded as it is, in the order they came.
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < _strips.size(); ++i) {
        const Strips& s = _strips[i];
        auto same = [&](const std::vector<std::size_t>& group) {
            const Strips& g = _strips[group.front()];
            return g.shader == s.shader && g.look == s.look && sameLook(g.owner, s.owner);
        };
        auto it = std::find_if(groups.begin(), groups.end(), same);
        if (it == groups.end()) groups.push_back({i});
        else it->push_back(i);
    }
    const std::vector<FinVertex>& vertices = _fins.Vertices();
    _grouped.clear();
    std::vector<Strips> merged;
    for (const std::vector<std::size_t>& group : groups) {
        Strips draw = _strips[group.front()];
        draw.first = static_cast<int>(_grouped.size());
        for (std::size_t i : group) {
            const Strips& s = _strips[i];
            _grouped.insert(_grouped.end(), vertices.begin() + s.first, vertices.begin() + s.first + s.count);
        }
        draw.count = static_cast<int>(_grouped.size()) - draw.first;
        merged.push_back(draw);
    }
    _strips.swap(merged);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_grouped.size() * sizeof(FinVertex)), _grouped.data(), GL_STREAM_DRAW);
}

int OutlinePass::Draw(const std::function<void(int owner, const Shader& shader)>& bind,
                      const std::function<bool(int owner)>& which) {
    if (std::none_of(_strips.begin(), _strips.end(), [&](const Strips& s) { return which(s.owner); })) return 0;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Pushed back a touch: a strip shows over what lies behind its edge, not
    // over the surface the edge belongs to (a slot's rim on its plate).
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 8.0f);
    glBindVertexArray(_vao.Id());
    // The strips are in the world already: an identity model matrix for every corner.
    for (GLuint column = 0; column < 4; ++column) {
        Vec4 unit(0.0f);
        unit[static_cast<int>(column)] = 1.0f;
        glVertexAttrib4fv(4 + column, glm::value_ptr(unit));
    }
    // Grouped by shader: the strips hide nothing of each other, and under
    // software GL each change of program costs a draw dearly.
    std::stable_sort(_strips.begin(), _strips.end(),
                     [](const Strips& a, const Strips& b) { return std::less<const Shader*>()(a.shader, b.shader); });
    int draws = 0;
    for (const Strips& strips : _strips) {
        if (!which(strips.owner)) continue;
        bind(strips.owner, *strips.shader);
        glDrawArrays(GL_TRIANGLES, strips.first, strips.count);
        ++draws;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return draws;
}

}  // namespace lex
