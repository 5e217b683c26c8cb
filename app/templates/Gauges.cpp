/*
 * Builds the round's lantern and scale from procedural meshes, wires each to its behaviour, and
 * supplies the recipe for the gold pieces handed to the scale. A builder makes a scaled root,
 * hangs the body pieces under it in the root's local units, then gathers moving parts, renderers,
 * audio sources and clips into a Setup that is moved into the behaviour component. Small body
 * structs carry the needles and renderers from the shell functions to the builders. The bursts are
 * made with playOnAwake off, so they wait for whoever receives their reference. The dial and glass
 * materials name custom surfaces, which RegisterShaders registers separately.
 */
#include "app/templates/Gauges.h"

#include "app/templates/GaugePictures.h"
#include "app/templates/Lights.h"
#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "powers/GoldPieceBehavior.h"
#include "powers/LanternBehavior.h"
#include "powers/ScaleBehavior.h"
#include "presentation/FlameSprite.h"
#include "presentation/SoundLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace lex::Gauges {

namespace {

using SceneKit::Metal;
using SceneKit::Share;

using Sound = SoundLibrary::Sound;

// The dial's enamel glows in the face's colour, brightest at the middle; the
// heart in its lower half glows red while it is present.
const char* const DIAL_SURFACE = R"(
uniform sampler2D _MainTex;
uniform vec4 _Emission = vec4(0.35, 0.14, 0.14, 1.0);
uniform float _HeartPresence = 1.0;
uniform vec4 _HeartColor = vec4(1.0, 0.12, 0.1, 1.0);
float HeartField(vec2 p) {
    float a = dot(p, p) - 1.0;
    return a * a * a - p.x * p.x * p.y * p.y * p.y;
}
void SurfaceMain(inout Surface s) {
    vec4 face = texture(_MainTex, s.uv);
    vec2 c = vec2(s.uv.x * 2.0 - 1.0, 1.0 - s.uv.y * 2.0);
    float r = length(c);
    s.albedo = face.rgb;
    s.alpha = 1.0;
    s.smoothness = mix(0.7, 0.2, face.a);
    s.metallic = mix(0.5, 0.0, face.a);
    vec3 emission = _Emission.rgb * face.a * (0.2 + 0.55 * (1.0 - r * r));
    float f = HeartField((c - vec2(0.0, -0.42)) / 0.15);
    float inside = clamp(-f / max(fwidth(f), 1e-4), 0.0, 1.0) * _HeartPresence;
    s.albedo = mix(s.albedo, vec3(0.35, 0.03, 0.03), inside);
    s.emission = emission + inside * (_HeartColor.rgb * 1.4 + _Emission.rgb * 1.5);
}
)";

// Thin at the middle, thicker at the edges; the heat inside shows most face-on.
const char* const GLASS_SURFACE = R"(
uniform vec4 _Color = vec4(1.0, 0.92, 0.8, 0.18);
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _Emission = 0.1;
void SurfaceMain(inout Surface s) {
    vec3 v = normalize(u_cameraPos - s.worldPos);
    float facing = abs(dot(normalize(s.normal), v));
    float rim = pow(1.0 - facing, 2.0);
    s.albedo = _Color.rgb;
    s.alpha = clamp(_Color.a + 0.6 * rim, 0.0, 1.0);
    s.smoothness = 0.95;
    s.emission = _EmissionColor.rgb * _Emission * (0.3 + 0.7 * facing);
}
)";

// Each call returns a new Material by value, so a piece can adjust the one it gets without a
// shared palette entry to worry about.
Material Brass() { return Metal(Color(0.8f, 0.58f, 0.26f, 1), 0.8f, 0.62f); }
Material DarkBrass() { return Metal(Color(0.45f, 0.31f, 0.15f, 1), 0.75f, 0.5f); }
Material Iron() { return Metal(Color(0.16f, 0.14f, 0.13f, 1), 0.6f, 0.4f); }

