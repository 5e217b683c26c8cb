/*
 * Assembles the loot that can be picked up, and the icon that floats up when something is gained,
 * and wraps each builder in a Template. A pickup goes through three stages: Begin makes the root,
 * the clickable model, the puff and the sound, the builder adds its meshes and extras, and Finish
 * hands the collected setup to SimpleLootBehavior. Whatever the behaviour needs must therefore be
 * in the setup before Finish. The meshes are function-local statics, built on first use and shared
 * by later copies, while materials are made anew for each item. The floating icon skips these
 * stages and fills a MobileFloatingLoot setup itself.
 */
#include "app/templates/LootItems.h"

#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "powers/MobileFloatingLoot.h"
#include "powers/SimpleLootBehavior.h"
#include "presentation/ColorConsistency.h"
#include "presentation/LootPictures.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundLibrary.h"

#include <array>
#include <string>

namespace lex::LootItems {

namespace {

using SceneKit::Metal;
using SceneKit::Piece;
using SceneKit::Share;
using Sound = SoundLibrary::Sound;

const Color GOLD{1.0f, 0.76f, 0.3f, 1.0f};
const Color BRASS{0.8f, 0.6f, 0.32f, 1.0f};
const Color IRON{0.42f, 0.4f, 0.38f, 1.0f};
const Color HOLE{0.05f, 0.04f, 0.03f, 1.0f};

// Emission shows whatever the lighting. The coin's small values just keep its gold warm in the
// dark, while the gem and the rune marks go above 1 to stand out.
Material Glowing(const Color& color, float metallic, float smoothness, const Color& glow) {
    Material m = Metal(color, metallic, smoothness);
    m.SetColor("_EmissionColor", glow);
    return m;
}

// Carries one item from Begin to Finish. It refers to the root and the model without owning them,
// and gathers the behaviour's setup along the way.
struct Build {
    GameObject& root;
    GameObject& model;
    SimpleLootBehavior::Setup setup;

