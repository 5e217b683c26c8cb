/*
 * Builds the hidden-word plates in code: meshes, marker images, sounds, effects and the border
 * shader. HiddenWordTemplates makes a Template per word length through WordTemplate, whose
 * function fills a game object, gathers its parts in a HiddenWord::Setup and moves that into the
 * HiddenWord component last. The setup also carries the shard template from GibTemplate and the
 * clips from PlateSounds. Meshes, markers and clips sit in function statics, made on first use and
 * shared by later plates. PlateMaterial and RegisterPlateShader meet through the name
 * PLATE_SHADER, and PlateWidth is the one size that mesh, colliders, border and shards agree on.
 */
#include "app/templates/WordPlates.h"

#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "presentation/GibSingle.h"
#include "presentation/GibberBehavior.h"
#include "presentation/ProceduralTextures.h"
#include "round/HiddenCharacter.h"
#include "round/HiddenWord.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lex::WordPlates {

namespace {

using SceneKit::Share;

using Clip = std::shared_ptr<const AudioClip>;

// Draws a 64 by 64 mask: white everywhere, with the shape in the alpha channel alone, so the
// sprite's colour can tint it. The kind numbers match the marker slots that WordTemplate fills.
ImagePtr Marker(int kind) {
    constexpr int N = 64;
    auto image = std::make_shared<Image>(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Pixel centres mapped to -1..1 on both axes; the half pixel keeps the shape
            // symmetric, from -0.984 at x = 0 to 0.984 at x = 63.
            const float u = (x + 0.5f) / N * 2.0f - 1.0f, v = (y + 0.5f) / N * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            float a = 0.0f;
            switch (kind) {
                case 0: a = std::fabs(u) + std::fabs(v) < 0.8f ? 1.0f : 0.0f; break;                      // loot: a gem
                case 1: a = std::fabs(r - 0.6f) < 0.14f || r < 0.16f ? 1.0f : 0.0f; break;                 // cursed: an eye
                case 2: a = (std::fabs(u - v) < 0.22f || std::fabs(u + v) < 0.22f) && r < 0.9f ? 1.0f : 0.0f; break;  // death: a cross
                default: {                                                                                 // bonanza: a star
                    const float angle = std::atan2(v, u);
                    // The cosine's absolute value repeats every 72 degrees, which gives five
                    // points. The outline runs from radius 0.35 in the notches to 0.8 at the tips,
                    // and the cube narrows the points.
                    a = r < 0.35f + 0.45f * std::pow(std::fabs(std::cos(2.5f * angle)), 3.0f) ? 1.0f : 0.0f;
                }
            }
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * N + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return image;
}

struct Sounds {
    std::vector<Clip> breakClips, breakLoot, breakDeathWord, revealCursed, bonanzaSingle, curseBreakSingle;
};

// One stone crack: noise through a falling band-pass for the grit, over a knock pitched at a
// quarter of the cutoff. A cutoff of 2400 sweeps down to 960 with the knock at 600, so one number
// shifts the whole sound.
Clip Crack(Synth& synth, const std::string& name, float cutoff) {
    Synth::Samples noise = synth.MakeNoise(Synth::Noise::White, 0.35f);
    SynthFilter::BandPass(Sweep(cutoff, cutoff * 0.4f), 1.2f).Process(noise);
    SynthEnvelope::Exponential(0.002f, 0.25f).Apply(noise);
    Synth::Samples knock = Synth::Modal(0.35f, cutoff * 0.25f, {{1.0f, 1.0f, 0.15f}, {2.7f, 0.5f, 0.08f}});
    return Synth::Render(name, Synth::Mix({{noise, 0.8f}, {knock, 0.6f}}));
}

// The clips are rendered once, on the first call, and live until the program ends, so the returned
// reference stays valid. The first plate built pays for the synthesis.
const Sounds& PlateSounds() {
    static const Sounds sounds = [] {
        Synth synth(41);
        Sounds s;
        s.breakClips = {Crack(synth, "PlateBreakA", 2400.0f), Crack(synth, "PlateBreakB", 3100.0f)};
        Synth::Samples coins = Synth::Fm(0.6f, Sweep(1568.0f), 3.5f, Sweep(4.0f, 0.5f));
        SynthEnvelope::Exponential(0.002f, 0.5f).Apply(coins);
        s.breakLoot = {Synth::Render("PlateBreakLoot", Synth::Mix({{coins, 0.7f}, {Synth::Sine(0.5f, Sweep(2349.0f)), 0.2f, 0.08f}}))};
        Synth::Samples boom = Synth::Sine(1.4f, Sweep(90.0f, 38.0f));
        SynthEnvelope::Exponential(0.01f, 1.3f).Apply(boom);
        s.breakDeathWord = {Synth::Render("DeathWordToll", boom)};
        // The two saws start about a semitone apart (220 and 233) and glide down at different
        // rates, crossing on the way to 180 and 170. The changing beat between them makes the
        // sound sour.
        Synth::Samples sour = Synth::Mix({{Synth::Saw(1.2f, Sweep(220.0f, 180.0f)), 0.5f}, {Synth::Saw(1.2f, Sweep(233.0f, 170.0f)), 0.5f}});
        SynthFilter::LowPass(Sweep(1400.0f, 300.0f)).Process(sour);
        SynthEnvelope::Adsr(0.05f, 0.3f, 0.6f, 0.6f).Apply(sour);
        s.revealCursed = {Synth::Render("CursedReveal", sour)};
        Synth::Samples chime = Synth::Modal(1.2f, 880.0f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 0.7f}, {3.0f, 0.3f, 0.5f}});
        s.bonanzaSingle = {Synth::Render("BonanzaChime", chime)};
        Synth::Samples glass = Synth::Fm(0.8f, Sweep(1318.0f), 1.41f, Sweep(2.0f, 0.2f));
        SynthEnvelope::Exponential(0.002f, 0.7f).Apply(glass);
        s.curseBreakSingle = {Synth::Render("CurseBreak", glass)};
        return s;
    }();
    return sounds;
}