// The mesh pointer is taken by value and moved on, so callers that reuse one mesh, as the rods and
// the rim do, simply pass their pointer again. The angles are in degrees and local to the parent.
GameObject& Part(Scene& scene, const std::string& name, Transform& parent, MeshPtr mesh, const Material& material,
                 const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
    GameObject& o = SceneKit::Piece(scene, name, std::move(mesh), material, position, &parent);
    o.transform().SetLocalEulerAngles(euler);
    return o;
}

// A flat disc in XY facing +Z, its picture spread over it (v = 0 at the top).
Mesh Disc(float radius, int segments) {
    Mesh mesh;
    const std::uint32_t centre = mesh.AddVertex(Vec3(0.0f), Vec3(0, 0, 1), Vec2(0.5f));
    // The loop runs to i == segments, so the first rim point is stored twice, at angle 0 and at a
    // full turn. That gives segments + 1 rim vertices and lets the last triangle close the disc
    // without wrapping its index.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 p(std::cos(a), std::sin(a));
        // The UVs are built from the unit direction, not from the radius. DIAL_SURFACE undoes them
        // with 2u - 1 and 1 - 2v, so it gets back p itself: the heart's centre at y = -0.42 lies
        // at v = 0.71 on a disc of any size.
        mesh.AddVertex(Vec3(p * radius, 0.0f), Vec3(0, 0, 1), Vec2(0.5f + 0.5f * p.x, 0.5f - 0.5f * p.y));
    }
    // Rim points run anticlockwise seen from +Z, so centre, i, i + 1 winds the same way as the +Z
    // normal. Swapping two of them would turn the face away.
    for (int i = 0; i < segments; ++i) mesh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
    return mesh;
}

// A half ring of small boxes in XY: the lantern's carrying handle.
Mesh Handle(float radius, float thickness) {
    // Nine links stand 22.5 degrees apart, an arc of about 0.393 of the radius. A length of 0.4 of
    // the radius is just enough for neighbours to touch, so fewer links would need longer boxes.
    const Mesh link = MeshFactory::Box(Vec3(thickness, radius * 0.4f, thickness));
    // The parts hold a pointer to the local link, so Combine has to run before this function
    // returns.
    std::vector<std::pair<const Mesh*, Mat4>> parts;
    for (int i = 0; i <= 8; ++i) {
        const float a = Math::PI * static_cast<float>(i) / 8.0f;
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(std::cos(a) * radius, std::sin(a) * radius, 0.0f));
        // The rotation is applied to the vertices before the translation. At angle 0 the link's
        // long Y side already runs along the circle, and turning it by the same angle keeps it
        // tangent all the way round.
        m = glm::rotate(m, a, Vec3(0, 0, 1));
        parts.emplace_back(&link, m);
    }
    return MeshFactory::Combine(parts);
}

// Adds one more source on every call, so a root can carry several. Keep the returned reference:
// looking the component up by type would not tell them apart.
AudioSource& Source(GameObject& o, float volume, bool loop = false) {
    auto& source = o.AddComponent<AudioSource>();
    source.volume = volume;
    source.loop = loop;
    return source;
}

// A puff of dust where something lands on the desk.
ParticleEffect& DustPuff(Scene& scene, Transform& parent, float radius) {
    GameObject& o = scene.CreateObject("DropDust", &parent);
    auto& dust = o.AddComponent<ParticleEffect>();
    // Burst replaces the whole settings value, so the single fields below have to be set after it
    // or they would be lost.
    dust.settings = ParticleEffect::Settings::Burst(48, 1.0f, Vec2(0.6f, 1.2f), Vec2(0.6f, 1.6f), Vec2(0.12f, 0.3f), 80.0f);
    dust.settings.playOnAwake = false;
    dust.settings.endSizeFactor = 2.2f;
    dust.settings.direction = Vec3(0, 0.25f, 0);
    dust.settings.shapeRadius = radius;
    dust.settings.drag = 3.0f;
    dust.settings.blend = BlendMode::Alpha;
    dust.SetColor("Color", Color(0.55f, 0.48f, 0.4f, 0.5f));
    return dust;
}

