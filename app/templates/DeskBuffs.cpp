#include "app/templates/DeskBuffs.h"

#include "app/templates/HallLooks.h"
#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "powers/PermaBuffBehavior.h"
#include "presentation/ColorConsistency.h"
#include "presentation/LootPictures.h"
#include "presentation/SoundMaterials.h"

#include <string>

namespace lex::DeskBuffs {

using HallLooks::Once;
using SceneKit::Part;

namespace {

constexpr float RADIUS = 0.165f;
constexpr float CENTRE = 0.245f;  // the medallion's middle above the desk

// The glow behind each badge: the colours the buffs' badges are painted in.
const Color GLOWS[LootManager::PERMA_BUFF_KINDS] = {
    ColorConsistency::LootYellow, ColorConsistency::LootGreen, ColorConsistency::LootGold,
    ColorConsistency::ScaleComplete, Color(1.0f, 0.6f, 0.2f, 1), ColorConsistency::Curse};

// Two chimes a buff plays when it acts: a glassy rising pair, at two pitches.
const std::vector<PermaBuffBehavior::Clip>& Chimes() {
    static const std::vector<PermaBuffBehavior::Clip> clips = [] {
        std::vector<PermaBuffBehavior::Clip> made;
        for (float hz : {880.0f, 1046.5f}) {
            Synth::Samples chime = Synth::Mix({{SoundMaterials::Glass(hz, 0.9f), 0.5f},
                                               {SoundMaterials::Glass(hz * 1.5f, 0.8f), 0.35f, 0.07f}});
            made.push_back(Synth::Render("BuffChime", chime));
        }
        return made;
    }();
    return clips;
}

void Piece(GameObject& root, int kind) {
    GameObject& model = root.scene().CreateObject("Model", &root.transform());
    const Material wood = HallLooks::Wood(HallLooks::ForLevel(0));
    Part(model, "Foot", Once("desk buff foot", [] { return MeshFactory::RoundedBox(Vec3(0.28f, 0.07f, 0.14f), 0.02f); }),
         wood, Vec3(0, 0.03f, 0));
    // The medallion stands on its edge, its face to the camera (+Z).
    Part(model, "Rim", Once("desk buff rim", [] { return MeshFactory::Cylinder(RADIUS, 0.04f, 28); }), HallLooks::Brass(),
         Vec3(0, CENTRE, 0), Vec3(90, 0, 0));
    Material glow = SceneKit::Metal(Color(0.1f, 0.08f, 0.06f, 1), 0.0f, 0.5f);
    glow.SetColor("_EmissionColor", Color(Vec3(GLOWS[kind]) * 0.5f, 1));
    Part(model, "Face", Once("desk buff face", [] { return MeshFactory::Cylinder(RADIUS * 0.86f, 0.05f, 28); }), glow,
         Vec3(0, CENTRE, 0.003f), Vec3(90, 0, 0));
    GameObject& badge = root.scene().CreateObject("Badge", &model.transform());
    badge.transform().SetLocalPosition(Vec3(0, CENTRE, 0.032f));
    auto& sprite = badge.AddComponent<SpriteRenderer>();
    sprite.sprite = LootPictures::Buff(kind);
    sprite.size = Vec2(RADIUS * 1.7f);

    PermaBuffBehavior::Looks looks;
    ParticleEffect::Settings burst =
        ParticleEffect::Settings::Burst(26, 0.7f, Vec2(0.3f, 0.7f), Vec2(0.3f, 0.9f), Vec2(0.03f, 0.07f), 180.0f);
    burst.endSizeFactor = 1.6f;
    ParticleEffect& poof = SceneKit::Burst(root, "Poof", Vec3(0, CENTRE, 0.05f), burst, 3.0f);
    poof.SetColor("Color", Color(Vec3(GLOWS[kind]) * 1.8f, 1));
    looks.poofEffect = poof;
    looks.fxColor = GLOWS[kind];
    auto& source = root.AddComponent<AudioSource>();
    source.volume = 0.7f;
    looks.mainAudioSource = source;
    looks.buffActivateClips = Chimes();
    root.AddComponent<PermaBuffBehavior>(static_cast<PermaBuffType>(kind), std::move(looks));
}

}  // namespace

Vec3 Place(int index) {
    const int row = index / PER_ROW, col = index % PER_ROW;
    // Round the spawn: the middle one on it, the front row half a step aside,
    // towards the desk's middle, as the nearer row spreads outwards on the screen.
    return Vec3(STEP * (static_cast<float>(col - 1) - 0.5f * static_cast<float>(row)), 0.0f, ROW_FRONT * static_cast<float>(row));
}

std::vector<LootManager::BuffTemplate> All() {
    std::vector<LootManager::BuffTemplate> buffs;
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) {
        buffs.push_back({static_cast<PermaBuffType>(t), Template("PermaBuff", [t](GameObject& root) {
                             // After the buffs already standing under the same spawn.
                             const Transform* spawn = root.transform().Parent();
                             const int before = spawn ? static_cast<int>(spawn->Children().size()) - 1 : 0;
                             root.transform().SetLocalPosition(Place(before));
                             Piece(root, t);
                         })});
    }
    return buffs;
}

}  // namespace lex::DeskBuffs
