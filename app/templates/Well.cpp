/*
 * Builds the wishing well as a template: a spawn makes the ring, water and winch, adds the spots
 * and effects a coin throw needs, and hands them to a WellBehavior. The parts hang under one
 * scaled child, while the sound source and the behaviour sit on the root, whose own scale is left
 * alone. Two animators do the moving: one loops the glint on the water, the other lifts the loot's
 * place while its bool is set. The parts are made first, because the behaviour takes its
 * references in a single setup that is moved into it at the end.
 */
#include "app/templates/Well.h"

#include "app/templates/HallLooks.h"
#include "app/templates/LootItems.h"
#include "app/templates/SceneKit.h"
#include "app/templates/Shop.h"
#include "dungeon/WellBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lex::Well {


namespace {

using Sound = SoundLibrary::Sound;

// Block width is worked out from this count, so changing it resizes the blocks and the ring still
// closes.
constexpr int STONES = 14;        // blocks in one course of the ring
constexpr float RING_HEIGHT = 1.1f;
constexpr float RISEN = 2.3f;     // how high above the water a raised item hangs, before the winch
// In the root's units, unlike the heights around it, which are in the grown model's.
constexpr float ITEM_SCALE = 3.2f;
constexpr float RISEN_AHEAD = 0.95f;  // and how far before the well's middle
// Shared by the water's emission, the glint, the light and the first colour of the behaviour's
// gradient, so they match at the start.
const Color WATER_GLOW(0.35f, 0.75f, 0.85f, 1.0f);

using SceneKit::Part;

using SceneKit::Child;

// The prefix keeps these mesh names apart from the "event " ones in TurnEvents. Give a new size a
// new name: here a name goes with one size.
MeshPtr Box(const std::string& name, Vec3 size) { return HallLooks::RoundedBoxOnce("well " + name, size, 0.15f); }

MeshPtr Rod(const std::string& name, float radius, float height, int segments = 20) {
    return HallLooks::CylinderOnce("well " + name, radius, height, segments);
}

// Cubic ease: quick at first, slowing into the end. Halfway through, t = 0.5 gives 1 - 0.125 =
// 0.875. The clamp keeps a t outside 0 to 1 from overshooting.
float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

// Two courses of stone blocks round the water, the upper one offset by half
// a block, and a lighter coping on top.
void Ring(GameObject& model) {
    const HallLooks::Look& look = HallLooks::ForLevel(0);
    const Material stone = HallLooks::Trim(look, Vec2(1.0f, 0.5f));
    Material coping = HallLooks::Trim(look, Vec2(1.0f, 0.25f));
    coping.SetColor("_Color", coping.GetColor("_Color") * Color(1.15f, 1.12f, 1.05f, 1.0f));
    // Two courses of 0.462 reach 0.924; the coping, 0.18 thick, sits on that and ends at 1.104,
    // which makes up RING_HEIGHT.
    const float course = RING_HEIGHT * 0.42f;
    // The circumference shared out: 9.42 / 14 is about 0.67 a block. The stones take 95% of it,
    // which leaves the joints showing.
    const float blockWidth = 2.0f * Math::PI * RING_RADIUS / STONES;
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < STONES; ++i) {
            const float a = 2.0f * Math::PI * (static_cast<float>(i) + 0.5f * static_cast<float>(layer)) / STONES;
            const Vec3 at(RING_RADIUS * std::sin(a), course * (static_cast<float>(layer) + 0.5f), RING_RADIUS * std::cos(a));
            // The angle is measured from +Z towards +X, so turning a block by the same angle about
            // Y points its depth straight out from the middle. The turn is given in degrees, hence
            // the division.
            Part(model, "RingStone", Box("ring stone", Vec3(blockWidth * 0.95f, course * 0.94f, 0.42f)), stone, at,
                 Vec3(0, a / Math::DEG2RAD, 0));
        }
    }
    for (int i = 0; i < STONES; ++i) {
        // A quarter block's offset puts the coping's joints over those of neither course, which
        // sit at zero and half a block.
        const float a = 2.0f * Math::PI * (static_cast<float>(i) + 0.25f) / STONES;
        const Vec3 at((RING_RADIUS + 0.02f) * std::sin(a), 2.0f * course + 0.09f, (RING_RADIUS + 0.02f) * std::cos(a));
        Part(model, "Coping", Box("coping", Vec3(blockWidth, 0.18f, 0.56f)), coping, at, Vec3(0, a / Math::DEG2RAD, 0));
    }
}