// ---- Plates ---------------------------------------------------------------------

MeshPtr PlateMesh(int letters) {
    const float w = PlateWidth(letters);
    Mesh plate = MeshFactory::RoundedBox(Vec3(w, PLATE_HEIGHT, PLATE_DEPTH), 0.09f, 2);
    plate.SetColor(Color(1.0f));
    // The letter slots: dark recesses that take no border (alpha 0 tells the shader).
    Mesh slot = MeshFactory::RoundedBox(Vec3(LETTER_PITCH * 0.84f, PLATE_HEIGHT * 0.78f, 0.06f), 0.05f, 2);
    slot.SetColor(Color(0.2f, 0.18f, 0.17f, 0.0f));
    std::vector<std::pair<const Mesh*, Mat4>> parts{{&plate, Mat4(1.0f)}};
    for (int i = 0; i < letters; ++i) {
        // Centres the row on the plate: four letters stand at -1.2, -0.4, 0.4 and 1.2.
        // WordTemplate places the letter texts with the same formula, so the two must change
        // together.
        const float x = (static_cast<float>(i) - (letters - 1) * 0.5f) * LETTER_PITCH;
        // A slot is 0.06 deep and centred on the front face at 0.15, so it reaches 0.03 out, to
        // 0.18. Lying flush with the face it would flicker against it.
        parts.emplace_back(&slot, glm::translate(Mat4(1.0f), Vec3(x, 0.0f, PLATE_DEPTH * 0.5f)));
    }
    return Share(MeshFactory::Combine(parts));
}

Material PlateMaterial(int letters) {
    Material m(PLATE_SHADER);
    m.SetColor("_Color", Color(0.62f, 0.56f, 0.5f, 1.0f));
    m.SetColor(HiddenWord::BORDER_COLOR, Color(0.07f, 0.07f, 0.07f, 1.0f));
    m.SetColor(HiddenWord::EMISSION_COLOR, Color(0.0f));
    // The shader measures the border in UV, so the width is divided by the plate's size on each
    // axis to look equally thick on both. For three letters 0.13 becomes about 0.046 across and
    // 0.118 up.
    m.SetVector("_BorderWidth", Vec4(0.13f / PlateWidth(letters), 0.13f / PLATE_HEIGHT, 0.0f, 0.0f));
    m.SetFloat("_Smoothness", 0.45f);
    return m;
}

