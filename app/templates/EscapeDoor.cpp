/*
 * Builds the escape door and the keys for its lock as templates. Door fills one
 * EscapeDoorBehavior::Setup as it makes the glow, the hinged leaf with its lock and key places,
 * the sparks, the click area and the sounds, and adds the behaviour last, with that setup moved
 * into it. The leaf, lock and key places hang under the hinge and turn with it, while the glow,
 * sparks and click area hang under the door and stay put. Movement comes from animator states: the
 * hinge's wait for the behaviour's triggers, a key's follow one another from the moment it is
 * built. A sign `s` mirrors the leaf for a right-hand hinge.
 */
#include "app/templates/EscapeDoor.h"

#include "app/templates/DoorSounds.h"
#include "app/templates/HallLooks.h"
#include "app/templates/SceneKit.h"
#include "dungeon/EscapeDoorBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderModule.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/LootPictures.h"
#include "presentation/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace lex::EscapeDoor {

namespace {

using HallLooks::Once;
using SceneKit::Child;
using SceneKit::Part;

// The standard surface, cut away where a fixed noise lies under
// _DissolveAmount, with a hot rim along the cut.
const char* const DISSOLVE_SURFACE = R"(
uniform vec4 _Color = vec4(1.0);
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _Smoothness = 0.3;
uniform float _Metallic = 0.0;
uniform float _DissolveAmount = 0.0;
uniform vec4 _DissolveEdge = vec4(3.0, 1.6, 0.45, 1.0);
float DissolveHash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float DissolveNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(DissolveHash(i), DissolveHash(i + vec3(1, 0, 0)), f.x),
                   mix(DissolveHash(i + vec3(0, 1, 0)), DissolveHash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(DissolveHash(i + vec3(0, 0, 1)), DissolveHash(i + vec3(1, 0, 1)), f.x),
                   mix(DissolveHash(i + vec3(0, 1, 1)), DissolveHash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void SurfaceMain(inout Surface s) {
    float n = 0.65 * DissolveNoise(s.worldPos * 2.2) + 0.35 * DissolveNoise(s.worldPos * 6.5);
    float cut = _DissolveAmount * 1.1 - 0.05;
    if (n < cut) discard;
    float rim = (1.0 - smoothstep(0.0, 0.07, n - cut)) * step(0.001, _DissolveAmount);
    s.albedo = _Color.rgb * s.vertexColor.rgb;
    s.alpha = 1.0;
    s.emission = _EmissionColor.rgb + rim * _DissolveEdge.rgb;
    s.smoothness = _Smoothness;
    s.metallic = _Metallic;
}
)";

// The leaf is 0.2 smaller than the opening each way: 0.1 of light shows at either side, and Leaf
// lifts the boards by 0.1 to leave the same gap below as above.
constexpr float LEAF_WIDTH = OPENING_WIDTH - 0.2f;
constexpr float LEAF_HEIGHT = OPENING_HEIGHT - 0.2f;
constexpr float LEAF_THICK = 0.35f;
constexpr float LEAF_Z = -0.18f;        // the leaf's middle, a little into the doorway
constexpr float HINGE_X = -LEAF_WIDTH * 0.5f;
constexpr float LOCK_Y = 4.4f;          // the lock's middle, in the event camera's view
// The lock's origin in the door's space: -0.18 + 0.175 + 0.5 = 0.495. The leaf's face is at
// -0.005, so the lock's parts are placed at mostly negative z to reach back towards the wood.
constexpr float LOCK_FRONT = LEAF_Z + LEAF_THICK * 0.5f + 0.5f;
constexpr float KEYHOLE_SPACING = 0.8f;
// Negative for a leaf reaching towards +X, whose far edge then moves to +Z. Hinge multiplies the
// angle by `s`, so a mirrored leaf turns by +24 and comes out on the same side.
constexpr float AJAR_ANGLE = -24.0f;    // the door swings out into the hall
constexpr float OPEN_ANGLE = -104.0f;
const Color WARM_GLOW(1.0f, 0.82f, 0.55f, 1.0f);

// The order is the lock's order: entry i colours both the i'th keyhole ring and the gem of
// LockKey(i), which is how a key matches its hole. The array is built on the first call.
const std::array<Color, 3>& Gems() {
    static const std::array<Color, 3> gems{LootPictures::TREASURE_GEM, LootPictures::WELL_GEM, LootPictures::SHOP_GEM};
    return gems;
}

MeshPtr Box(const std::string& name, Vec3 size, float round = 0.0f) {
    // Once is given the name and the maker but not the size. Here one name goes with one size, as
    // with the rivets, so a part of another size needs a name of its own, like \"short strap\"
    // beside \"strap\". The sizes are captured by value and do not depend on this call's arguments
    // living on.
    return Once("escape door " + name, [size, round] {
        return round > 0.0f ? MeshFactory::RoundedBox(size, round) : MeshFactory::Box(size);
    });
}

MeshPtr Rod(const std::string& name, float radius, float height, int segments = 18) {
    return Once("escape door " + name, [=] { return MeshFactory::Cylinder(radius, height, segments); });
}

// Takes a copy, so the caller's material keeps its shader. At amount 0 the cut is at -0.05, below
// any noise value, and the part is whole; at 0.5 it is at 0.5; at 1 it is at 1.05, above them all,
// and nothing is left. The noise is read at world positions, so neighbouring parts share one
// pattern and are eaten away as a single body.
Material Dissolving(Material m) {
    SceneKit::RegisterSurface(DISSOLVE_SHADER, DISSOLVE_SURFACE);
    m.SetShader(DISSOLVE_SHADER);
    m.SetFloat("_DissolveAmount", 0.0f);
    return m;
}

Material Brass() { return SceneKit::Metal(Color(0.78f, 0.56f, 0.25f, 1), 0.85f, 0.6f); }

float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Fast at first, then settling: halfway through, 1 - 0.125 = 0.875 of the move is done. The
    // clamp keeps a time past the end from overshooting.
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Starts and ends at rest: 0.25 gives about 0.16, 0.5 gives 0.5. The hinge's last swing uses
    // it to set off smoothly from where the ajar door stopped.
    return t * t * (3.0f - 2.0f * t);
}

// Five oak boards, three iron straps with their nails and a knuckle at the
// hinge each, and an iron ring to pull; s is 1 for a leaf reaching from its
// hinge towards +X, -1 towards -X.
void Leaf(GameObject& hinge, float s) {
    const HallLooks::Look& look = HallLooks::ForLevel(1);
    Material oak = SceneKit::Textured(ProceduralTextures::Wood(256, 71), look.wood * Color(0.55f, 0.42f, 0.34f, 1), Vec2(0.35f, 1.6f), 0.25f);
    constexpr int BOARDS = 5;
    const float board = LEAF_WIDTH / BOARDS;
    for (int i = 0; i < BOARDS; ++i) {
        Material m = oak;
        // (i * 3) % 4 runs 0, 3, 2, 1, 0 over the five boards, so no two neighbours get the same
        // shade; the values lie between 0.9 and 0.98.
        const float shade = 0.9f + 0.08f * static_cast<float>((i * 3) % 4) / 3.0f;
        m.SetColor("_Color", m.GetColor("_Color") * Color(shade, shade, shade, 1));
        // Shifts the grain by 0.23 a board so that the boards do not look alike. The first two
        // numbers repeat the tiling given to `oak` above and must change with it.
        m.SetVector("_MainTex_ST", Vec4(0.35f, 1.6f, 0.23f * static_cast<float>(i), 0.0f));
        Part(hinge, "DoorBoard", Box("board", Vec3(board - 0.05f, LEAF_HEIGHT, LEAF_THICK)), m,
             Vec3(s * board * (static_cast<float>(i) + 0.5f), LEAF_HEIGHT * 0.5f + 0.1f, 0));
    }
    const Material iron = HallLooks::Iron();
    for (const float y : {1.4f, 8.6f}) {
        Part(hinge, "DoorStrap", Box("strap", Vec3(LEAF_WIDTH - 0.3f, 0.55f, 0.08f)), iron, Vec3(s * (LEAF_WIDTH * 0.5f + 0.1f), y, LEAF_THICK * 0.5f + 0.04f));
        for (int n = 0; n < 7; ++n) {
            // The strap runs from 0.25 to LEAF_WIDTH - 0.05 measured from the hinge; the seven
            // nails run evenly from 0.55 to LEAF_WIDTH - 0.45, so they stay on the iron, standing
            // 0.06 proud of it.
            Part(hinge, "DoorNail", Box("nail", Vec3(0.14f, 0.14f, 0.08f), 0.03f), iron,
                 Vec3(s * (0.55f + (LEAF_WIDTH - 1.0f) * static_cast<float>(n) / 6.0f), y, LEAF_THICK * 0.5f + 0.1f));
        }
        Part(hinge, "DoorKnuckle", Rod("knuckle", 0.2f, 0.9f, 12), iron, Vec3(-0.05f * s, y, LEAF_THICK * 0.5f));
    }
    // The middle strap runs either side of the lock.
    for (const float side : {-1.0f, 1.0f}) {
        // Measured from the leaf's middle, each piece is 1.5 long about 2.45, so it starts at 1.7,
        // exactly where the 3.4 wide lock plate ends. A wider plate or a moved lock needs these
        // numbers changed too.
        const float x = s * LEAF_WIDTH * 0.5f + side * 2.45f;
        Part(hinge, "DoorStrap", Box("short strap", Vec3(1.5f, 0.55f, 0.08f)), iron, Vec3(x, LOCK_Y - 0.6f, LEAF_THICK * 0.5f + 0.04f));
    }
    Part(hinge, "DoorKnuckle", Rod("knuckle", 0.2f, 0.9f, 12), iron, Vec3(-0.05f * s, LOCK_Y - 0.6f, LEAF_THICK * 0.5f));
    // The pull ring hangs from a boss by the far edge.
    Part(hinge, "RingBoss", Rod("ring boss", 0.22f, 0.12f, 14), iron, Vec3(s * (LEAF_WIDTH - 0.7f), 3.9f, LEAF_THICK * 0.5f + 0.06f), Vec3(90, 0, 0));
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * Math::PI * static_cast<float>(i) / 10.0f;
        // The links start at the bottom of a circle of radius 0.32 about y = 3.6; its top, at
        // 3.92, comes up to the boss at 3.9.
        Part(hinge, "PullRing", Box("ring link", Vec3(0.2f, 0.07f, 0.07f)), iron,
             Vec3(s * (LEAF_WIDTH - 0.7f + 0.32f * std::sin(a)), 3.6f - 0.32f * std::cos(a), LEAF_THICK * 0.5f + 0.14f),
             Vec3(0, 0, a / Math::DEG2RAD));
    }
}