// The water, its glint and its glow.
Ref<Light> Water(GameObject& model) {
    Material water = SceneKit::Metal(Color(0.03f, 0.09f, 0.11f, 1), 0.3f, 0.97f);
    water.SetColor("_EmissionColor", Color(Vec3(WATER_GLOW) * 0.08f, 1.0f));
    // The disc's edge at 1.28 stops just short of the stones' inner face at 1.29, and the coping,
    // reaching in to 1.24, hangs over the gap.
    Part(model, "Water", Rod("water", RING_RADIUS - 0.22f, 0.04f, 28), water, Vec3(0, WATER_HEIGHT, 0));
    GameObject& glint = Child(model, "WaterGlint", Vec3(0.25f, WATER_HEIGHT + 0.03f, 0.15f));
    // Lays the sprite flat, face up. At 0.03 over the water's middle it clears the disc's top,
    // 0.02 up, by 0.01, so the two don't fight for the same depth.
    glint.transform().SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
    auto& shine = glint.AddComponent<SpriteRenderer>();
    shine.sprite = ProceduralTextures::Glow();
    shine.size = Vec2(1.6f, 0.7f);
    shine.blend = BlendMode::Additive;
    shine.color = Color(Vec3(WATER_GLOW), 0.35f);
    // The glint shimmers and drifts a little on the water.
    auto& ripple = glint.AddComponent<Animator>();
    // The state's function outlives this call, so it holds Refs and checks them on each use
    // instead of keeping the local references.
    const Ref<SpriteRenderer> glinting{&shine};
    const Ref<GameObject> drifting{&glint};
    ripple.AddState({"Shimmer", 5.0f, true, [glinting, drifting](float t, float) {
        const float w = 2.0f * Math::PI * t;
        // Whole multiples of w bring the brightness back to its start when the loop wraps, so
        // there is no jump. The alpha stays within 0.25 and 0.85, and replaces the one set above.
        if (SpriteRenderer* s = glinting.Get()) s->color.a = 0.55f + 0.2f * std::sin(3.0f * w) + 0.1f * std::sin(7.0f * w);
        if (GameObject* o = drifting.Get()) {
            o->transform().SetLocalPosition(Vec3(0.25f + 0.12f * std::sin(w), WATER_HEIGHT + 0.03f, 0.15f + 0.1f * std::cos(w)));
        }
    }});
    ripple.Play("Shimmer");
    GameObject& glow = Child(model, "WellLight", Vec3(0, WATER_HEIGHT + 0.9f, 0.4f));
    auto& light = glow.AddComponent<Light>();
    light.color = WATER_GLOW;
    light.range = 6.0f;
    light.intensity = 1.3f;
    return Ref<Light>(&light);
}

