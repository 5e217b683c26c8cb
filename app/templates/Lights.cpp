/*
 * Builds the dungeon's light sources as scene objects, from a bare steady lamp up to a complete
 * torch. WallTorch and Candle are put together from the smaller helpers: an iron or wax piece, a
 * flickering light, then a flame made of glowing billboards. The light and its flicker go on an
 * object before Flame does. Nothing is kept between calls: the scene holds the objects, and where
 * a reference is returned the caller can adjust the result.
 */
#include "app/templates/Lights.h"

#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/FlameSprite.h"
#include "presentation/TorchFlicker.h"

namespace lex::Lights {

using SceneKit::Piece;
using SceneKit::Share;

TorchFlicker& FlickeringLight(GameObject& holder, const Color& color, float range, float intensity) {
    auto& light = holder.AddComponent<Light>();
    light.type = Light::Type::Point;
    light.color = color;
    light.range = range;
    auto& flicker = holder.AddComponent<TorchFlicker>();
    // The intensity goes to the flicker and not to the light, because the flicker moves the
    // brightness around this base.
    flicker.baseIntensity = intensity;
    return flicker;
}

namespace {

SpriteRenderer& Billboard(GameObject& holder, const std::string& name, const ImagePtr& picture, Vec2 size, Vec2 pivot,
                          const Color& color) {
    GameObject& o = holder.scene().CreateObject(name, &holder.transform());
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = picture;
    sprite.size = size;
    sprite.pivot = pivot;
    sprite.color = color;
    sprite.billboard = true;
    // Additive blending lets the black parts of a picture add nothing, so the sprite shows no
    // square edge.
    sprite.blend = BlendMode::Additive;
    return sprite;
}

}  // namespace

FlameSprite& Flame(GameObject& holder, ProceduralTextures::FlameKind kind, const Vec3& base, float height, float glowSize,
                   const Color& glow) {
    FlameSprite::Setup setup;
    // With no glow size the setup's glow stays empty. Otherwise the glow is centred 0.3 of the
    // height above the base: a torch of size 1 has its base at -0.4 and a height of 3, so its glow
    // sits at 0.5.
    if (glowSize > 0.0f) {
        setup.glow = Billboard(holder, "FlameGlow", ProceduralTextures::Glow(), Vec2(glowSize), Vec2(0.5f, 0.5f), glow);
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
    // With lives of 0.7 to 1.5 seconds, 7 sparks a second keep about 5 to 10 in the air. The
    // numbers are fixed, so a larger torch gets no more of them.
    sparks.SetFloat("SpawnRate", 7.0f);
    sparks.SetColor("Color", Color(3.0f, 1.4f, 0.4f, 1.0f));
}

GameObject& WallTorch(Scene& scene, const Vec3& position, const Color& light, float range, float intensity, float size,
                      Transform* parent) {
    GameObject& torch = scene.CreateObject("Torch", parent);
    torch.transform().SetLocalPosition(position);
    FlickeringLight(torch, light, range, intensity);
    Material iron;
    iron.SetColor("_Color", Color(0.2f, 0.18f, 0.16f, 1));
    iron.SetFloat("_Metallic", 0.6f);
    // The sconce hangs below the flame, in proportion to it.
    Piece(scene, "Sconce", Share(MeshFactory::Cylinder(0.42f * size, 2.65f * size, 10)), iron, Vec3(0, -1.6f * size, 0),
          &torch.transform());
    // At size 1 the sconce is 2.65 long and centred at -1.6, so its top is at -0.275. Starting the
    // flame at -0.4 sinks its base into the iron and leaves no gap.
    Flame(torch, ProceduralTextures::FlameKind::Torch, Vec3(0, -0.4f * size, 0), 3.0f * size, 7.0f * size,
          Color(1.0f, 0.55f, 0.22f, 0.5f));
    Embers(torch);
    return torch;
}

GameObject& Candle(Scene& scene, Transform& parent, const Vec3& foot, float size) {
    Material wax;
    wax.SetColor("_Color", Color(0.93f, 0.88f, 0.74f, 1));
    wax.SetFloat("_Smoothness", 0.3f);
    const float height = 0.3f * size;
    GameObject& candle = Piece(scene, "Candle", Share(MeshFactory::Cylinder(0.06f * size, height, 12)), wax,
                               foot + Vec3(0.0f, height * 0.5f, 0.0f), &parent);
    GameObject& wick = scene.CreateObject("CandleFlame", &candle.transform());
    // The wax piece has its origin at mid-height, so half the height up is its top. At size 1 that
    // is 0.15 above the origin and 0.3 above the foot.
    wick.transform().SetLocalPosition(Vec3(0, height * 0.5f, 0));
    FlickeringLight(wick, Color(1.0f, 0.75f, 0.45f, 1), 5.0f, 1.6f);
    Flame(wick, ProceduralTextures::FlameKind::Candle, Vec3(0.0f, 0.015f * size, 0.0f), 0.24f * size, 0.6f * size,
          Color(1.0f, 0.7f, 0.35f, 0.35f));
    return candle;
}

void FillLight(Scene& scene, const Vec3& position, const Color& color, float range, float intensity, Transform* parent) {
    GameObject& fill = scene.CreateObject("CandleLight", parent);
    fill.transform().SetLocalPosition(position);
    // No flame is drawn here; the returned flicker is turned down so that the light only wavers.
    FlickeringLight(fill, color, range, intensity).flicker = 0.08f;
}

void Lamp(Scene& scene, const std::string& name, const Vec3& position, const Color& color, float range, float intensity) {
    GameObject& lamp = scene.CreateObject(name);
    lamp.transform().SetPosition(position);
    auto& light = lamp.AddComponent<Light>();
    light.color = color;
    light.range = range;
    light.intensity = intensity;
}

void Moonlight(Scene& scene, const Vec3& euler, const Color& color, float intensity) {
    GameObject& moon = scene.CreateObject("Moonlight");
    moon.transform().SetLocalEulerAngles(euler);
    auto& sky = moon.AddComponent<Light>();
    // A directional light shines the same way everywhere, so only the rotation matters, and
    // neither a position nor a range is set.
    sky.type = Light::Type::Directional;
    sky.color = color;
    sky.intensity = intensity;
}

}  // namespace lex::Lights