    // Places a part in the model's space and records its renderer in the setup, so the behaviour
    // knows the part. Pieces made without Add, such as the blessing's stand, are not in that list.
    // The returned renderer lets the caller scale the part. The default turn is no rotation.
    MeshRenderer& Add(const std::string& name, const MeshPtr& mesh, const Material& material, Vec3 at, Quat turn = Quat(1, 0, 0, 0)) {
        GameObject& part = Piece(root.scene(), name, mesh, material, at, &model.transform());
        part.transform().SetLocalRotation(turn);
        auto* renderer = part.GetComponent<MeshRenderer>();
        setup.renderers.emplace_back(renderer);
        return *renderer;
    }
};

// The root, its "Model" child with the click box, the puff and the sound; the caller adds the meshes.
Build Begin(GameObject& root, LootType type, const Color& fx, Vec3 box, Vec3 boxCentre) {
    GameObject& model = root.scene().CreateObject("Model", &root.transform());
    // The tag and the click box sit on the model, so they turn with it. The puff and the sound
    // hang on the root and do not depend on the model.
    model.SetTag(TAG_INTERACT);
    Build b{root, model, {}};
    b.setup.lootType = type;
    b.setup.fxColor = fx;
    b.setup.collider = model.AddComponent<BoxCollider>(box, boxCentre);
    GameObject& puff = root.scene().CreateObject("Poof", &root.transform());
    puff.transform().SetLocalPosition(boxCentre);
    auto& poof = puff.AddComponent<ParticleEffect>();
    poof.settings = ParticleEffect::Settings::Burst(24, 0.6f, Vec2(0.3f, 0.6f), Vec2(0.4f, 1.2f), Vec2(0.05f, 0.1f), 180.0f);
    // Burst replaces the whole settings struct, so these changes have to come after it or they
    // would be lost. The puff waits to be started and does not go off when the item appears.
    poof.settings.playOnAwake = false;
    poof.settings.endSizeFactor = 1.8f;
    poof.settings.drag = 3.0f;
    b.setup.poofEffect = poof;
    auto& source = root.AddComponent<AudioSource>();
    source.volume = 0.8f;
    b.setup.mainAudioSource = source;
    b.setup.lootedClip = SoundLibrary::Shared().One(Sound::SkillCoin);
    b.setup.physDingSounds = SoundLibrary::Shared().Get(Sound::GoldPieceDrop);
    return b;
}

// Moves the setup out of the build, so call it once and last: later changes to b.setup would not
// reach the behaviour.
void Finish(Build& b) { b.root.AddComponent<SimpleLootBehavior>(std::move(b.setup)); }

const Quat UPRIGHT = Math::Euler(90.0f, 0.0f, 0.0f);  // a cylinder's axis turned to face +Z

// A gold coin standing on its edge: rim, face and a raised boss.
void Coin(GameObject& root, bool wellCoin) {
    // Each layer is smaller across but deeper than the one before: 0.04, 0.05 and 0.06. Every step
    // stands 0.005 proud on both sides, so no two faces share a plane and flicker against each
    // other.
    static const MeshPtr rim = Share(MeshFactory::Cylinder(0.16f, 0.04f, 28));
    static const MeshPtr face = Share(MeshFactory::Cylinder(0.128f, 0.05f, 28));
    static const MeshPtr boss = Share(MeshFactory::Box(Vec3(0.07f, 0.07f, 0.06f)));
    Build b = Begin(root, LootType::Coin, ColorConsistency::LootGold, Vec3(0.34f, 0.34f, 0.08f), Vec3(0, 0.17f, 0));
    b.setup.isWellCoin = wellCoin;
    // Turned a little, so its rim shows.
    b.model.transform().SetLocalRotation(Math::Euler(0.0f, 25.0f, 0.0f));
    // The centre at 0.17 and the radius of 0.16 leave the rim 0.01 above the root's origin.
    b.Add("Rim", rim, Glowing(GOLD, 0.9f, 0.7f, Color(0.25f, 0.14f, 0.02f, 1)), Vec3(0, 0.17f, 0), UPRIGHT);
    b.Add("Face", face, Glowing(GOLD * 0.85f, 0.85f, 0.55f, Color(0.2f, 0.1f, 0.02f, 1)), Vec3(0, 0.17f, 0), UPRIGHT);
    b.Add("Boss", boss, Glowing(GOLD, 0.9f, 0.8f, Color(0.25f, 0.14f, 0.02f, 1)), Vec3(0, 0.17f, 0), Math::Euler(0, 0, 45.0f));
    Finish(b);
}

// A key in the XY plane, bow on the left; scale 1 is the brass key.
void KeyModel(Build& b, float s, const Color& metal, const Color& glow) {
    // The meshes have one fixed size, so a larger key scales both the parts and their offsets by
    // s. At scale 1 the bow's right edge is at -0.2 + 0.09 = -0.11, just where the shaft, 0.3 long
    // and centred at 0.04, begins. Scaling only one of the two would open a gap or an overlap.
    static const MeshPtr bow = Share(MeshFactory::Cylinder(0.09f, 0.03f, 20));
    static const MeshPtr hole = Share(MeshFactory::Cylinder(0.045f, 0.034f, 16));
    static const MeshPtr shaft = Share(MeshFactory::Box(Vec3(0.3f, 0.035f, 0.03f)));
    static const MeshPtr tooth = Share(MeshFactory::Box(Vec3(0.035f, 0.07f, 0.028f)));
    const Material m = Glowing(metal, 0.85f, 0.6f, glow);
    const float y = 0.2f * s;
    const auto at = [s, y](float x, float dy) { return Vec3(x * s, y + dy * s, 0.0f); };
    b.Add("Bow", bow, m, at(-0.2f, 0), UPRIGHT).transform().SetLocalScale(Vec3(s));
    // The hole is a dark disc and not an opening. It is 0.034 deep against the bow's 0.03, so it
    // shows on both sides.
    b.Add("Hole", hole, Metal(HOLE, 0.0f, 0.1f), at(-0.2f, 0), UPRIGHT).transform().SetLocalScale(Vec3(s));
    b.Add("Shaft", shaft, m, at(0.04f, 0)).transform().SetLocalScale(Vec3(s));
    b.Add("Tooth", tooth, m, at(0.15f, -0.045f)).transform().SetLocalScale(Vec3(s));
    // The second tooth is scaled to 0.8, which makes it shorter than the first. Both start inside
    // the shaft, so no gap shows.
    b.Add("Tooth2", tooth, m, at(0.08f, -0.035f)).transform().SetLocalScale(Vec3(s * 0.8f));
}

void Key(GameObject& root) {
    Build b = Begin(root, LootType::Key, ColorConsistency::LootYellow, Vec3(0.44f, 0.26f, 0.08f), Vec3(-0.02f, 0.2f, 0));
    KeyModel(b, 1.0f, BRASS, Color(0.14f, 0.09f, 0.03f, 1));
    Finish(b);
}

// A larger key with a gem set in its bow, glowing in the gem's colour.
void EscapeKey(GameObject& root, LootType type) {
    // Treasure is 0, well is 1 and anything else counts as shop. The gem colours below are listed
    // in that order, and FloatingLoot uses the same numbers for the key pictures.
    const int kind = type == LootType::TreasureEK ? 0 : (type == LootType::WellEK ? 1 : 2);
    static const Color GEMS[3] = {LootPictures::TREASURE_GEM, LootPictures::WELL_GEM, LootPictures::SHOP_GEM};
    const Color gem = GEMS[kind];
    constexpr float s = 1.45f;
    Build b = Begin(root, type, gem, Vec3(0.62f, 0.36f, 0.1f), Vec3(-0.03f, 0.2f * s, 0));
    // Only the treasure key is gold; the other two are iron. A faint 0.12 of the gem's colour
    // tints the metal's glow.
    KeyModel(b, s, kind == 0 ? GOLD : IRON, Color(Vec3(gem) * 0.12f, 1.0f));
    static const MeshPtr stone = Share(MeshFactory::Sphere(0.06f, 14, 10));
    // The gem is not scaled by s. Its radius of 0.06 is just under the scaled hole's 0.045 * 1.45
    // = 0.065, so a thin dark ring stays round it.
    b.Add("Gem", stone, Glowing(gem, 0.1f, 0.95f, Color(Vec3(gem) * 1.4f, 1.0f)), Vec3(-0.2f * s, 0.2f * s, 0.02f));
    // The halo hangs under the model but is a sprite made without Add, so it is not among the
    // setup's renderers.
    GameObject& halo = b.root.scene().CreateObject("Halo", &b.model.transform());
    halo.transform().SetLocalPosition(Vec3(-0.2f * s, 0.2f * s, 0.06f));
    auto& glow = halo.AddComponent<SpriteRenderer>();
    glow.sprite = ProceduralTextures::Glow();
    glow.color = Color(Vec3(gem), 0.7f);
    glow.size = Vec2(0.34f);
    glow.billboard = true;
    glow.blend = BlendMode::Additive;
    Finish(b);
}

// A rune stone with its mark cut in and glowing.
void RuneStone(Build& b, float y, const Color& markGlow) {
    static const MeshPtr stone = Share(MeshFactory::RoundedBox(Vec3(0.26f, 0.32f, 0.09f), 0.04f, 2));
    static const MeshPtr stroke = Share(MeshFactory::Box(Vec3(0.026f, 0.2f, 0.02f)));
    static const MeshPtr branch = Share(MeshFactory::Box(Vec3(0.026f, 0.11f, 0.02f)));
    b.Add("Stone", stone, SceneKit::Textured(ProceduralTextures::Flagstones(128, 7), Color(0.62f, 0.58f, 0.54f, 1), Vec2(0.5f), 0.2f),
          Vec3(0, y, 0));
    const Material mark = Glowing(Color(0.2f, 0.2f, 0.25f, 1), 0.0f, 0.3f, markGlow);
    // The stone is 0.09 deep, so its front is at 0.045. Centring the 0.02 deep strokes there sinks
    // them halfway and leaves 0.01 showing.
    b.Add("Mark", stroke, mark, Vec3(-0.03f, y, 0.045f));
    // The two branches lean opposite ways and meet near the upright stroke, opening to the right
    // like a K.
    b.Add("Mark2", branch, mark, Vec3(0.02f, y + 0.05f, 0.045f), Math::Euler(0, 0, -45.0f));
    b.Add("Mark3", branch, mark, Vec3(0.02f, y - 0.02f, 0.045f), Math::Euler(0, 0, 45.0f));
}

void RandomRune(GameObject& root) {
    Build b = Begin(root, LootType::RandomRune, ColorConsistency::LootBlue, Vec3(0.28f, 0.34f, 0.12f), Vec3(0, 0.17f, 0));
    RuneStone(b, 0.17f, Color(0.3f, 0.75f, 1.6f, 1));
    Finish(b);
}

// A rune on a wooden stand in a blue glow; the stand stays when the blessing is taken.
void RuneBless(GameObject& root) {
    Build b = Begin(root, LootType::RuneBless, ColorConsistency::Blessing, Vec3(0.3f, 0.36f, 0.14f), Vec3(0, 0.3f, 0));
    RuneStone(b, 0.3f, Color(0.25f, 0.55f, 1.4f, 1));
    static const MeshPtr plinth = Share(MeshFactory::Box(Vec3(0.36f, 0.1f, 0.2f)));
    // The stand hangs under the root and not the model, and goes to the behaviour through its own
    // field. It reaches up to 0.1, while the stone's lower edge is at 0.3 - 0.16 = 0.14, so the
    // rune hovers a little above it.
    GameObject& stand = Piece(root.scene(), "BlessingStand", plinth,
                              SceneKit::Textured(ProceduralTextures::Wood(128, 5), Color(0.55f, 0.38f, 0.24f, 1), Vec2(1.0f), 0.25f),
                              Vec3(0, 0.05f, 0), &root.transform());
    b.setup.blessingStand = stand;
    GameObject& glyph = root.scene().CreateObject("BlessingGlyph", &b.model.transform());
    glyph.transform().SetLocalPosition(Vec3(0, 0.3f, 0.07f));
    auto& sprite = glyph.AddComponent<SpriteRenderer>();
    sprite.size = Vec2(0.18f);
    // The glyph starts hidden and has no picture yet; the behaviour receives it through the setup.
    // At 0.07 it lies in front of the carved marks, which end at 0.055.
    sprite.visible = false;
    b.setup.blessingSprite = sprite;
    auto& vfx = glyph.AddComponent<ParticleEffect>();
    vfx.settings.playOnAwake = false;
    vfx.settings.lifetime = Vec2(0.6f, 1.2f);
    vfx.settings.speed = Vec2(0.1f, 0.3f);
    vfx.settings.size = Vec2(0.05f, 0.1f);
    vfx.settings.bursts = {{0.0f, 4}};
    vfx.settings.duration = 0.5f;
    vfx.SetColor("Color", ColorConsistency::Blessing * 2.0f);
    b.setup.blessingVFX = vfx;
    // A second source beside the one from Begin, so the loop has its own volume and does not share
    // a source with the single sounds.
    auto& loop = root.AddComponent<AudioSource>();
    loop.volume = 0.4f;
    loop.loop = true;
    b.setup.blessingLoopingAudioSource = loop;
    b.setup.blessingActivatedClip = SoundLibrary::Shared().One(Sound::LanternIgnite);
    b.setup.blessingLoopClip = SoundLibrary::Shared().One(Sound::LanternFlameLoop);
    Finish(b);
}

// A glass orb with a glowing heart on a brass foot.
void OrbModel(Build& b, float s, const Color& heart) {
    static const MeshPtr foot = Share(MeshFactory::Cylinder(0.09f, 0.05f, 18));
    static const MeshPtr orb = Share(MeshFactory::Sphere(0.13f, 18, 12));
    static const MeshPtr core = Share(MeshFactory::Sphere(0.065f, 12, 8));
    // At scale 1 the foot ends at 0.05 and the orb's underside is at 0.17 - 0.13 = 0.04, so the
    // glass rests slightly inside the brass. The core shares the orb's centre and has half its
    // radius.
    b.Add("Foot", foot, Metal(BRASS, 0.85f, 0.6f), Vec3(0, 0.025f * s, 0)).transform().SetLocalScale(Vec3(s));
    b.Add("Core", core, Glowing(heart, 0.0f, 0.8f, Color(Vec3(heart) * 1.6f, 1.0f)), Vec3(0, 0.17f * s, 0)).transform().SetLocalScale(Vec3(s));
    Material glass = Metal(Color(0.75f, 0.85f, 0.95f, 0.32f), 0.0f, 0.95f);
    // Alpha blending makes the glass's 0.32 opacity count, so the glowing core can be seen through
    // it.
    glass.SetBlend(BlendMode::Alpha);
    b.Add("Orb", orb, glass, Vec3(0, 0.17f * s, 0)).transform().SetLocalScale(Vec3(s));
}

void Permabuff(GameObject& root) {
    Build b = Begin(root, LootType::Permabuff, ColorConsistency::LootGreen, Vec3(0.3f, 0.32f, 0.3f), Vec3(0, 0.16f, 0));
    OrbModel(b, 1.0f, ColorConsistency::LootGreen);
    Finish(b);
}

}  // namespace

// The three escape keys share one builder and one template name. Their type is captured by value,
// because the builder outlives this call. A value that matches no case gives an empty Template.
Template Item(LootType type) {
    switch (type) {
        case LootType::Coin: return Template("LootCoin", [](GameObject& root) { Coin(root, false); });
        case LootType::Key: return Template("LootKey", [](GameObject& root) { Key(root); });
        case LootType::RandomRune: return Template("LootRune", [](GameObject& root) { RandomRune(root); });
        case LootType::RuneBless: return Template("LootBlessing", [](GameObject& root) { RuneBless(root); });
        case LootType::TreasureEK:
        case LootType::WellEK:
        case LootType::ShopEK:
            return Template("LootEscapeKey", [type](GameObject& root) { EscapeKey(root, type); });
        case LootType::Permabuff: return Template("LootPermabuff", [](GameObject& root) { Permabuff(root); });
    }
    return {};
}

Template WellCoin() {
    // The loot type is still Coin; only the isWellCoin flag in the setup sets this one apart.
    return Template("LootWellCoin", [](GameObject& root) { Coin(root, true); });
}

Template FloatingLoot() {
    return Template("FloatingLoot", [](GameObject& root) {
        MobileFloatingLoot::Setup setup;
        using S = LootManager::SpriteName;
        // Gives a writable slot in the setup's picture table. It refers to the local setup, so all
        // the pictures must be in place before the setup is moved at the end.
        const auto at = [&setup](S s) -> ImagePtr& { return setup.lootSprites[static_cast<std::size_t>(s)]; };
        at(S::Coin) = LootPictures::Coin();
        at(S::Key) = LootPictures::Key();
        at(S::EKTreasure) = LootPictures::EscapeKey(0);
        at(S::EKWell) = LootPictures::EscapeKey(1);
        at(S::EKShop) = LootPictures::EscapeKey(2);
        for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) at(LootManager::BuffSprite(static_cast<PermaBuffType>(t))) = LootPictures::Buff(t);
        // Counts on from SKStrength: coin 0 goes in that slot, coin 1 in the next. The skill coins
        // must therefore stay together in SpriteName, in the order SkillCoin numbers them.
        for (int c = 0; c < LootManager::SKILL_COINS; ++c) at(static_cast<S>(static_cast<int>(S::SKStrength) + c)) = LootPictures::SkillCoin(c);
        GameObject& icon = root.scene().CreateObject("Icon", &root.transform());
        // The icon gets its size but no picture here; the candidates are in the table.
        auto& sprite = icon.AddComponent<SpriteRenderer>();
        sprite.size = Vec2(0.42f);
        setup.spriteRenderer = sprite;
        GameObject& plus = root.scene().CreateObject("Plus", &root.transform());
        // The slight offset in depth keeps the sign out of the icon's plane where their edges
        // overlap.
        plus.transform().SetLocalPosition(Vec3(-0.27f, 0.1f, 0.01f));
        auto& sign = plus.AddComponent<SpriteRenderer>();
        sign.sprite = LootPictures::Plus();
        sign.size = Vec2(0.18f);
        setup.plusSpriteRenderer = sign;
        setup.plusSign = plus;
        root.AddComponent<MobileFloatingLoot>(std::move(setup));
    });
}

}  // namespace lex::LootItems