// Adds a child object with an effect that waits to be played. The scene owns it; callers adjust
// the returned reference. Replacing the whole settings struct afterwards also replaces the cleared
// playOnAwake.
ParticleEffect& Effect(GameObject& parent, const std::string& name, Vec3 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.settings.playOnAwake = false;
    return fx;
}

// The kind effect: a burst when a kind is given, then a glow along the plate
// in the effect's "GlyphColor".
ParticleEffect& KindEffect(GameObject& root, float width) {
    ParticleEffect& fx = Effect(root, "KindEffect", Vec3(0.0f, 0.0f, PLATE_DEPTH * 0.5f + 0.05f));
    fx.settings.looping = true;
    fx.settings.duration = 10000.0f;  // the burst fires once; the glow goes on until stopped
    fx.settings.bursts = {{0.0f, 36}};
    fx.settings.lifetime = Vec2(0.6f, 1.3f);
    fx.settings.speed = Vec2(0.04f, 0.16f);
    fx.settings.size = Vec2(0.02f, 0.045f);
    fx.settings.spread = 70.0f;
    fx.settings.shapeRadius = 0.02f;
    fx.SetFloat("SpawnRate", 10.0f);
    fx.SetFloat(HiddenWord::GRAVITY_MOD, -0.02f);
    // Spreads new particles over the plate face instead of the small emitter. The colour is read
    // at each spawn, so a new glyph colour shows on the next particles while older ones keep
    // theirs. The callback refers to its own component, and width is copied because the parameter
    // is gone by then.
    fx.onSpawn = [&fx, width](ParticleEffect::Particle& p) {
        p.color = fx.GetColor(HiddenWord::GLYPH_COLOR);
        const Transform& t = fx.transform();
        // The offsets follow the plate's own axes and scale, so the glow still covers a turned or
        // resized plate. At scale 1 with three letters it reaches 1.4 to either side and 0.44 up
        // and down.
        p.position += t.Right() * (FxRandom::Range(-0.5f, 0.5f) * width * t.LossyScale().x) +
                      t.Up() * (FxRandom::Range(-0.4f, 0.4f) * PLATE_HEIGHT * t.LossyScale().y);
    };
    return fx;
}

constexpr float SHARD_ANGULAR_DRAG = 3.0f;
constexpr float SHARD_MASS = 0.6f;  // the burst's 150 N for one step sends the nearest ones off at up to 5 m/s
constexpr int SHARD_ROWS = 2;

// The broken plate: a piece per letter and row where the plate stood, blown
// apart from just behind its middle; each piece fades out on its own.
Template GibTemplate(int letters) {
    return Template("PlateShards" + std::to_string(letters), [letters](GameObject& root) {
        const float w = PlateWidth(letters);
        // The margin is shared out among the columns, so a piece is wider than a letter slot: 2.8
        // / 3 = 0.933 for three letters, against a pitch of 0.8.
        const Vec3 size(w / static_cast<float>(letters), PLATE_HEIGHT / SHARD_ROWS, PLATE_DEPTH);
        // Shared by the shard templates of all lengths and indexed by letter count, so eight
        // entries allow at most seven letters.
        static std::array<MeshPtr, 8> meshes;
        MeshPtr& mesh = meshes[static_cast<std::size_t>(letters)];
        if (!mesh) mesh = Share(MeshFactory::RoundedBox(size * 0.94f, 0.05f, 1));
        // Painted at the size the running engine allows (a headless run's are tiny).
        const Material stone =
            SceneKit::Textured(ProceduralTextures::Flagstones(64, 17), Color(1.0f), Vec2(0.25f), 0.3f);
        GibberBehavior::Setup burst;
        burst.expOrigin = Vec3(0.0f, 0.0f, -PLATE_DEPTH);
        for (int row = 0; row < SHARD_ROWS; ++row) {
            for (int column = 0; column < letters; ++column) {
                GameObject& piece = root.scene().CreateObject("Shard", &root.transform());
                // Cell centres of a grid that fills the plate. With three letters the columns
                // stand at -0.933, 0 and 0.933 and the rows at -0.275 and 0.275. The 0.94 factor
                // on mesh and collider leaves gaps, so neighbours don't start out overlapping and
                // push each other away.
                piece.transform().SetLocalPosition(Vec3((static_cast<float>(column) + 0.5f) * size.x - w * 0.5f,
                                                        (static_cast<float>(row) + 0.5f) * size.y - PLATE_HEIGHT * 0.5f, 0.0f));
                auto& renderer = piece.AddComponent<MeshRenderer>(mesh, stone);
                piece.AddComponent<BoxCollider>(size * 0.94f);
                auto& body = piece.AddComponent<Rigidbody>(SHARD_MASS);
                // Stone shards stop tumbling soon, so a pile settles and sleeps.
                body.SetAngularDrag(SHARD_ANGULAR_DRAG);
                piece.AddComponent<GibSingle>(renderer);
                burst.gibs.emplace_back(body);
            }
        }
        // Added after the loop because the setup is moved in and must already list the bodies.
        root.AddComponent<GibberBehavior>(std::move(burst));
        auto& dust = root.AddComponent<ParticleEffect>();
        dust.settings = ParticleEffect::Settings::Burst(40, 1.0f, Vec2(0.4f, 1.0f), Vec2(0.2f, 0.9f), Vec2(0.01f, 0.03f), 180.0f);
        dust.SetFloat("SpawnRate", 0.0f);
        dust.SetFloat(HiddenWord::GRAVITY_MOD, 0.4f);
        dust.SetColor("Color", Color(1.4f, 1.2f, 0.9f, 1.0f));
    });
}