// The posts, the roof, the winch with its crank and rope, and the bucket.
void Winch(GameObject& model) {
    const Material wood = HallLooks::Wood(HallLooks::ForLevel(0));
    const Material iron = HallLooks::Iron();
    const float x = RING_RADIUS + 0.05f;
    for (float s : {-1.0f, 1.0f}) Part(model, "WellPost", Box("post", Vec3(0.24f, 3.9f, 0.24f)), wood, Vec3(s * x, 1.95f, 0));
    // A short roof, high: the winch under it shows to the viewer above.
    for (float s : {-1.0f, 1.0f}) {
        // Each slab's half depth of 0.475, tilted 38 degrees, rises 0.29 and reaches in 0.37, so
        // the two meet over the middle at about 4.44, where the ridge covers the seam.
        Part(model, "WellRoof", Box("roof", Vec3(2.0f * x + 0.9f, 0.1f, 0.95f)), wood, Vec3(0, 4.15f, s * 0.36f), Vec3(s * 38.0f, 0, 0));
    }
    Part(model, "RoofRidge", Rod("ridge", 0.08f, 2.0f * x + 0.95f, 8), wood, Vec3(0, 4.45f, 0), Vec3(0, 0, 90));
    constexpr float DRUM = 2.55f;
    // Rods stand along Y; the quarter turn about Z lays this one across the well, from post to
    // post.
    GameObject& drum = Part(model, "WinchDrum", Rod("drum", 0.2f, 2.0f * x - 0.3f, 16), wood, Vec3(0, DRUM, 0), Vec3(0, 0, 90));
    for (int i = 0; i < 5; ++i) {
        // Children of the drum, so their Y offsets run along its length. A step of 0.09 against a
        // thickness of 0.07 leaves a small gap between turns.
        Part(drum, "RopeCoil", Rod("rope coil", 0.225f, 0.07f, 16), SceneKit::Metal(Color(0.55f, 0.42f, 0.26f, 1), 0.0f, 0.2f),
             Vec3(0, -0.2f + 0.09f * static_cast<float>(i), 0));
    }
    Part(model, "Axle", Rod("axle", 0.05f, 2.0f * x + 0.5f, 8), iron, Vec3(0, DRUM, 0), Vec3(0, 0, 90));
    // The axle is 2x + 0.5 long, so its end lies at x + 0.25, exactly where the arm is. The handle
    // goes near the arm's lower end and points to the viewer.
    Part(model, "CrankArm", Box("crank arm", Vec3(0.08f, 0.55f, 0.08f)), iron, Vec3(x + 0.25f, DRUM - 0.2f, 0));
    Part(model, "CrankHandle", Rod("crank handle", 0.05f, 0.32f, 8), wood, Vec3(x + 0.25f, DRUM - 0.45f, 0.16f), Vec3(90, 0, 0));
    // The rope hangs from the drum's far side, the bucket over the water's back.
    Part(model, "Rope", Rod("rope", 0.025f, 0.6f, 6), SceneKit::Metal(Color(0.55f, 0.42f, 0.26f, 1), 0.0f, 0.2f), Vec3(0.55f, DRUM - 0.3f, -0.2f));
    // The rope ends 0.6 below the drum's middle and the bucket's top is at 0.58, so the rope runs
    // just into it. Move both together, and the hoops with them.
    Part(model, "Bucket", Rod("bucket", 0.22f, 0.34f, 14), wood, Vec3(0.55f, DRUM - 0.75f, -0.2f));
    for (float y : {-0.86f, -0.64f}) Part(model, "BucketHoop", Rod("bucket hoop", 0.23f, 0.04f, 14), iron, Vec3(0.55f, DRUM + y, -0.2f));
}

// Doesn't play by itself on spawning; it waits to be told. The reference returned lets the caller
// adjust the settings further.
ParticleEffect& Burst(GameObject& parent, const std::string& name, Vec3 at, int count, Vec2 speed, const Color& color) {
    GameObject& o = Child(parent, name, at);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.settings = ParticleEffect::Settings::Burst(count, 1.0f, Vec2(0.4f, 0.9f), speed, Vec2(0.05f, 0.12f), 30.0f);
    fx.settings.playOnAwake = false;
    fx.settings.shapeRadius = 0.4f;
    fx.settings.drag = 1.2f;
    fx.SetColor("Color", color);
    return fx;
}

// Where the item rises: from the water to above the ring while "LootReady" is set.
Ref<Animator> LootRise(GameObject& lootSpawn) {
    auto& rise = lootSpawn.AddComponent<Animator>();
    const Ref<GameObject> place{&lootSpawn};
    const auto at = [place](float up) {
        if (GameObject* o = place.Get()) {
            // With up at 0 this is the spot where LootSpawn is created, 0.3 under the water; at 1
            // it is RISEN above it and RISEN_AHEAD forward. At 0.875 the height is 0.48 + 0.875 *
            // 2.6, about 2.76.
            o->transform().SetLocalPosition(Vec3(0, WATER_HEIGHT - 0.3f + up * (RISEN + 0.3f), 0.2f + up * (RISEN_AHEAD - 0.2f)));
        }
    };
    // Zero length: when the bool clears, the place drops back under the water at once instead of
    // sinking slowly.
    rise.AddState({"Sunk", 0.0f, false, [at](float, float) { at(0.0f); }});
    rise.AddState({"Risen", 0.7f, false, [at](float t, float) { at(EaseOut(t)); }});
    rise.AddTransition({"Sunk", "Risen", Animator::BoolIs("LootReady", true)});
    rise.AddTransition({"Risen", "Sunk", Animator::BoolIs("LootReady", false)});
    rise.Play("Sunk");
    return Ref<Animator>(&rise);
}

}  // namespace

