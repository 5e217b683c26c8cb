/*
 * Builds the props, lights and picture settings that scenes share, from one textured surface up to
 * a whole wall torch. The larger helpers are made of the smaller ones: a torch is an object with a
 * flickering light, a sconce piece, a flame of additive billboards and a spray of sparks. Objects
 * belong to the scene that creates them, and the references handed back are for tuning them. Order
 * matters in two places: a light goes on before its flame, and the premonition's look goes over a
 * dungeon look already set.
 */
#include "app/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/FlameSprite.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/TorchFlicker.h"

#include <memory>

namespace lex::SceneKit {

MeshPtr Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// Without a picture the texture is left unset and the tint alone colours the surface. The tiling
// fills the first two parts of _MainTex_ST; the last two, the offset, stay zero.
Material Textured(const ImagePtr& picture, const Color& tint, Vec2 tiling, float smoothness) {
    Material m;
    m.SetColor("_Color", tint);
    if (picture) m.SetTexture("_MainTex", picture);
    m.SetVector("_MainTex_ST", Vec4(tiling, 0.0f, 0.0f));
    m.SetFloat("_Smoothness", smoothness);
    return m;
}

GameObject& Piece(Scene& scene, const std::string& name, MeshPtr mesh, const Material& material, Vec3 position,
                  Transform* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<MeshRenderer>(std::move(mesh), material);
    o.transform().SetLocalPosition(position);
    return o;
}

// Callers choose the ambient, the fog's density and the exposure; the fog's colour and the grading
// are the same for every caller.
void DungeonLook(RenderSettings& look, const Color& ambient, float fogDensity, float exposure) {
    look.ambient = ambient;
    look.fog.enabled = true;
    look.fog.color = Color(0.05f, 0.035f, 0.03f, 1);
    look.fog.density = fogDensity;
    look.post.postExposure = exposure;
    look.post.contrast = 10.0f;
    look.post.saturation = -8.0f;
    look.post.vignetteIntensity = 0.34f;
    look.post.vignetteSmoothness = 0.45f;
    look.post.grainIntensity = 0.08f;
}

// Sets only what differs from the dungeon's look. Fog, exposure, vignette smoothness and grain
// keep the values they had, so DungeonLook must run first; run after this, it would put the
// ambient, saturation, contrast and vignette back.
void PremonitionLook(RenderSettings& look) {
    look.ambient = Color(0.4f, 0.42f, 0.5f, 1);
    look.post.saturation = -40.0f;
    look.post.contrast = 20.0f;
    look.post.colorFilter = Color(0.8f, 0.92f, 1.15f, 1);
    look.post.vignetteIntensity = 0.6f;
}

TorchFlicker& FlickeringLight(GameObject& holder, const Color& color, float range, float intensity) {
    auto& light = holder.AddComponent<Light>();
    light.type = Light::Type::Point;
    light.color = color;
    light.range = range;
    auto& flicker = holder.AddComponent<TorchFlicker>();
    // The strength goes to the flicker and not to the light, whose own intensity is not set here.
    flicker.baseIntensity = intensity;
    return flicker;
}

namespace {

// Makes the sprite as a child of holder, so it moves with it. Additive blending lets the picture
// brighten what lies behind it and never darken it.
SpriteRenderer& Billboard(GameObject& holder, const std::string& name, const ImagePtr& picture, Vec2 size, Vec2 pivot,
                          const Color& color) {
    GameObject& o = holder.scene().CreateObject(name, &holder.transform());
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = picture;
    sprite.size = size;
    sprite.pivot = pivot;
    sprite.color = color;
    sprite.billboard = true;
    sprite.blend = BlendMode::Additive;
    return sprite;
}

}  // namespace

FlameSprite& Flame(GameObject& holder, ProceduralTextures::FlameKind kind, const Vec3& base, float height, float glowSize,
                   const Color& glow) {
    FlameSprite::Setup setup;
    // With no glow asked for, setup.glow stays unset and the flame is the only billboard.
    if (glowSize > 0.0f) {
        setup.glow = Billboard(holder, "FlameGlow", ProceduralTextures::Glow(), Vec2(glowSize), Vec2(0.5f, 0.5f), glow);
        // The glow's middle sits three tenths of the flame's height above the base: 0.27 up for a
        // flame 0.9 tall.
        setup.glow->transform().SetLocalPosition(base + Vec3(0.0f, height * 0.3f, 0.0f));
    }
    // Bright enough to bloom: the core is paler than any lit surface. The
    // pivot puts the frames' base, a little above their bottom, on the wick.
    setup.flame = Billboard(holder, "FlamePicture", ProceduralTextures::Flame(kind), Vec2(height * 0.5f, height),
                            Vec2(0.5f, ProceduralTextures::FLAME_BASE), Color(1.8f, 1.7f, 1.5f, 1.0f));
    setup.flame->transform().SetLocalPosition(base);
    return holder.AddComponent<FlameSprite>(std::move(setup));
}

void Embers(GameObject& holder) {
    auto& sparks = holder.AddComponent<ParticleEffect>();
    sparks.settings.lifetime = Vec2(0.7f, 1.5f);
    sparks.settings.speed = Vec2(0.5f, 1.1f);
    sparks.settings.size = Vec2(0.02f, 0.045f);
    sparks.settings.spread = 20.0f;
    sparks.settings.shapeRadius = 0.07f;
    sparks.SetFloat("SpawnRate", 7.0f);
    sparks.SetColor("Color", Color(3.0f, 1.4f, 0.4f, 1.0f));
}

// All the torch's parts scale with size, while the light's range and intensity are given apart. At
// size 0.3 the flame starts 0.12 below the torch's origin and is 0.9 tall, with a glow 2.1 across.
GameObject& WallTorch(Scene& scene, const Vec3& position, const Color& light, float range, float intensity, float size) {
    GameObject& torch = scene.CreateObject("Torch");
    torch.transform().SetPosition(position);
    // Goes before Flame(), which follows the flicker this adds.
    FlickeringLight(torch, light, range, intensity);
    Material iron;
    iron.SetColor("_Color", Color(0.2f, 0.18f, 0.16f, 1));
    iron.SetFloat("_Metallic", 0.6f);
    // The sconce hangs below the flame, in proportion to it.
    Piece(scene, "Sconce", Share(MeshFactory::Cylinder(0.42f * size, 2.65f * size, 10)), iron, Vec3(0, -1.6f * size, 0),
          &torch.transform());
    Flame(torch, ProceduralTextures::FlameKind::Torch, Vec3(0, -0.4f * size, 0), 3.0f * size, 7.0f * size,
          Color(1.0f, 0.55f, 0.22f, 0.5f));
    Embers(torch);
    return torch;
}

void Moonlight(Scene& scene, const Vec3& euler, const Color& color, float intensity) {
    GameObject& moon = scene.CreateObject("Moonlight");
    // A directional light shines along its object's rotation and has no source point, so no
    // position is set.
    moon.transform().SetLocalEulerAngles(euler);
    auto& sky = moon.AddComponent<Light>();
    sky.type = Light::Type::Directional;
    sky.color = color;
    sky.intensity = intensity;
}

}  // namespace lex::SceneKit