// Assembles a whole plate around the root object. Each part is created first and then entered in
// the setup, so a new part that HiddenWord needs has to be in place before the final AddComponent.
Template WordTemplate(int letters) {
    return Template("HiddenWord" + std::to_string(letters), [letters](GameObject& root) {
        static const std::array<ImagePtr, 4> markers{Marker(0), Marker(1), Marker(2), Marker(3)};
        // Indexed by letter count like the shard meshes; a word of eight letters would need a
        // larger array in both places.
        static std::array<MeshPtr, 8> meshes;
        if (!meshes[static_cast<std::size_t>(letters)]) meshes[static_cast<std::size_t>(letters)] = PlateMesh(letters);
        Scene& scene = root.scene();
        const float w = PlateWidth(letters);
        HiddenWord::Setup setup;

        auto& plate = root.AddComponent<MeshRenderer>(meshes[static_cast<std::size_t>(letters)], PlateMaterial(letters));
        setup.renderer = plate;
        root.AddComponent<BoxCollider>(Vec3(w, PLATE_HEIGHT, PLATE_DEPTH));
        // Kinematic, so neither gravity nor collisions move the plate.
        root.AddComponent<Rigidbody>(1.0f).SetKinematic(true);
        auto& audio = root.AddComponent<AudioSource>();
        setup.audioSource = audio;

        for (int i = 0; i < letters; ++i) {
            GameObject& slot = scene.CreateObject("Letter" + std::to_string(i), &root.transform());
            // At depth 0.185 the text lies 0.005 in front of the slot's face at 0.18, close enough
            // to look written on it.
            slot.transform().SetLocalPosition(
                Vec3((static_cast<float>(i) - (letters - 1) * 0.5f) * LETTER_PITCH, 0.0f, PLATE_DEPTH * 0.5f + 0.035f));
            auto& text = slot.AddComponent<WorldText>();
            text.SetSize(Vec2(LETTER_PITCH * 0.9f, PLATE_HEIGHT * 0.9f));
            text.Style().fontSize = 84;
            text.Refresh();
            setup.hiddenChars.emplace_back(slot.AddComponent<HiddenCharacter>(HiddenCharacter::Setup{text}));
        }

        GameObject& button = scene.CreateObject("RevealButton", &root.transform());
        button.SetTag(TAG_INTERACT);
        // The extra 0.1 of depth puts the button's front at 0.2, ahead of the plate's own collider
        // at 0.15, so a ray from the front meets the button first once it is enabled. It starts
        // disabled.
        auto& buttonCollider = button.AddComponent<BoxCollider>(Vec3(w, PLATE_HEIGHT, PLATE_DEPTH + 0.1f));
        buttonCollider.SetEnabled(false);
        setup.revealButton = buttonCollider;

        GameObject& marker = scene.CreateObject("KindMarker", &root.transform());
        // Centred on the top edge near the left corner, at depth 0.21, so it draws in front of the
        // letters. Its alpha of 0 below keeps it unseen at first.
        marker.transform().SetLocalPosition(Vec3(-w * 0.5f + 0.15f, PLATE_HEIGHT * 0.5f, PLATE_DEPTH * 0.5f + 0.06f));
        auto& sprite = marker.AddComponent<SpriteRenderer>();
        sprite.size = Vec2(0.5f);
        sprite.color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        setup.pulsingSprite = sprite;
        setup.lootSprite = markers[0];
        setup.cursedSprite = markers[1];
        setup.deathSprite = markers[2];
        setup.bonanzaSprite = markers[3];

        setup.enhancedVfx = KindEffect(root, w);
        ParticleEffect& loot = Effect(root, "LootExplosion", Vec3(0.0f, 0.0f, 0.2f));
        loot.settings = ParticleEffect::Settings::Burst(90, 1.0f, Vec2(0.6f, 1.6f), Vec2(0.4f, 1.8f), Vec2(0.02f, 0.05f), 180.0f);
        // The assignment above replaced every setting, including the flag that Effect had cleared,
        // so it is cleared again here. The glow below sets single fields and keeps it.
        loot.settings.playOnAwake = false;  // it bursts when a loot word breaks
        loot.SetFloat("SpawnRate", 0.0f);
        loot.SetFloat(HiddenWord::GRAVITY_MOD, 0.5f);
        loot.SetColor("Color", Color(2.6f, 1.6f, 0.2f, 1.0f));
        setup.lootExplosion = loot;
        ParticleEffect& glow = Effect(root, "RevealFirstGlow", Vec3(0.0f, 0.0f, 0.2f));
        glow.settings.lifetime = Vec2(0.5f, 1.0f);
        glow.settings.speed = Vec2(0.02f, 0.08f);
        glow.settings.size = Vec2(0.03f, 0.06f);
        glow.settings.shapeRadius = 0.1f;
        glow.SetFloat("SpawnRate", 30.0f);
        glow.SetColor("Color", Color(0.4f, 1.4f, 2.2f, 1.0f));
        setup.revealFirstGlowVfx = glow;

        setup.gibTemplate = GibTemplate(letters);
        // Clips are shared pointers, so plates of all lengths play the same rendered audio.
        const Sounds& sounds = PlateSounds();
        setup.breakClips = sounds.breakClips;
        setup.breakLoot = sounds.breakLoot;
        setup.breakDeathWord = sounds.breakDeathWord;
        setup.revealCursed = sounds.revealCursed;
        setup.bonanzaSingle = sounds.bonanzaSingle;
        setup.curseBreakSingle = sounds.curseBreakSingle;
        root.AddComponent<HiddenWord>(std::move(setup));
    });
}