// The big lock on the leaf: a brass case on an iron plate, a shackle through
// a hasp above it, three keyholes ringed in their keys' gems. All of it
// dissolves; its renderers are returned.
std::vector<Ref<MeshRenderer>> BigLock(GameObject& lock) {
    std::vector<Ref<MeshRenderer>> parts;
    // Every part of the lock has to pass through here: one made without it would be missing from
    // the returned list, which is what the behaviour receives as the lock's renderers.
    const auto add = [&parts](GameObject& o) {
        parts.emplace_back(o.GetComponent<MeshRenderer>());
        return &o;
    };
    const Material brass = Dissolving(Brass());
    const Material iron = Dissolving(HallLooks::Iron());
    Material dark = Dissolving(SceneKit::Metal(Color(0.02f, 0.015f, 0.01f, 1), 0.0f, 0.1f));
    add(Part(lock, "LockPlate", Box("lock plate", Vec3(3.4f, 3.0f, 0.1f)), iron, Vec3(0, -0.1f, -0.42f)));
    add(Part(lock, "LockCase", Box("lock case", Vec3(2.9f, 2.1f, 0.55f), 0.12f), brass, Vec3(0, -0.3f, -0.2f)));
    add(Part(lock, "LockBand", Box("lock band", Vec3(2.95f, 0.16f, 0.58f)), dark, Vec3(0, 0.55f, -0.2f)));
    for (const float s : {-1.0f, 1.0f}) {
        add(Part(lock, "Shackle", Rod("shackle leg", 0.14f, 1.3f, 14), iron, Vec3(s * 0.95f, 1.3f, -0.22f)));
        add(Part(lock, "LockRivet", Box("rivet", Vec3(0.16f, 0.16f, 0.1f), 0.04f), brass, Vec3(s * 1.25f, -1.1f, 0.1f)));
        add(Part(lock, "LockRivet", Box("rivet", Vec3(0.16f, 0.16f, 0.1f), 0.04f), brass, Vec3(s * 1.25f, 0.35f, 0.1f)));
    }
    // Laid on its side, the bar joins the legs: they stand 1.9 apart, and 2.04 lets it reach 0.07
    // past the middle of each. The legs end at y = 1.95, the bar's own height, and start at 0.65,
    // 0.1 down inside the case.
    add(Part(lock, "Shackle", Rod("shackle top", 0.14f, 2.04f, 14), iron, Vec3(0, 1.95f, -0.22f), Vec3(0, 0, 90)));
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * KEYHOLE_SPACING;
        Material ring = Dissolving(SceneKit::Metal(Gems()[static_cast<std::size_t>(i)] * 0.8f, 0.4f, 0.8f));
        ring.SetColor("_EmissionColor", Color(Vec3(Gems()[static_cast<std::size_t>(i)]) * 0.5f, 1.0f));
        add(Part(lock, "KeyholeRing", Rod("keyhole ring", 0.27f, 0.06f, 18), ring, Vec3(x, -0.35f, 0.09f), Vec3(90, 0, 0)));
        // The case's face is at z = 0.075. The ring reaches 0.12 and the dark hole 0.14, so the
        // hole shows in front of the ring's solid disc instead of being buried in it.
        add(Part(lock, "Keyhole", Rod("keyhole", 0.11f, 0.08f, 12), dark, Vec3(x, -0.3f, 0.1f), Vec3(90, 0, 0)));
        add(Part(lock, "KeyholeSlot", Box("keyhole slot", Vec3(0.07f, 0.26f, 0.08f)), dark, Vec3(x, -0.46f, 0.1f)));
    }
    return parts;
}

