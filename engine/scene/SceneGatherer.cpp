/*
 * Turns a scene into the draw lists of one frame. Gather resets the frame, copies camera and look,
 * builds the view frustum, and has Track bring the per-kind component lists up to date. Meshes
 * must be gathered first: that pass leaves behind the occluders that hide sprites, texts and
 * effects, and the widest drawn radius that decides which lights matter. The lists hold Refs, so
 * each pass notices destroyed components and drops them when its loop is done.
 */
#include "engine/scene/SceneGatherer.h"

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"

#include <algorithm>
#include <limits>

namespace lex {

namespace {

// Walls enough to hide what lies behind a turn or two.
constexpr std::size_t MAX_OCCLUDERS = 24;

// The first three columns are the model's axes, and their lengths its scales. Taking the largest
// keeps a scaled sphere big enough when scales differ: at (1, 3, 2) a radius of 2 becomes 6.
float LargestScale(const Mat4& model) {
    return std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

// Tells whether the component was of kind T, so the chain of || in Track stops at the first match
// and a component lands in one list at most.
template <class T>
bool Take(Component* c, std::vector<Ref<T>>& list) {
    T* t = dynamic_cast<T*>(c);
    if (t) list.emplace_back(*t);
    return t != nullptr;
}

// Whether the list's entry is one to draw this frame; drops the destroyed.
template <class T>
T* Usable(const Ref<T>& entry, bool& anyGone) {
    T* t = entry.Get();
    if (!t) {
        anyGone = true;
        return nullptr;
    }
    // A disabled component is passed over but stays listed: Track looks only at new serials and
    // would not bring it back once enabled.
    return !t->IsDestroyRequested() && t->IsActiveAndEnabled() ? t : nullptr;
}

template <class T>
void DropGone(std::vector<Ref<T>>& list, bool anyGone) {
    // Called after the loops, because erasing inside one would invalidate its iterators.
    if (anyGone) std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
}

}  // namespace

void SceneGatherer::Track(Scene& scene) {
    if (_scene != &scene) {
        _scene = &scene;
        // Starting from 0 again makes the components already in the new scene count as newcomers.
        _lastSerial = 0;
        _meshes.clear();
        _lights.clear();
        _sprites.clear();
        _texts.clear();
        _effects.clear();
    }
    if (scene.LastSerial() == _lastSerial) return;
    // The newcomers are at the end, in the order they came.
    const std::vector<Component*>& all = scene.AllComponents();
    // Walks back over empty slots and newer serials. With 3, 5, empty, 8, 9 and a last serial of 5
    // it stops at index 2, and the loop below skips the empty slot and takes 8 and 9.
    std::size_t first = all.size();
    while (first > 0 && (!all[first - 1] || all[first - 1]->Serial() > _lastSerial)) --first;
    for (std::size_t i = first; i < all.size(); ++i) {
        Component* c = all[i];
        if (!c) continue;
        Take(c, _meshes) || Take(c, _lights) || Take(c, _sprites) || Take(c, _texts) || Take(c, _effects);
    }
    _lastSerial = scene.LastSerial();
}

void SceneGatherer::Gather(Scene& scene, RenderFrame& frame, float aspect) {
    const UiDrawList* ui = frame.ui;
    frame = RenderFrame{};
    frame.ui = ui;
    frame.time = Time::UnscaledNow();

    // Without a camera the frame keeps its default one, and the frustum is built from that.
    if (Camera* camera = scene.FindObjectOfType<Camera>()) {
        frame.camera.position = camera->transform().Position();
        frame.camera.rotation = camera->transform().Rotation();
        frame.camera.fieldOfView = camera->fieldOfView;
        frame.camera.nearPlane = camera->nearClip;
        frame.camera.farPlane = camera->farClip;
        frame.camera.clearColor = camera->backgroundColor;
    }
    if (RenderSettings* look = scene.FindObjectOfType<RenderSettings>()) {
        frame.ambient = look->ambient;
        frame.fog = look->fog;
        frame.post = look->post;
    }
    if (aspect <= 0.0f) aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 1.0f;
    const Frustum view = Frustum::Of(frame.camera, aspect);
    Track(scene);
    GatherMeshes(view, frame);
    GatherLights(view, frame);
    GatherQuads(view, frame);
}

void SceneGatherer::GatherMeshes(const Frustum& view, RenderFrame& frame) {
    _widestDrawn = 0.0f;
    _candidates.clear();
    _occluders.clear();
    bool anyGone = false;
    for (const Ref<MeshRenderer>& entry : _meshes) {
        MeshRenderer* renderer = Usable(entry, anyGone);
        if (!renderer || !renderer->visible || !renderer->mesh) continue;
        MeshRenderer::WorldSphere& sphere = renderer->_sphere;
        const Mesh& mesh = *renderer->mesh;
        const Transform& placed = renderer->transform();
        if (sphere.meshId != mesh.id || sphere.meshVersion != mesh.version || sphere.radius < 0.0f) {
            sphere.box = mesh.ComputeBounds();
            sphere.meshId = mesh.id;
            sphere.meshVersion = mesh.version;
            sphere.localCentre = sphere.box.Center();
            sphere.localRadius = 0.0f;
            // The farthest vertex gives a tighter sphere than the box's corners would: for a ball
            // of radius 1 it is 1, not 1.73.
            for (const Vec3& p : mesh.positions) {
                sphere.localRadius = std::max(sphere.localRadius, glm::distance(p, sphere.localCentre));
            }
            // Marks the world sphere as stale, so it is worked out again even if the transform has
            // not moved.
            sphere.radius = -1.0f;
        }
        const Mat4& model = placed.LocalToWorld();
        Vec3 centre;
        float radius;
        if (!renderer->instances.empty()) {
            // Round every instance, as the renderer lights them; they may move any frame.
            Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            radius = 0.0f;
            for (const Mat4& instance : renderer->instances) {
                const Mat4 world = model * instance;
                const Vec3 at(world * Vec4(sphere.localCentre, 1.0f));
                low = glm::min(low, at);
                high = glm::max(high, at);
                radius = std::max(radius, sphere.localRadius * LargestScale(world));
            }
            // The sphere spans the box of instance centres, widened by the largest instance: two
            // of radius 1 set 10 apart give a radius of 1 + 5 = 6 round their midpoint.
            centre = (low + high) * 0.5f;
            radius += glm::distance(low, high) * 0.5f;
        } else {
            if (sphere.radius < 0.0f || sphere.transformVersion != placed.Version()) {
                sphere.centre = Vec3(model * Vec4(sphere.localCentre, 1.0f));
                sphere.radius = sphere.localRadius * LargestScale(model);
                sphere.transformVersion = placed.Version();
            }
            centre = sphere.centre;
            radius = sphere.radius;
        }
        if (!view.Sees(centre, radius)) {
            renderer->SetSeen(false);
            continue;
        }
        _candidates.push_back({renderer, centre, radius});
        // Only a single solid mesh may hide others. The box covers one placement, not a set of
        // instances; a transparent surface shows what is behind it; and with front faces culled,
        // the view passes through the near side.
        if (renderer->occluder && renderer->instances.empty() && !renderer->material.IsTransparent() &&
            renderer->material.Cull() != CullMode::Front) {
            if (auto occluder = Occluder::Of(sphere.box, model, frame.camera.position, frame.camera.nearPlane)) {
                _occluders.push_back(*occluder);
            }
        }
    }
    DropGone(_meshes, anyGone);
    // The few that may cover most of the view do nearly all the hiding.
    if (_occluders.size() > MAX_OCCLUDERS) {
        // Moves the 24 heaviest to the front, in no particular order, without the cost of a full
        // sort. Dropping the rest cannot hide anything wrongly; at worst a few more things are
        // drawn.
        std::nth_element(_occluders.begin(), _occluders.begin() + MAX_OCCLUDERS, _occluders.end(),
                         [](const Occluder& a, const Occluder& b) { return a.Weight() > b.Weight(); });
        _occluders.resize(MAX_OCCLUDERS);
    }
    // Hiding is judged in a second pass because a wall late in the list may cover a mesh that came
    // before it.
    for (const Candidate& candidate : _candidates) {
        MeshRenderer* renderer = candidate.renderer;
        renderer->SetSeen(!Hidden(candidate.centre, candidate.radius));
        if (!renderer->SeenLastFrame()) continue;
        _widestDrawn = std::max(_widestDrawn, candidate.radius);
        MeshDraw draw;
        draw.mesh = renderer->mesh;
        // Lent by pointer, so the renderer has to outlive the drawing of this frame.
        draw.material = &renderer->material;
        draw.model = renderer->transform().LocalToWorld();
        draw.instances = renderer->instances;
        frame.meshes.push_back(draw);
    }
}

bool SceneGatherer::Hidden(const Vec3& centre, float radius) const {
    // One occluder has to hide the whole sphere by itself; two walls that each cover half do not
    // add up.
    return std::any_of(_occluders.begin(), _occluders.end(),
                       [&](const Occluder& occluder) { return occluder.Hides(centre, radius); });
}

// A torch lights a drawn thing when its range reaches the thing's sphere,
// and every drawn sphere reaches into the view: so a light whose range,
// widened by the widest drawn thing's diameter, stays clear of the view
// lights nothing that shows. Leaving it out changes no thing's choice of
// torches.
void SceneGatherer::GatherLights(const Frustum& view, RenderFrame& frame) {
    bool anyGone = false;
    for (const Ref<Light>& entry : _lights) {
        Light* light = Usable(entry, anyGone);
        if (!light) continue;
        if (light->type == Light::Type::Directional) {
            // A directional light has no place that could be out of view, so it is added without a
            // test.
            frame.directionalLights.push_back({light->transform().Forward(), light->color, light->intensity});
            continue;
        }
        const Vec3 position = light->transform().Position();
        // With range 5 and a widest drawn radius of 3 the sphere tested is 5 + 2 * 3 = 11.
        // Occluders are not asked, since a light behind a wall may still reach things that show.
        light->SetSeen(view.Sees(position, std::max(light->range, 0.0f) + 2.0f * _widestDrawn));
        if (light->SeenLastFrame()) frame.pointLights.push_back({position, light->color, light->intensity, light->range, light->steadyIntensity});
    }
    DropGone(_lights, anyGone);
}

void SceneGatherer::GatherQuads(const Frustum& view, RenderFrame& frame) {
    bool anyGone = false;
    for (const Ref<SpriteRenderer>& entry : _sprites) {
        SpriteRenderer* sprite = Usable(entry, anyGone);
        if (!sprite || !sprite->visible) continue;
        // The full diagonal is used, not half, since the pivot may sit at a corner: a 3 by 4
        // sprite at scale 2 reaches 10.
        const Mat4& model = sprite->transform().LocalToWorld();
        // The quad lies within its size of its pivot, however it turns.
        const float reach = glm::length(sprite->size) * LargestScale(model);
        sprite->SetSeen(view.Sees(Vec3(model[3]), reach) && !Hidden(Vec3(model[3]), reach));
        if (!sprite->SeenLastFrame()) continue;
        SpriteDraw draw;
        draw.image = sprite->sprite;
        draw.color = sprite->color;
        draw.model = model;
        draw.size = sprite->size;
        draw.pivot = sprite->pivot;
        draw.uvRect = sprite->uvRect;
        draw.billboard = sprite->billboard;
        draw.blend = sprite->blend;
        frame.sprites.push_back(draw);
    }
    DropGone(_sprites, anyGone);
    anyGone = false;
    for (const Ref<WorldText>& entry : _texts) {
        WorldText* text = Usable(entry, anyGone);
        if (!text || !text->visible) continue;
        const Mat4& model = text->transform().LocalToWorld();
        // Letters may run past their rectangle; twice its size holds them.
        const float reach = glm::length(text->Size()) * LargestScale(model);
        // Tested first, so Glyphs() is asked only of texts that may show.
        if (!view.Sees(Vec3(model[3]), reach) || Hidden(Vec3(model[3]), reach)) continue;
        const UiDrawList& glyphs = text->Glyphs();
        if (glyphs.commands.empty()) continue;
        frame.texts.push_back({&glyphs, model});
    }
    DropGone(_texts, anyGone);
    anyGone = false;
    for (const Ref<ParticleEffect>& entry : _effects) {
        ParticleEffect* effect = Usable(entry, anyGone);
        if (!effect) continue;
        // ParticleEffect::Update goes by this flag when deciding whether to rest. It is set before
        // the check for an empty list, so an effect in view that has no particles yet keeps
        // running and can emit its first ones.
        effect->SetSeen(effect->MaySee(view, _occluders));
        if (!effect->SeenLastFrame()) continue;
        const auto& particles = effect->DrawList();
        if (particles.empty()) continue;
        ParticleDraw draw;
        draw.particles = particles;
        draw.image = effect->settings.image;
        draw.blend = effect->settings.blend;
        frame.particles.push_back(draw);
    }
    DropGone(_effects, anyGone);
}

}  // namespace lex