// The lantern's flame on its burner: painted frames like the candle's, with a
// small glow inside the glass. It rides with the lantern when the lantern moves.
FlameSprite& Flame(Scene& scene, Transform& parent, const Vec3& at) {
    GameObject& o = scene.CreateObject("LanternFlame", &parent);
    o.transform().SetLocalPosition(at);
    FlameSprite& flame = Lights::Flame(o, ProceduralTextures::FlameKind::Candle, Vec3(0.0f), 0.3f, 0.55f,
                                         Color(1.0f, 0.62f, 0.28f, 0.35f));
    return flame;
}

ParticleEffect& Sparks(Scene& scene, Transform& parent, const Vec3& at) {
    GameObject& o = scene.CreateObject("Ignite", &parent);
    o.transform().SetLocalPosition(at);
    auto& sparks = o.AddComponent<ParticleEffect>();
    sparks.settings = ParticleEffect::Settings::Burst(36, 0.6f, Vec2(0.3f, 0.7f), Vec2(0.4f, 1.1f), Vec2(0.03f, 0.07f), 70.0f);
    sparks.settings.playOnAwake = false;
    sparks.settings.shapeRadius = 0.04f;
    sparks.settings.drag = 2.5f;
    // Red and green above 1 make the sparks brighter than plain white can be, so they read as hot.
    sparks.SetColor("Color", Color(3.0f, 1.6f, 0.5f, 1.0f));
    return sparks;
}

// The scale is uniform and sits on the root, so every piece below it is placed in unscaled units
// and grows with the size.
GameObject& Root(Scene& scene, const std::string& name, const Vec3& position, float yaw, float size) {
    GameObject& root = scene.CreateObject(name);
    root.transform().SetPosition(position);
    root.transform().SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    root.transform().SetLocalScale(Vec3(size));
    return root;
}

}  // namespace

void RegisterShaders() {
    // The names are the same constants the face and glass materials are created with, so both
    // sides stay matched if a name changes.
    SceneKit::RegisterSurface(DIAL_SHADER, DIAL_SURFACE);
    SceneKit::RegisterSurface(GLASS_SHADER, GLASS_SURFACE);
}

// ---- Lantern ----------------------------------------------------------------

