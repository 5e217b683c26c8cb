/*
 * Helpers that create scene objects, materials and screen rectangles in one call, so that
 * templates read as lists of parts. Part builds on Piece, and Burst on Child; the objects belong
 * to the scene, and callers get plain references. Materials are returned by value, so a caller can
 * change its copy freely.
 */
#include "app/templates/SceneKit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderModule.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace lex::SceneKit {

MeshPtr Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

Material Textured(const ImagePtr& picture, const Color& tint, Vec2 tiling, float smoothness) {
    Material m;
    m.SetColor("_Color", tint);
    // Without a picture the texture is left unset and the tint alone colours the surface.
    if (picture) m.SetTexture("_MainTex", picture);
    // The first two numbers are the tiling, the last two the offset, here none.
    m.SetVector("_MainTex_ST", Vec4(tiling, 0.0f, 0.0f));
    m.SetFloat("_Smoothness", smoothness);
    return m;
}

Material Metal(const Color& color, float metallic, float smoothness) {
    Material m;
    m.SetColor("_Color", color);
    m.SetFloat("_Metallic", metallic);
    m.SetFloat("_Smoothness", smoothness);
    return m;
}

Material PerVertex(Material material) {
    material.SetLighting(LightingDetail::PerVertex);
    return material;
}

GameObject& Piece(Scene& scene, const std::string& name, MeshPtr mesh, const Material& material, Vec3 position,
                  Transform* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<MeshRenderer>(std::move(mesh), material);
    o.transform().SetLocalPosition(position);
    return o;
}

GameObject& Element(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>();
    return o;
}

RectTransform& Corner(GameObject& element, Vec2 corner, Vec2 at, Vec2 size) {
    // The element must already have a RectTransform, as those made by Element do; the pointer is
    // used unchecked.
    auto* rect = element.GetComponent<RectTransform>();
    rect->SetAnchor(corner);
    rect->pivot = corner;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return *rect;
}

void RegisterSurface(const char* name, const char* source) {
    Engine* engine = Engine::Current();
    RenderModule* render = engine ? engine->GetModule<RenderModule>() : nullptr;
    // The check for the name makes repeated calls harmless: the first source registered under a
    // name stays, and a different one given later is ignored.
    if (render && !render->GetRenderer().Shaders().Has(name)) render->GetRenderer().Shaders().RegisterSurface(name, source);
}

GameObject& Part(GameObject& parent, const std::string& name, const MeshPtr& mesh, const Material& material, Vec3 pos,
                 Vec3 euler, Vec3 scale) {
    GameObject& o = Piece(parent.scene(), name, mesh, material, pos, &parent.transform());
    if (euler != Vec3(0.0f)) o.transform().SetLocalEulerAngles(euler);
    if (scale != Vec3(1.0f)) o.transform().SetLocalScale(scale);
    return o;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec3 pos) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(pos);
    return o;
}

ParticleEffect& Burst(GameObject& parent, const std::string& name, Vec3 pos, const ParticleEffect::Settings& settings,
                      float drag) {
    auto& fx = Child(parent, name, pos).AddComponent<ParticleEffect>();
    // The settings are copied first, so the two lines below win over whatever the caller put in
    // playOnAwake and drag.
    fx.settings = settings;
    fx.settings.playOnAwake = false;
    fx.settings.drag = drag;
    return fx;
}

}  // namespace lex::SceneKit