// Light spilling round the door: bright at the opening's edge, falling off
// over the stones outside it, nothing inside it.
const char* const SPILL_SURFACE = R"(
uniform vec4 _EmissionColor = vec4(1.0);
uniform vec4 _GlowRect = vec4(0.35, 0.4, 0.04, 0.0);
uniform float _Emission = 0.25;
void SurfaceMain(inout Surface s) {
    vec2 q = abs(s.uv - 0.5) - _GlowRect.xy;
    float outside = length(max(q, 0.0));
    float g = step(0.0, max(q.x, q.y)) * exp(-outside / _GlowRect.z);
    s.albedo = _EmissionColor.rgb * _Emission * g;
    s.alpha = g;
}
)";

// The glow behind the leaf (the light beyond), its spill round the opening,
// and the light they cast into the hall.
void Glow(GameObject& door, EscapeDoorBehavior::Setup& setup) {
    // Black, so that what is seen of this slab is its emission and not the hall's light on it.
    Material beyond = SceneKit::Metal(Color(0.0f, 0.0f, 0.0f, 1), 0.0f, 0.0f);
    // Its colours are given over-bright (a sapphire door's blue is), and shown at a share.
    beyond.SetColor("_EmissionColor", WARM_GLOW * 3.0f);
    beyond.SetFloat("_Emission", 0.4f);
    GameObject& back = Part(door, "DoorGlowBeyond", Box("beyond", Vec3(OPENING_WIDTH, OPENING_HEIGHT, 0.05f)), beyond,
                            Vec3(0, OPENING_HEIGHT * 0.5f, -0.42f));
    // The light beyond is brightest in the middle of the way out.
    GameObject& heart = Child(door, "DoorGlowHeart", Vec3(0, OPENING_HEIGHT * 0.5f, -0.38f));
    auto& bright = heart.AddComponent<SpriteRenderer>();
    bright.sprite = ProceduralTextures::Glow();
    bright.size = Vec2(OPENING_WIDTH * 1.1f, OPENING_HEIGHT * 0.95f);
    bright.blend = BlendMode::Additive;
    bright.color = Color(1.0f, 0.95f, 0.85f, 0.8f);
    constexpr float SPILL = 3.2f;  // how far past the opening the quad reaches, both sides together
    const Vec2 size(OPENING_WIDTH + SPILL, OPENING_HEIGHT + SPILL);
    // Unlit: the spill is light itself, and takes no highlights of its own.
    if (Engine* engine = Engine::Current()) {
        // Registered on the first door only, as the Has check skips later ones. With no engine or
        // no render module the registration is passed over and the rest of the door is still
        // built.
        if (auto* render = engine->GetModule<RenderModule>(); render && !render->GetRenderer().Shaders().Has(SPILL_SHADER)) {
            render->GetRenderer().Shaders().RegisterSurface(SPILL_SHADER, SPILL_SURFACE, SurfaceLighting::Unlit);
        }
    }
    Material spill(SPILL_SHADER);
    spill.SetColor("_EmissionColor", WARM_GLOW * 2.0f);
    spill.SetFloat("_Emission", 0.25f);
    // The shader works in the quad's 0 to 1 coordinates, so lengths are divided by its size: an
    // opening 8 wide on a quad 11.2 wide has a half width of 0.357. Beside the opening the light
    // falls to about a third at 0.22 out, and at the quad's edge, 1.6 out, it is below a
    // thousandth, so no border shows.
    spill.SetVector("_GlowRect", Vec4(0.5f * OPENING_WIDTH / size.x, 0.5f * OPENING_HEIGHT / size.y, 0.22f / size.x, 0.0f));
    spill.SetBlend(BlendMode::Additive);
    GameObject& halo = Part(door, "DoorEdgeSpill", Once("escape door spill", [size] { return MeshFactory::Quad(size); }), spill,
                            Vec3(0, OPENING_HEIGHT * 0.5f, 0.8f));
    // Only the slab and the spill are handed over, with the lamp below; the sprite in the middle
    // keeps the colour given above.
    setup.backgroundRenderers = {Ref<MeshRenderer>(back.GetComponent<MeshRenderer>()),
                                 Ref<MeshRenderer>(halo.GetComponent<MeshRenderer>())};
    // Low, as if through the gap under the door: it lights the floor before it more than the leaf.
    GameObject& lamp = Child(door, "DoorGlowLight", Vec3(0, 0.6f, 1.8f));
    auto& light = lamp.AddComponent<Light>();
    light.color = WARM_GLOW;
    light.range = 9.0f;
    light.intensity = 0.55f;
    setup.glowLight = Ref<Light>(&light);
}