constexpr const char* PLATE_SURFACE = R"(
uniform vec4 _Color = vec4(1.0);
uniform vec4 _BorderColor = vec4(0.07, 0.07, 0.07, 1.0);
uniform vec4 _EmissionColor = vec4(0.0);
uniform vec4 _BorderWidth = vec4(0.05, 0.1, 0.0, 0.0);
uniform float _Smoothness = 0.45;
void SurfaceMain(inout Surface s) {
    vec2 edge = min(s.uv, 1.0 - s.uv) / max(_BorderWidth.xy, vec2(1e-4));
    float rim = (1.0 - smoothstep(0.55, 1.0, min(edge.x, edge.y))) * s.vertexColor.a;
    vec3 body = _Color.rgb * s.vertexColor.rgb;
    s.albedo = clamp(mix(body, _BorderColor.rgb, rim * 0.85), 0.0, 1.0);
    s.emission = _BorderColor.rgb * rim * 0.7 + _EmissionColor.rgb;
    s.smoothness = _Smoothness;
}
)";

}  // namespace

// Three letters give 2.8 units, seven give 6.
float PlateWidth(int letters) { return static_cast<float>(letters) * LETTER_PITCH + PLATE_MARGIN; }

// The name must be the one PlateMaterial asks for.
void RegisterPlateShader() { SceneKit::RegisterSurface(PLATE_SHADER, PLATE_SURFACE); }

// The index is the letter count less three, so entry 0 holds the three-letter plate.
std::array<Template, 5> HiddenWordTemplates() {
    return {WordTemplate(3), WordTemplate(4), WordTemplate(5), WordTemplate(6), WordTemplate(7)};
}

}  // namespace lex::WordPlates