// The wait comes from WellBehavior, so the coin and the splash keep one timing. The mass suits
// CoinSpawn's offset below: move that spot and the mass needs tuning again.
Template ThrownCoin() { return Shop::PhysicalCoin(WellBehavior::SPLASH_WAIT, COIN_MASS); }

Template Well() {
    return Template("Well", [](GameObject& root) {
        GameObject& grown = Child(root, "Grown", Vec3(0));
        grown.transform().SetLocalScale(Vec3(MODEL_SCALE));
        GameObject& model = Child(grown, "WellModel", Vec3(0));
        Ring(model);
        const Ref<Light> light = Water(model);
        Winch(model);
        // The click box over the ring; its middle is the water the coins are thrown at.
        GameObject& click = Child(grown, "WellClick", Vec3(0, WATER_HEIGHT, 0));
        click.SetTag(TAG_INTERACT);
        // The object sits at the water, so the box's centre is shifted to 0.7 above the floor;
        // being 1.4 high, it spans from the floor to a little over the coping.
        click.AddComponent<BoxCollider>(Vec3(2.0f * RING_RADIUS + 0.4f, RING_HEIGHT + 0.3f, 2.0f * RING_RADIUS + 0.4f),
                                        Vec3(0, RING_HEIGHT * 0.5f + 0.15f - WATER_HEIGHT, 0));
        // Thrown from before the well, as high over the water as the arc needs.
        GameObject& coinSpawn = Child(grown, "CoinSpawn", Vec3(0, WATER_HEIGHT + 1.1f, 2.2f));
        GameObject& lootSpawn = Child(grown, "LootSpawn", Vec3(0, WATER_HEIGHT - 0.3f, 0.2f));
        // Divides out the growth inherited from the parent: 3.2 / 1.25 = 2.56 here, which comes to
        // 3.2 under the root.
        lootSpawn.transform().SetLocalScale(Vec3(ITEM_SCALE / MODEL_SCALE));

        WellBehavior::Setup setup;
        setup.wellColorGradient = {WATER_GLOW, Color(1.0f, 0.45f, 0.3f, 1.0f), Color(1.0f, 0.12f, 0.08f, 1.0f)};
        setup.physCoin = ThrownCoin();
        setup.coinSpawn = coinSpawn;
        setup.lootFX = Burst(grown, "LootBurst", Vec3(0, WATER_HEIGHT + 0.1f, 0), 50, Vec2(1.5f, 3.2f), Color(1.2f, 1.0f, 0.5f, 1.0f));
        ParticleEffect& splash = Burst(grown, "Splash", Vec3(0, WATER_HEIGHT + 0.05f, 0), 36, Vec2(1.0f, 2.2f), Color(0.6f, 0.85f, 1.0f, 0.8f));
        // Burst takes no size, so the droplets are made finer than the loot's sparks here.
        splash.settings.size = Vec2(0.03f, 0.07f);
        setup.splashFX = splash;
        setup.lootObjects = {LootItems::Item(LootType::Permabuff), LootItems::Item(LootType::Key), LootItems::Item(LootType::RuneBless),
                             LootItems::Item(LootType::RandomRune), LootItems::Item(LootType::WellEK)};
        setup.lootSpawn = lootSpawn;
        setup.lootSpawnAnimator = LootRise(lootSpawn);
        // The click object rather than the visible model, because its origin is at the water's
        // middle.
        setup.wellModel = click;
        setup.wellLight = light;
        auto& source = root.AddComponent<AudioSource>();
        source.volume = 0.9f;
        setup.mainAudioSource = source;
        SoundLibrary& sounds = SoundLibrary::Shared();
        setup.wellEmptySound = sounds.One(Sound::ScaleUnsatisfied);
        setup.wellLootExplosionSound = sounds.One(Sound::WordCorrectLoot);
        setup.wellSplash = sounds.One(Sound::WellSplash);
        setup.throwCoinSounds = sounds.Get(Sound::CoinToss);
        root.AddComponent<WellBehavior>(std::move(setup));
    });
}

}  // namespace lex::Well