namespace {

// What BuildLantern needs back from the shell. The needle is the visible piece itself, and its two
// end positions are local to the lantern's root.
struct LanternBody {
    Ref<GameObject> needle;
    Ref<MeshRenderer> glass;
    Vec3 needleMin, needleMax;
};

// Foot, fuel tank with its gauge plate and needle, glass, cage, cap and handle.
LanternBody LanternShell(Scene& scene, Transform& root) {
    LanternBody body;
    // The pieces stack on the Y axis, each centre half a height above the one below: the foot
    // fills 0 to 0.06, the tank 0.06 to 0.32, the collar 0.32 to 0.37, the glass 0.37 to 1.01 and
    // the cap 1.01 to 1.06. Changing one height means moving all that stands on it.
    Part(scene, "Foot", root, Share(MeshFactory::RoundedBox(Vec3(0.86f, 0.06f, 0.86f), 0.02f)), DarkBrass(), Vec3(0, 0.03f, 0));
    Part(scene, "Tank", root, Share(MeshFactory::RoundedBox(Vec3(0.78f, 0.26f, 0.78f), 0.05f, 4)), Brass(), Vec3(0, 0.19f, 0));
    Material plate(ShaderLibrary::UNLIT);
    plate.SetTexture("_MainTex", GaugePictures::FuelPlate());
    plate.SetColor("_Color", Color(0.95f, 0.9f, 0.85f, 1));
    // The tank's front is at z = 0.39, so the plate floats 0.002 before it to avoid flicker
    // between the two surfaces. The needle's back, at 0.394, clears the plate by the same amount.
    Part(scene, "FuelPlate", root, Share(MeshFactory::Quad(Vec2(0.64f, 0.16f))), plate, Vec3(0, 0.19f, 0.392f));
    // The needle slides between the plate's empty and full marks.
    const float reach = 0.64f * 0.5f - 0.64f * 0.08f;
    // The plate is 0.64 wide and 8% is left at either end, so reach is 0.32 - 0.0512 = 0.2688 and
    // the needle travels from x = -0.2688 to 0.2688. A change to the plate's width must be
    // repeated in reach.
    body.needleMin = Vec3(-reach, 0.19f, 0.402f);
    body.needleMax = Vec3(reach, 0.19f, 0.402f);
    Material needle = Metal(Color(0.5f, 0.05f, 0.04f, 1), 0.2f, 0.5f);
    needle.SetColor("_EmissionColor", LanternBehavior::NEEDLE_RED);
    needle.SetFloat("_Emission", 2.0f);
    body.needle = Part(scene, "Needle", root, Share(MeshFactory::Box(Vec3(0.024f, 0.17f, 0.016f))), needle, body.needleMin);
    Part(scene, "Collar", root, Share(MeshFactory::Cylinder(0.3f, 0.05f, 24)), DarkBrass(), Vec3(0, 0.345f, 0));
    Part(scene, "Burner", root, Share(MeshFactory::Cylinder(0.07f, 0.09f, 12)), Iron(), Vec3(0, 0.41f, 0));

    Material glass(GLASS_SHADER);
    glass.SetBlend(BlendMode::Alpha);
    // Without culling, the far wall of the cylinder shows through the near one. The surface shader
    // takes the absolute value of the facing term, so walls seen from behind are shaded alike.
    glass.SetCull(CullMode::None);
    glass.SetColor("_EmissionColor", Color(0, 0, 0, 1));
    glass.SetFloat("_Emission", 0.1f);
    body.glass = Part(scene, "Glass", root, Share(MeshFactory::Cylinder(0.25f, 0.64f, 32)), glass, Vec3(0, 0.69f, 0))
                     .GetComponent<MeshRenderer>();
    // The rods stand at 0.2 on both axes, about 0.283 from the middle, which keeps them just
    // outside the glass radius of 0.25. Their 0.66 height sinks 0.01 into the collar and the cap.
    const MeshPtr rod = Share(MeshFactory::Box(Vec3(0.035f, 0.66f, 0.035f)));
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) Part(scene, "Rod", root, rod, Brass(), Vec3(x * 0.2f, 0.69f, z * 0.2f));
    }
    Part(scene, "Cap", root, Share(MeshFactory::Cylinder(0.31f, 0.05f, 24)), DarkBrass(), Vec3(0, 1.035f, 0));
    Part(scene, "Chimney", root, Share(MeshFactory::Cylinder(0.19f, 0.1f, 20)), Brass(), Vec3(0, 1.11f, 0));
    Part(scene, "Vent", root, Share(MeshFactory::Cylinder(0.08f, 0.08f, 12)), DarkBrass(), Vec3(0, 1.2f, 0));
    Part(scene, "Handle", root, Share(Handle(0.2f, 0.03f)), Brass(), Vec3(0, 1.2f, 0));
    return body;
}

}  // namespace