// The hinge's moves: a rattle against the lock, ajar, and wide open.
Ref<Animator> Hinge(GameObject& hinge, float s) {
    auto& anim = hinge.AddComponent<Animator>();
    // The states outlive this call, so they hold a Ref and look it up at each step; if the leaf is
    // gone, the step does nothing.
    const Ref<GameObject> leaf{&hinge};
    const auto turn = [leaf, s](float yaw) {
        if (GameObject* o = leaf.Get()) o->transform().SetLocalEulerAngles(Vec3(0, s * yaw, 0));
    };
    anim.AddState({"Closed", 0.0f, false, [turn](float, float) { turn(0.0f); }});
    anim.AddState({"Rattle", 0.55f, false, [turn](float t, float) {
        // Three full swings that die away: the first peak, at t = 1/12, is about 1.5 degrees, and
        // the factor 1 - t brings the leaf back to 0 at the end, where Closed holds it.
        turn(-1.6f * std::sin(t * 6.0f * Math::PI) * (1.0f - t));
    }});
    anim.AddState({"Ajar", 0.9f, false, [turn](float t, float) { turn(AJAR_ANGLE * EaseOut(t)); }});
    // Begins at the angle where Ajar ends, so the leaf does not jump: -24 at the start, -64
    // halfway, -104 at the end.
    anim.AddState({"Open", 2.2f, false, [turn](float t, float) { turn(AJAR_ANGLE + (OPEN_ANGLE - AJAR_ANGLE) * EaseInOut(t)); }});
    anim.AddTransition({"Closed", "Rattle", Animator::Trigger(EscapeDoorBehavior::TRY_LOCKED)});
    anim.AddTransition({"Rattle", "Closed", nullptr});
    // Ajar is reached only from Closed, and Open only from Ajar. A rattling door has to return to
    // Closed first, and nothing leads out of Open.
    anim.AddTransition({"Closed", "Ajar", Animator::Trigger(EscapeDoorBehavior::OPEN_TO_AJAR)});
    anim.AddTransition({"Ajar", "Open", Animator::Trigger(EscapeDoorBehavior::OPEN_FULLY)});
    anim.Play("Closed");
    return Ref<Animator>(&anim);
}

