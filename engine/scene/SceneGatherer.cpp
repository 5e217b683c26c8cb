#include "engine/scene/SceneGatherer.h"

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"

namespace lex {

void SceneGatherer::Gather(Scene& scene, RenderFrame& frame) {
    const UiDrawList* ui = frame.ui;
    frame = RenderFrame{};
    frame.ui = ui;
    frame.time = Time::UnscaledNow();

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

    for (Component* c : scene.AllComponents()) {
        if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            if (!mesh->visible || !mesh->mesh) continue;
            MeshDraw draw;
            draw.mesh = mesh->mesh;
            draw.material = &mesh->material;
            draw.model = mesh->transform().LocalToWorld();
            draw.instances = mesh->instances;
            frame.meshes.push_back(draw);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            if (light->type == Light::Type::Directional) {
                frame.directionalLights.push_back({light->transform().Forward(), light->color, light->intensity});
            } else {
                frame.pointLights.push_back({light->transform().Position(), light->color, light->intensity, light->range});
            }
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
            if (!sprite->visible) continue;
            SpriteDraw draw;
            draw.image = sprite->sprite;
            draw.color = sprite->color;
            draw.model = sprite->transform().LocalToWorld();
            draw.size = sprite->size;
            draw.pivot = sprite->pivot;
            draw.uvRect = sprite->uvRect;
            draw.billboard = sprite->billboard;
            draw.blend = sprite->blend;
            frame.sprites.push_back(draw);
        } else if (auto* text = dynamic_cast<WorldText*>(c)) {
            if (!text->visible) continue;
            const UiDrawList& glyphs = text->Glyphs();
            if (glyphs.commands.empty()) continue;
            frame.texts.push_back({&glyphs, text->transform().LocalToWorld()});
        } else if (auto* effect = dynamic_cast<ParticleEffect*>(c)) {
            const auto& particles = effect->DrawList();
            if (particles.empty()) continue;
            ParticleDraw draw;
            draw.particles = particles;
            draw.image = effect->settings.image;
            draw.blend = effect->settings.blend;
            frame.particles.push_back(draw);
        }
    }
}

}  // namespace lex