// The builder only creates and connects. Flame, light and effects are children of the root, so
// moving the root carries them along.
LanternParts BuildLantern(Scene& scene, const Vec3& position, float yaw, float size, const Ref<UiImage>& fuelGauge) {
    GameObject& root = Root(scene, "Lantern", position, yaw, size);
    const LanternBody body = LanternShell(scene, root.transform());
    // The burner's centre is at 0.41 and it is 0.09 high, so 0.455 is its top, where the flame
    // sits.
    FlameSprite& flame = Flame(scene, root.transform(), Vec3(0, 0.455f, 0));
    ParticleEffect& ignite = Sparks(scene, root.transform(), Vec3(0, 0.5f, 0));
    GameObject& glow = scene.CreateObject("LanternLight", &root.transform());
    glow.transform().SetLocalPosition(Vec3(0, 0.62f, 0.05f));
    auto& light = glow.AddComponent<Light>();
    light.color = Color(1.0f, 0.62f, 0.28f, 1);
    light.intensity = 2.4f;
    light.range = 6.5f;

    SoundLibrary& sounds = SoundLibrary::Shared();
    LanternBehavior::Setup setup;
    setup.needleObject = body.needle;
    setup.needleMin = body.needleMin;
    setup.needleMax = body.needleMax;
    // Four fifths of the travel: -0.2688 + 0.5376 * 0.8 = 0.161, in line with the 0.8 mark on the
    // fuel plate.
    setup.needleCursedMax = body.needleMin + (body.needleMax - body.needleMin) * 0.8f;
    setup.uiHelper = fuelGauge;
    setup.ambientLight = light;
    setup.flameFX = flame;
    setup.igniteFX = ignite;
    setup.cylinderRenderer = body.glass;
    // Loop, one-shots and countdown each get a source of their own, so changing the clip or
    // stopping one leaves the others alone.
    setup.loopSource = Source(root, 0.7f, true);
    setup.oneShotSource = Source(root, 1.0f);
    AudioSource& tick = Source(root, 0.8f);
    tick.clip = sounds.One(Sound::LanternTick);
    setup.countdownSource = tick;
    setup.standardLoop = sounds.One(Sound::LanternFlameLoop);
    setup.chokeLoop = sounds.One(Sound::LanternChokeLoop);
    // Takes the last clip of the list, so the list must hold at least one.
    setup.dropSound = sounds.Get(Sound::PlayFieldDrop).back();
    setup.introSound = sounds.One(Sound::TileWhoosh);
    setup.igniteSound = sounds.One(Sound::LanternIgnite);
    setup.refuelSounds = sounds.Get(Sound::LanternRefuel);
    setup.warningSounds = sounds.Get(Sound::LanternWarning);

    LanternParts parts;
    parts.root = root;
    // The setup is moved from here, so nothing below may read it.
    parts.lantern = root.AddComponent<LanternBehavior>(std::move(setup));
    parts.dropVFX = DustPuff(scene, root.transform(), 0.4f);
    return parts;
}

// ---- Scale ------------------------------------------------------------------