// Sparks thrown off the dissolving lock, more and faster as it goes.
Ref<ParticleEffect> DissolveSparks(GameObject& at) {
    auto& fx = at.AddComponent<ParticleEffect>();
    ParticleEffect::Settings s;
    s.looping = false;
    s.playOnAwake = false;
    s.duration = 2.8f;
    s.lifetime = Vec2(0.5f, 1.2f);
    s.speed = Vec2(0.4f, 1.4f);
    s.size = Vec2(0.05f, 0.14f);
    s.direction = Vec3(0, 1, 0.4f);
    s.spread = 70.0f;
    s.shapeRadius = 1.2f;
    s.drag = 0.8f;
    s.bursts = {{0.0f, 30}};
    fx.settings = s;
    fx.SetFloat("SpawnRate", 70.0f);
    fx.SetColor("Color", Color(2.2f, 1.3f, 0.45f, 1.0f));
    fx.SetFloat(EscapeDoorBehavior::DISSOLVE_PERIOD, 0.0f);
    // Runs for each new spark and reads the period as it is then: at 0 a spark gets 0.6 of its
    // speed and 0.7 of its size, at 1 it gets 1.6 and 1.3. The reference to fx is good because fx
    // itself holds this callback.
    fx.onSpawn = [&fx](ParticleEffect::Particle& p) {
        const float period = std::clamp(fx.GetFloat(EscapeDoorBehavior::DISSOLVE_PERIOD), 0.0f, 1.0f);
        p.velocity *= 0.6f + period;
        p.startSize *= 0.7f + 0.6f * period;
    };
    return Ref<ParticleEffect>(&fx);
}

}  // namespace

