#include "app/templates/HallLooks.h"

#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/ParticleEffect.h"
#include "presentation/ProceduralTextures.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace lex::HallLooks {

using SceneKit::PerVertex;
using SceneKit::Textured;

namespace {

const Look LOOKS[LEVEL_COUNT] = {
    // Upper halls: warm sandstone, well kept, bright torches.
    {0, Color(1.0f, 0.86f, 0.68f, 1), Color(0.92f, 0.8f, 0.66f, 1), Color(1.0f, 0.9f, 0.75f, 1),
     Color(0.62f, 0.44f, 0.3f, 1), Color(1.0f, 0.64f, 0.32f, 1), 3.2f, 0.05f, 0.0f, Color(0.45f, 0.5f, 0.25f, 1),
     Color(1.4f, 0.9f, 0.4f, 1), 3},
    // Below: cold grey stone, dust and cobwebs, the first moss, dimmer amber light.
    {1, Color(0.66f, 0.72f, 0.84f, 1), Color(0.62f, 0.64f, 0.7f, 1), Color(0.76f, 0.78f, 0.84f, 1),
     Color(0.42f, 0.32f, 0.24f, 1), Color(1.0f, 0.74f, 0.52f, 1), 3.0f, 0.35f, 0.3f, Color(0.3f, 0.42f, 0.18f, 1),
     Color(1.2f, 0.75f, 0.3f, 1), 13},
    // The wet depths: green-black stone, roots through the vault, puddles, green-tinged light.
    {2, Color(0.6f, 0.74f, 0.6f, 1), Color(0.55f, 0.66f, 0.54f, 1), Color(0.66f, 0.76f, 0.64f, 1),
     Color(0.36f, 0.3f, 0.22f, 1), Color(0.92f, 0.78f, 0.45f, 1), 3.0f, 0.6f, 0.85f, Color(0.2f, 0.45f, 0.14f, 1),
     Color(0.4f, 1.3f, 0.7f, 1), 23},
    // The bottom: scorched red-black stone, bones and rubble, runes glowing ember red.
    {3, Color(0.68f, 0.5f, 0.45f, 1), Color(0.56f, 0.44f, 0.4f, 1), Color(0.72f, 0.56f, 0.5f, 1),
     Color(0.3f, 0.2f, 0.16f, 1), Color(1.0f, 0.6f, 0.38f, 1), 4.2f, 0.9f, 0.2f, Color(0.32f, 0.3f, 0.14f, 1),
     Color(2.2f, 0.45f, 0.15f, 1), 37},
};

}  // namespace

const Look& ForLevel(int level) { return LOOKS[std::clamp(level, 0, LEVEL_COUNT - 1)]; }

// The walls and the floor fill the screen: lit per vertex on fine grids, like the room's.
Material WallStone(const Look& look, Vec2 tiling) {
    return PerVertex(Textured(ProceduralTextures::StoneWall(256, look.seed), look.stone, tiling, 0.1f + look.growth * 0.2f));
}

Material FloorStone(const Look& look, Vec2 tiling) {
    return PerVertex(
        Textured(ProceduralTextures::Flagstones(256, look.seed + 1), look.floor, tiling, 0.15f + look.growth * 0.35f));
}

Material Trim(const Look& look, Vec2 tiling) {
    return Textured(ProceduralTextures::StoneWall(128, look.seed + 2, 2, 1), look.trim, tiling, 0.12f);
}

Material Wood(const Look& look) { return Textured(ProceduralTextures::Wood(128, look.seed + 3), look.wood, Vec2(1), 0.25f); }

Material Moss(const Look& look) {
    Material m = Textured(ProceduralTextures::Flagstones(64, look.seed + 4), look.moss, Vec2(0.5f), 0.05f);
    return m;
}

Material Glowing(const Color& glow) {
    Material m = SceneKit::Metal(Color(0.08f, 0.06f, 0.05f, 1), 0.0f, 0.2f);
    m.SetColor("_EmissionColor", glow);
    return m;
}

Material Iron() { return SceneKit::Metal(Color(0.16f, 0.14f, 0.13f, 1), 0.65f, 0.35f); }

Material Brass() { return SceneKit::Metal(Color(0.78f, 0.56f, 0.26f, 1), 0.8f, 0.55f); }

ParticleEffect& DepthMotes(Scene& scene, Transform& parent, Vec3 pos) {
    GameObject& holder = scene.CreateObject("DepthMotes", &parent);
    holder.transform().SetLocalPosition(pos);
    auto& motes = holder.AddComponent<ParticleEffect>();
    ParticleEffect::Settings& s = motes.settings;
    s.maxParticles = 1400;
    s.lifetime = Vec2(7.0f, 12.0f);
    s.speed = Vec2(0.05f, 0.3f);
    s.size = Vec2(0.08f, 0.2f);
    s.endSizeFactor = 0.8f;
    s.spread = 180.0f;
    s.shapeRadius = 14.0f;  // round the desk and the board, up to the camera
    s.drag = 0.05f;
    // Left behind where they drift as the desk moves on.
    s.worldSpace = true;
    motes.SetFloat("SpawnRate", 80.0f);
    motes.SetColor("Color", Color(2.0f, 1.4f, 0.8f, 0.6f));
    motes.SetFloat("FXIntensity", 0.0f);
    return motes;
}

MeshPtr Once(const std::string& name, const std::function<Mesh()>& make) {
    static std::mutex guard;
    static std::map<std::string, MeshPtr> made;
    const std::lock_guard<std::mutex> lock(guard);
    MeshPtr& mesh = made[name];
    if (!mesh) mesh = SceneKit::Share(make());
    return mesh;
}

MeshPtr RoundedBoxOnce(const std::string& name, Vec3 size, float share) {
    return Once(name, [size, share] { return MeshFactory::RoundedBox(size, std::min({size.x, size.y, size.z}) * share); });
}

MeshPtr CylinderOnce(const std::string& name, float radius, float height, int segments) {
    return Once(name, [=] { return MeshFactory::Cylinder(radius, height, segments); });
}

}  // namespace lex::HallLooks