namespace {

// The needle and goal here are the empty pivots, not the visible pieces: turning a pivot swings
// its pointer round the dial's centre.
struct ScaleBody {
    Ref<GameObject> needle, goal;
    Ref<MeshRenderer> face;
    Vec3 panTop;  // local
};

// Heights and depths shared by the shell and the pointers, in the root's local units. The dial
// parts are all placed from DIAL_Y and DIAL_Z and so move together.
constexpr float DIAL_Y = 0.56f;
constexpr float DIAL_Z = 0.3f;
constexpr float PAN_Y = 1.14f;
constexpr float PAN_RADIUS = 0.5f;

// The needle and the goal marker turn on pivots whose left axis points into
// the dial, so a growing angle turns them clockwise as the player sees them.
void DialPointers(Scene& scene, Transform& root, ScaleBody& body) {
    // The -90 degree yaw turns local X out towards the player and leaves Y up. Below this object X
    // is therefore depth, Y runs along a pointer and Z is its width.
    GameObject& dial = scene.CreateObject("Dial", &root);
    dial.transform().SetLocalPosition(Vec3(0, DIAL_Y, DIAL_Z + 0.03f));
    dial.transform().SetLocalEulerAngles(Vec3(0, -90.0f, 0));
    GameObject& needlePivot = scene.CreateObject("NeedlePivot", &dial.transform());
    GameObject& goalPivot = scene.CreateObject("GoalPivot", &dial.transform());
    Material steel = Metal(Color(0.9f, 0.88f, 0.82f, 1), 0.7f, 0.7f);
    steel.SetColor("_EmissionColor", Color(0.12f, 0.11f, 0.1f, 1));
    // The needle spans y from -0.03 to 0.27, with the tail reaching back to -0.08 past the pivot.
    Part(scene, "Needle", needlePivot.transform(), Share(MeshFactory::Box(Vec3(0.012f, 0.3f, 0.026f))), steel,
         Vec3(0.012f, 0.12f, 0));
    Part(scene, "Tail", needlePivot.transform(), Share(MeshFactory::Box(Vec3(0.012f, 0.08f, 0.05f))), steel,
         Vec3(0.012f, -0.04f, 0));
    Material marker = Metal(Color(0.95f, 0.9f, 0.8f, 1), 0.1f, 0.6f);
    marker.SetColor("_EmissionColor", Color(1.5f, 1.3f, 0.95f, 1));
    // The marker covers radius 0.30 to 0.37, beyond the needle's tip at 0.27 and inside the face's
    // 0.4, so the two never cover each other.
    Part(scene, "GoalMarker", goalPivot.transform(), Share(MeshFactory::Box(Vec3(0.02f, 0.07f, 0.045f))), marker,
         Vec3(0.004f, 0.335f, 0), Vec3(0, 0, 0));
    body.needle = needlePivot;
    body.goal = goalPivot;
}

ScaleBody ScaleShell(Scene& scene, Transform& root) {
    ScaleBody body;
    Part(scene, "Base", root, Share(MeshFactory::RoundedBox(Vec3(1.1f, 0.08f, 0.72f), 0.03f)), DarkBrass(), Vec3(0, 0.04f, 0));
    Part(scene, "Body", root, Share(MeshFactory::RoundedBox(Vec3(0.98f, 0.94f, 0.56f), 0.12f, 4)), Brass(), Vec3(0, 0.55f, 0));
    // Cylinders stand along Y, and the 90 degree pitch lays this one flat against the front. It
    // ends at z = 0.31, and the face at 0.312 lies just before it.
    Part(scene, "Bezel", root, Share(MeshFactory::Cylinder(0.43f, 0.06f, 40)), DarkBrass(), Vec3(0, DIAL_Y, DIAL_Z - 0.02f),
         Vec3(90, 0, 0));
    Material face(DIAL_SHADER);
    face.SetTexture("_MainTex", GaugePictures::DialFace());
    face.SetFloat("_HeartPresence", 1.0f);
    body.face = Part(scene, "Face", root, Share(Disc(0.4f, 48)), face, Vec3(0, DIAL_Y, DIAL_Z + 0.012f))
                    .GetComponent<MeshRenderer>();
    Part(scene, "Hub", root, Share(MeshFactory::Cylinder(0.04f, 0.05f, 16)), Brass(), Vec3(0, DIAL_Y, DIAL_Z + 0.05f),
         Vec3(90, 0, 0));
    DialPointers(scene, root, body);
    Part(scene, "Stem", root, Share(MeshFactory::Cylinder(0.07f, 0.14f, 12)), DarkBrass(), Vec3(0, PAN_Y - 0.08f, 0));
    GameObject& pan = Part(scene, "Pan", root, Share(MeshFactory::Cylinder(PAN_RADIUS, 0.04f, 40)), Brass(), Vec3(0, PAN_Y, 0));
    // A square box stands in for the round pan. It is 0.9 wide, so its sides lie 0.45 from the
    // middle, and its top matches the visible pan.
    pan.AddComponent<BoxCollider>(Vec3(PAN_RADIUS * 1.8f, 0.04f, PAN_RADIUS * 1.8f));
    // A low rim keeps the pile on the pan.
    const MeshPtr rim = Share(MeshFactory::Box(Vec3(0.2f, 0.07f, 0.03f)));
    for (int i = 0; i < 16; ++i) {
        // The angle is kept in degrees for the piece's yaw and in radians for sin and cos. Using
        // the same angle for both turns each wall's thin side towards the middle. Sixteen walls
        // 0.2 wide stand about 0.195 apart, so they close the ring.
        const float a = 360.0f * static_cast<float>(i) / 16.0f;
        const float r = a * Math::DEG2RAD;
        GameObject& wall = Part(scene, "Rim", root, rim, Brass(),
                                Vec3(std::sin(r) * PAN_RADIUS, PAN_Y + 0.05f, std::cos(r) * PAN_RADIUS), Vec3(0, a, 0));
        // The collider is 0.12 high against the visible 0.07. Raising it by half the difference,
        // 0.025, keeps the bottoms level and puts all the extra height on top.
        wall.AddComponent<BoxCollider>(Vec3(0.2f, 0.12f, 0.03f), Vec3(0, 0.025f, 0));
    }
    body.panTop = Vec3(0, PAN_Y + 0.02f, 0);
    return body;
}

}  // namespace