Template LockKey(int kind) {
    // Out-of-range kinds fall to the nearest one: -1 becomes 0 and 5 becomes 2. The lambda keeps
    // its own copy because it runs when the template is built, not now. Kind 0 is made of
    // gold-coloured metal, the others of grey.
    const int k = std::clamp(kind, 0, 2);
    return Template("EscapeDoorKey", [k](GameObject& root) {
        const Color gem = Gems()[static_cast<std::size_t>(k)];
        const Material metal = Dissolving(k == 0 ? SceneKit::Metal(Color(1.0f, 0.76f, 0.3f, 1), 0.9f, 0.7f)
                                                 : SceneKit::Metal(Color(0.5f, 0.48f, 0.46f, 1), 0.85f, 0.6f));
        Material stone = Dissolving(SceneKit::Metal(gem, 0.1f, 0.95f));
        stone.SetColor("_EmissionColor", Color(Vec3(gem) * 0.6f, 1.0f));
        // The animation moves this child, so the root stays at its key place. The 1.1 is also
        // where Enter begins; changing one without the other would make the key jump.
        GameObject& key = Child(root, "Key", Vec3(0, 0, 1.1f));  // before the lock, until it slides in
        // The shaft goes into the keyhole (-Z); the bow stands out of it.
        Part(key, "KeyShaft", Rod("key shaft", 0.06f, 0.55f, 10), metal, Vec3(0, 0, -0.12f), Vec3(90, 0, 0));
        Part(key, "KeyCollar", Rod("key collar", 0.1f, 0.06f, 12), metal, Vec3(0, 0, 0.17f), Vec3(90, 0, 0));
        // Keys stand 0.8 apart and a bow is 0.72 across, which leaves 0.08 between neighbours.
        Part(key, "KeyBow", Rod("key bow", 0.36f, 0.08f, 20), metal, Vec3(0, 0.0f, 0.26f), Vec3(90, 0, 0));
        Part(key, "KeyGem", Once("escape door key gem", [] { return MeshFactory::Sphere(0.13f, 14, 10); }), stone,
             Vec3(0, 0.0f, 0.32f));
        // In from before the lock, a rest, then a quarter turn.
        auto& anim = key.AddComponent<Animator>();
        const Ref<GameObject> moving{&key};
        anim.AddState({"Enter", 0.3f, false, [moving](float t, float) {
            if (GameObject* o = moving.Get()) o->transform().SetLocalPosition(Vec3(0, 0, 1.1f * (1.0f - EaseOut(t))));
        }});
        anim.AddState({"Rest", 0.3f, false, nullptr});
        anim.AddState({"Turn", 0.5f, false, [moving](float t, float) {
            if (GameObject* o = moving.Get()) {
                // Enter's last step may stop short of the hole, so the key is seated exactly
                // before it turns. The turn is clockwise as seen from the hall, and Turned has no
                // step of its own, so the key keeps that pose.
                o->transform().SetLocalPosition(Vec3(0));
                o->transform().SetLocalEulerAngles(Vec3(0, 0, -90.0f * EaseInOut(t)));
            }
        }});
        anim.AddState({"Turned", 0.0f, false, nullptr});
        anim.AddTransition({"Enter", "Rest", nullptr});
        anim.AddTransition({"Rest", "Turn", nullptr});
        anim.AddTransition({"Turn", "Turned", nullptr});
        anim.Play("Enter");
    });
}

Template Door(bool hingeRight) {
    return Template("EscapeDoor", [hingeRight](GameObject& door) {
        const float s = hingeRight ? -1.0f : 1.0f;
        EscapeDoorBehavior::Setup setup;
        Glow(door, setup);
        // The hinge stands at the left edge, or at the right one when mirrored. Children meant for
        // the doorway's middle undo this with -s * HINGE_X, which brings them back to x = 0 on
        // either kind of door.
        GameObject& hinge = Child(door, "DoorHingeLine", Vec3(s * HINGE_X, 0, LEAF_Z));
        Leaf(hinge, s);
        setup.hingeAnimator = Hinge(hinge, s);
        // The lock and the key places hang on the leaf, in the doorway's middle.
        GameObject& lock = Child(hinge, "BigLock", Vec3(-s * HINGE_X, LOCK_Y, LOCK_FRONT - LEAF_Z));
        setup.bigLock = lock;
        setup.bigLockRenderers = BigLock(lock);
        for (int i = 0; i < EscapeDoorBehavior::KEYS; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            setup.keyTemplates[slot] = LockKey(i);
            // The offsets repeat BigLock's keyholes: -0.8, 0 and 0.8 across and 0.35 below the
            // lock's middle. Move the holes and these places together, or the keys will miss.
            setup.keySpawns[slot] = Child(hinge, "KeySpawn" + std::to_string(i),
                                          Vec3(-s * HINGE_X + (static_cast<float>(i) - 1.0f) * KEYHOLE_SPACING, LOCK_Y - 0.35f,
                                               LOCK_FRONT - LEAF_Z + 0.1f));
        }
        GameObject& sparks = Child(door, "DissolveSparks", Vec3(0, LOCK_Y, LOCK_FRONT + 0.3f));
        setup.dissolveParticleFX = DissolveSparks(sparks);

        // The pointer clicks the leaf; the camera flies to the doorway, looking through it.
        GameObject& click = Child(door, "DoorClick", Vec3(0, OPENING_HEIGHT * 0.5f, LEAF_Z));
        click.SetTag(TAG_INTERACT);
        // Under the door, not the hinge, so it does not swing with the leaf. The box reaches from
        // z = -0.28 to 1.12, far enough to take in the lock and the keys standing in it.
        click.AddComponent<BoxCollider>(Vec3(LEAF_WIDTH, LEAF_HEIGHT, 1.4f), Vec3(0, 0, 0.6f));
        setup.clickables = {Ref<GameObject>(&click)};
        // This point lies inside the closed leaf's thickness and before the glow, so the view from
        // it is clear only once the leaf has swung away.
        setup.cameraMoveToPoint = Child(door, "FinaleCameraPoint", Vec3(0, OPENING_HEIGHT * 0.45f, -0.3f));

        auto& main = door.AddComponent<AudioSource>();
        main.volume = 0.9f;
        setup.mainAudioSource = main;
        GameObject& voices = Child(door, "AngelVoices", Vec3(0, 5, 0));
        auto& angel = voices.AddComponent<AudioSource>();
        angel.volume = 0.8f;
        setup.angelAudioSource = angel;
        GameObject& behind = Child(door, "AmbienceBehind", Vec3(0, 5, -0.4f));
        auto& loop = behind.AddComponent<AudioSource>();
        // The muffled loop plays from the start, as the door begins closed. MuffledLoop returns
        // one shared clip, so this is the same clip the behaviour gets below, next to the
        // unmuffled loop of equal length.
        loop.clip = DoorSounds::MuffledLoop();
        loop.loop = true;
        loop.playOnAwake = true;
        loop.spatial = true;
        setup.loopingAudioSource = loop;
        setup.muffledLoop = DoorSounds::MuffledLoop();
        setup.unmuffledLoop = DoorSounds::UnmuffledLoop();
        setup.lockedSound = DoorSounds::Locked();
        setup.dissolveSound = DoorSounds::Dissolve();
        setup.ajarSound = DoorSounds::Ajar();
        setup.fullOpenSound = DoorSounds::FullOpen();
        setup.angelSound = DoorSounds::Angel();
        // Setup is given away here, so everything the behaviour needs must have been filled in
        // above.
        door.AddComponent<EscapeDoorBehavior>(std::move(setup));
    });
}

}  // namespace lex::EscapeDoor