// The size must not be zero, because the spawn height is divided by it. The division cancels the
// root's scale: at size 2 the offset is 0.75 local units, which is 1.5 in the world again.
ScaleParts BuildScale(Scene& scene, const Vec3& position, float yaw, float size, const GaugeHud::Hud& hud) {
    GameObject& root = Root(scene, "Scale", position, yaw, size);
    const ScaleBody body = ScaleShell(scene, root.transform());

    SoundLibrary& sounds = SoundLibrary::Shared();
    ScaleBehavior::Setup setup;
    // High enough above the pan that a falling piece lands hard enough to ring.
    setup.goldSpawnPoint = body.panTop + Vec3(0.0f, 1.5f / size, 0.0f);
    setup.goldTemplate = GoldPieceTemplate();
    setup.needleObject = body.needle;
    setup.goalObject = body.goal;
    setup.uiGoalImage = hud.goalFill;
    setup.uiProgressImage = hud.progressFill;
    setup.scaleFaceRenderer = body.face;
    // Removing gold has its own source, so its sounds and volume stay apart from the other
    // one-shots.
    setup.oneShotSource = Source(root, 1.0f);
    setup.goldRemoveSource = Source(root, 0.9f);
    setup.dropSound = sounds.One(Sound::ScaleDrop);
    setup.goalSlideSound = sounds.One(Sound::ScaleGoalSlide);
    setup.completeSound = sounds.One(Sound::ScaleComplete);
    setup.goldRemoveSounds = sounds.Get(Sound::GoldRemove);
    setup.satisfiedSounds = sounds.Get(Sound::ScaleSatisfied);
    setup.unsatisfiedSounds = sounds.Get(Sound::ScaleUnsatisfied);

    ScaleParts parts;
    parts.root = root;
    parts.scale = root.AddComponent<ScaleBehavior>(std::move(setup));
    parts.dropVFX = DustPuff(scene, root.transform(), 0.5f);
    return parts;
}

// ---- Gold ---------------------------------------------------------------------

Template GoldPieceTemplate() {
    // The recipe captures nothing, so the template can outlive the builder that asked for it.
    return Template("GoldPiece", [](GameObject& root) {
        // The mesh is built on the first run and kept for all later pieces, while the material is
        // made anew for each one.
        static const MeshPtr coin = Share(MeshFactory::Cylinder(0.075f, 0.024f, 14));
        Material gold = Metal(Color(1.0f, 0.76f, 0.3f, 1), 0.9f, 0.75f);
        gold.SetColor("_EmissionColor", Color(0.3f, 0.17f, 0.03f, 1));
        root.AddComponent<MeshRenderer>(coin, gold);
        // A flat box 0.14 wide approximates the coin of diameter 0.15, with the same 0.024
        // thickness, so pieces can lie flat on each other.
        root.AddComponent<BoxCollider>(Vec3(0.14f, 0.024f, 0.14f));
        auto& body = root.AddComponent<Rigidbody>(0.05f);
        body.SetAngularDrag(0.5f);

        // The puff sits on a child object, and the piece's behaviour receives it below together
        // with the body and the sound source.
        GameObject& puff = root.scene().CreateObject("Poof", &root.transform());
        auto& poof = puff.AddComponent<ParticleEffect>();
        poof.settings = ParticleEffect::Settings::Burst(18, 0.5f, Vec2(0.25f, 0.48f), Vec2(0.3f, 0.9f), Vec2(0.12f, 0.22f), 180.0f);
        poof.settings.playOnAwake = false;
        poof.settings.endSizeFactor = 2.0f;
        poof.settings.shapeRadius = 0.05f;
        poof.settings.drag = 4.0f;
        poof.SetColor("Color", Color(2.2f, 1.7f, 0.9f, 0.9f));

        auto& ring = root.AddComponent<AudioSource>();
        ring.volume = 0.6f;
        GoldPieceBehavior::Setup setup;
        setup.as = ring;
        setup.soundClips = SoundLibrary::Shared().Get(Sound::GoldPieceDrop);
        setup.poofFX = poof;
        setup.rigidBody = body;
        root.AddComponent<GoldPieceBehavior>(std::move(setup));
    });
}

}  // namespace lex::Gauges
