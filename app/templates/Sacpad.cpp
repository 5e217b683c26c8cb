/*
 * Builds the pad as a template: a fixed plinth and pedestal, then a tilted node that carries the
 * round slab, the sockets, the confirm button and the spark effects. While the pieces are made,
 * their references are gathered in one SacpadBehavior::Setup, which is moved into the behaviour as
 * the last step, so a new piece has to be stored before that. Clicks reach the pad through tagged
 * objects with box colliders, and the slot number on each ties it to its place in the setup's
 * arrays. The pad's own sounds are synthesised on the first build and shared by later ones.
 */
#include "app/templates/Sacpad.h"

#include "app/templates/HallLooks.h"
#include "app/templates/Lights.h"
#include "app/templates/SacpadPictures.h"
#include "app/templates/SceneKit.h"
#include "dungeon/SacSlot.h"
#include "dungeon/SacpadBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/ColorConsistency.h"
#include "presentation/SoundLibrary.h"
#include "presentation/SoundMaterials.h"

#include <cmath>
#include <string>

namespace lex::Sacpad {

using HallLooks::Once;
using SceneKit::Child;
using SceneKit::Part;

namespace {

using Clip = SacpadBehavior::Clip;

constexpr float SOCKET_SIZE = 0.66f;
constexpr float STONE_HEIGHT = 0.32f;
constexpr float BUTTON_RADIUS = 0.46f;
// Measured from the slab's centre, which is the origin of the Tilt node: 0.32 * 0.5 + 0.012 =
// 0.172. Sockets and button both use it as their height.
constexpr float TOP = STONE_HEIGHT * 0.5f + 0.012f;  // just over the stone's face

// Meshes are asked for by name, and here each name goes with one set of sizes. Keep it so: give a
// mesh with other sizes its own name.
MeshPtr Box(const std::string& name, Vec3 size) { return HallLooks::RoundedBoxOnce("sacpad " + name, size, 0.14f); }

MeshPtr Rod(const std::string& name, float radius, float height, int segments = 32) {
    return HallLooks::CylinderOnce("sacpad " + name, radius, height, segments);
}

// A picture lying on the stone's face, looking out of it (+Y of the stone).
SpriteRenderer& FacePicture(GameObject& parent, const std::string& name, const ImagePtr& image, Vec3 at, float size) {
    GameObject& o = Child(parent, name, at);
    // The quarter turn also sends the picture's up to the stone's -Z, the side away from the desk,
    // so glyphs and symbols stand upright for the player.
    o.transform().SetLocalEulerAngles(Vec3(-90, 0, 0));
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = image;
    sprite.size = Vec2(size);
    return sprite;
}

// The burst branch replaces the whole settings object, while the other branch changes single
// fields. What both kinds share is therefore set after the branch; moved before it, a burst would
// lose those values.
ParticleEffect& Sparks(GameObject& parent, const std::string& name, Vec3 at, bool burst, float radius) {
    GameObject& o = Child(parent, name, at);
    auto& fx = o.AddComponent<ParticleEffect>();
    if (burst) {
        fx.settings = ParticleEffect::Settings::Burst(22, 0.8f, Vec2(0.3f, 0.7f), Vec2(0.6f, 1.6f), Vec2(0.04f, 0.09f), 70.0f);
        fx.settings.drag = 2.5f;
    } else {
        fx.settings.lifetime = Vec2(0.9f, 1.8f);
        fx.settings.speed = Vec2(0.25f, 0.7f);
        fx.settings.size = Vec2(0.04f, 0.08f);
        fx.settings.spread = 20.0f;
        fx.SetFloat("SpawnRate", 26.0f);
    }
    // Nothing sparks when the pad is built; an effect shows once it is played.
    fx.settings.playOnAwake = false;
    fx.settings.shapeRadius = radius;
    // The Vec3 cast drops the alpha, so only red, green and blue are raised by 1.6 and the alpha
    // stays 1.
    fx.SetColor("Color", Color(Vec3(ColorConsistency::Sacrifice) * 1.6f, 1.0f));
    return fx;
}

struct Sounds {
    Clip activate, select, remove, confirm, permabuff, loop;
};

// Stone and iron for the pad's own sounds; the coin and key chimes are the game's.
const Sounds& PadSounds() {
    // A function-local static: the first call renders all six clips, and later pads take the same
    // ones.
    static const Sounds sounds = [] {
        Synth synth(3607);
        Sounds s;
        // Waking: a stone grinding into place under a low swelling drone.
        Synth::Samples grind = SoundMaterials::Scrape(synth, 0.9f, 90.0f);
        Synth::Samples drone = Synth::Mix({{Synth::Saw(1.6f, Sweep(55.0f, 58.0f)), 0.4f}, {Synth::Sine(1.6f, Sweep(110.0f, 116.0f)), 0.5f}});
        SynthFilter::LowPass(Sweep(300.0f, 900.0f)).Process(drone);
        SynthEnvelope::Adsr(0.5f, 0.4f, 0.6f, 0.6f).Apply(drone);
        // The drone comes in 0.15 s after the grind, so with its 1.6 s it sets the clip's length,
        // about 1.75 s.
        s.activate = Synth::Render("SacpadWake", Synth::Mix({{grind, 0.5f}, {drone, 0.6f, 0.15f}}));
        // A rune laid in its socket: a short stone knock and a bright ring.
        Synth::Samples knock = SoundMaterials::Stone(synth, 160.0f, 0.18f);
        Synth::Samples ring = SoundMaterials::Glass(1320.0f, 0.5f);
        s.select = Synth::Render("SacpadPut", Synth::Mix({{knock, 0.8f}, {ring, 0.25f, 0.01f}}));
        // Taken back: the ring falling away, a softer knock.
        Synth::Samples fall = Synth::Sine(0.35f, Sweep(990.0f, 520.0f));
        SynthEnvelope::Exponential(0.004f, 0.3f).Apply(fall);
        s.remove = Synth::Render("SacpadTake", Synth::Mix({{SoundMaterials::Stone(synth, 130.0f, 0.15f), 0.6f}, {fall, 0.3f}}));
        // Confirmed: a deep iron bell over a thud.
        Synth::Samples bell = Synth::Modal(2.2f, 98.0f, {{1.0f, 1.0f, 1.8f}, {2.76f, 0.5f, 1.1f}, {5.4f, 0.25f, 0.6f}});
        s.confirm = Synth::Render("SacpadConfirm", Synth::Mix({{bell, 0.8f}, {SoundMaterials::Stone(synth, 70.0f, 0.4f), 0.7f}}));
        // Five of a kind: a rising glassy chord.
        Synth::Samples chord = Synth::Mix({{SoundMaterials::Glass(784.0f, 1.4f), 0.4f},
                                           {SoundMaterials::Glass(988.0f, 1.4f), 0.35f, 0.08f},
                                           {SoundMaterials::Glass(1175.0f, 1.4f), 0.35f, 0.16f},
                                           {SoundMaterials::Glass(1568.0f, 1.2f), 0.3f, 0.24f}});
        // Each note enters 0.08 s after the one before, and the last, 1568 Hz, is the first an
        // octave up.
        s.permabuff = Synth::Render("SacpadPermabuff", chord);
        // While awake: a low hum that breathes, seamless.
        Synth::Samples hum = Synth::Mix({{Synth::Sine(4.5f, Sweep(73.4f, 73.4f)), 0.5f},
                                         {Synth::Sine(4.5f, Sweep(110.2f, 110.2f)), 0.25f},
                                         {synth.MakeNoise(Synth::Noise::Brown, 4.5f), 0.12f}});
        // Both ends of each sweep are equal on purpose: pitch and cutoff are then the same at the
        // end of the hum as at its start. A glide would jump each time the loop comes round.
        SynthFilter::LowPass(Sweep(500.0f, 500.0f)).Process(hum);
        Synth::Samples looped = SoundMaterials::MakeLoop(hum, 0.5f);
        // The hum is made quiet in its samples, since the source that plays it runs at full
        // volume.
        Synth::Gain(looped, 0.35f);
        s.loop = Synth::Render("SacpadHum", looped);
        return s;
    }();
    return sounds;
}

}  // namespace

Template Pad() {
    return Template("Sacpad", [](GameObject& root) {
        // The visible parts hang under this scaled node, so the sizes below are in units before
        // scaling: the slab's radius of 1.55 comes out as 2.48. The audio sources and the
        // behaviour sit outside it, under the root.
        GameObject& grown = Child(root, "Grown", Vec3(0));
        grown.transform().SetLocalScale(Vec3(MODEL_SCALE));
        const HallLooks::Look& look = HallLooks::ForLevel(0);
        const Material stone = HallLooks::Trim(look, Vec2(2, 1));
        // The plinth and the pedestal the stone rests on.
        Part(grown, "Plinth", Box("plinth", Vec3(3.6f, 0.3f, 2.3f)), stone, Vec3(0, 0.15f, 0));
        // The blocks are stacked by their centres: the plinth ends at 0.3, the step runs from 0.3
        // to 0.56, and the pedestal starts at 0.55, sunk 0.01 into the step so that no gap shows.
        // Change one height and the centres above it must move too.
        Part(grown, "PlinthStep", Box("plinth step", Vec3(2.8f, 0.26f, 1.7f)), stone, Vec3(0, 0.43f, -0.05f));
        Part(grown, "Pedestal", Box("pedestal", Vec3(1.5f, 1.1f, 0.9f)), stone, Vec3(0, 1.1f, -0.2f));
        Part(grown, "PedestalBand", Box("pedestal band", Vec3(1.6f, 0.1f, 1.0f)), HallLooks::Brass(), Vec3(0, 1.45f, -0.2f));

        // The altar stone, tilted to the desk; everything on it is its child.
        GameObject& tilt = Child(grown, "Tilt", Vec3(0, 1.95f, 0.05f));
        tilt.transform().SetLocalEulerAngles(Vec3(STONE_TILT, 0, 0));
        // The slab has a material of its own, apart from the stone of the plinth, with its
        // emission set to black so that it starts dark and can glow without the rest.
        Material slabMaterial = HallLooks::Trim(look, Vec2(2, 2));
        slabMaterial.SetColor("_EmissionColor", Color(0, 0, 0, 1));
        GameObject& slab = Part(tilt, "AltarStone", Rod("altar stone", STONE_RADIUS, STONE_HEIGHT, 40), slabMaterial, Vec3(0));
        slab.SetTag(TAG_INTERACT);
        // The box reaches 0.21 above the slab's centre, while those of the sockets and the button
        // reach 0.172 + 0.15 = 0.322. A ray coming down on a socket so meets the socket's box
        // first; a taller slab box would take its clicks.
        slab.AddComponent<BoxCollider>(Vec3(2.0f * STONE_RADIUS, STONE_HEIGHT + 0.1f, 2.0f * STONE_RADIUS));
        Part(tilt, "AltarRim", Rod("altar rim", STONE_RADIUS + 0.06f, 0.1f, 40), HallLooks::Brass(), Vec3(0, -0.1f, 0));

        SacpadBehavior::Setup setup;
        setup.sacModel = slab;
        setup.slabRenderer = slab.GetComponent<MeshRenderer>();
        setup.defaultSacSprite = SacpadPictures::Socket();
        // The sockets in an arc over the button, slot 0 on the left.
        for (int i = 0; i < SacpadBehavior::SLOTS; ++i) {
            // A quarter of PI per slot spreads five slots over a half circle round z = 0.2. Slot 0
            // has angle PI and lands at x -1.05, z 0.2; slot 2 at x 0, z -0.85; slot 4 at x 1.05,
            // z 0.2. Neighbours are about 0.80 apart, which leaves 0.14 between sockets 0.66 wide.
            // Another number of slots needs another step.
            const float a = Math::PI * (1.0f - 0.25f * static_cast<float>(i));
            const Vec3 at(SOCKET_ARC * std::cos(a), TOP, -SOCKET_ARC * std::sin(a) + 0.2f);
            GameObject& slot = Child(tilt, "Slot" + std::to_string(i), at);
            slot.SetTag(TAG_INTERACT);
            Part(slot, "Socket", Rod("socket", SOCKET_SIZE * 0.5f, 0.02f, 24), HallLooks::Iron(), Vec3(0, -0.005f, 0));
            const auto k = static_cast<std::size_t>(i);
            setup.sacButtonColliders[k] = slot.AddComponent<BoxCollider>(Vec3(SOCKET_SIZE, 0.3f, SOCKET_SIZE));
            // The index is the same as the place in the setup's arrays. The confirm button passes
            // 0 too, so only the flag tells it from the first socket.
            slot.AddComponent<SacSlot>(nullptr, i, false);
            // An empty slot shows the same picture as defaultSacSprite. It lies at 0.02, clear of
            // the iron disc, whose top is at 0.005, so the two surfaces do not flicker through
            // each other.
            setup.sacSpriteRenderers[k] = FacePicture(slot, "Glyph", SacpadPictures::Socket(), Vec3(0, 0.02f, 0), SOCKET_SIZE);
            setup.sacSlamFX[k] = Sparks(slot, "Slam", Vec3(0, 0.05f, 0), true, 0.2f);
        }
        // The confirm button: a brass ring round a dark stone face with its symbol.
        GameObject& button = Child(tilt, "ConfirmButton", Vec3(0, TOP, 0.45f));
        button.SetTag(TAG_INTERACT);
        button.AddComponent<BoxCollider>(Vec3(2.0f * BUTTON_RADIUS, 0.3f, 2.0f * BUTTON_RADIUS));
        button.AddComponent<SacSlot>(nullptr, 0, true);
        // The heights build up from the button's origin: the rim ends at 0.06, the face at 0.09,
        // and the symbol lies at 0.1, just clear of the face.
        Part(button, "ButtonRim", Rod("button rim", BUTTON_RADIUS + 0.06f, 0.08f), HallLooks::Brass(), Vec3(0, 0.02f, 0));
        GameObject& face = Part(button, "ButtonFace", Rod("button face", BUTTON_RADIUS, 0.1f),
                                SceneKit::Metal(Color(0.12f, 0.1f, 0.09f, 1), 0.0f, 0.6f), Vec3(0, 0.04f, 0));
        setup.confirmButtonModel = button;
        setup.confirmButtonRenderer = face.GetComponent<MeshRenderer>();
        setup.confirmButtonSpriteRenderer = FacePicture(button, "Symbol", SacpadPictures::Symbol(0), Vec3(0, 0.1f, 0), 2.0f * BUTTON_RADIUS * 0.92f);
        // The place in the array is the symbol's number. Symbol clamps its argument, so a count
        // above the pictures' six would repeat the heart.
        for (int s = 0; s < SacpadBehavior::SYMBOLS; ++s) setup.confirmButtonSprites[static_cast<std::size_t>(s)] = SacpadPictures::Symbol(s);

        // Sparks rising off the stone while it is awake, and the look's motes over it.
        ParticleEffect& activated = Sparks(tilt, "ActivatedFX", Vec3(0, 0.2f, 0), false, STONE_RADIUS * 0.8f);
        // Sparks leaves looping untouched, so it is set here for the effect that lasts as long as
        // the pad is awake.
        activated.settings.looping = true;
        setup.activatedFX = activated;
        ParticleEffect& intro = Sparks(tilt, "IntroFX", Vec3(0, 0.25f, 0.45f), false, 0.5f);
        // Replaces the rate of 26 that Sparks gave it; the intro is denser and faster than the
        // steady sparks.
        intro.SetFloat("SpawnRate", 40.0f);
        intro.settings.speed = Vec2(0.6f, 1.3f);
        setup.introFX = intro;

        // Red candles at the plinth's corners and a low red light over the stone.
        Material wax = SceneKit::Metal(Color(0.55f, 0.08f, 0.06f, 1), 0.0f, 0.3f);
        for (float x : {-1.55f, 1.55f}) {
            for (float z : {-0.85f, 0.9f}) {
                // A candle 0.5 high centred at 0.55 stands on the plinth's top at 0.3 and ends at
                // 0.8. At x 1.55 it clears the step, whose side is at 1.4.
                Part(grown, "Candle", Rod("candle", 0.09f, 0.5f, 10), wax, Vec3(x, 0.55f, z));
                // The flame is a small sphere stretched to 1.8 times its height, from about 0.75
                // to 1.01, so its foot is sunk into the wax.
                Part(grown, "CandleFlame", Once("sacpad candle flame", [] { return MeshFactory::Sphere(0.07f, 8, 6); }),
                     HallLooks::Glowing(Color(2.4f, 1.4f, 0.5f, 1)), Vec3(x, 0.88f, z), Vec3(0), Vec3(1.0f, 1.8f, 1.0f));
            }
        }
        GameObject& glow = Child(grown, "PadLight", Vec3(0, 3.4f, 1.6f));
        auto& light = glow.AddComponent<Light>();
        light.color = Color(1.0f, 0.55f, 0.4f, 1.0f);
        light.range = 7.0f;
        light.intensity = 1.1f;

        auto& source = root.AddComponent<AudioSource>();
        source.volume = 0.9f;
        setup.mainAudioSource = source;
        // The hum has its own source, so it can start and stop without touching the one-shot
        // sounds on the root.
        GameObject& hum = Child(root, "Hum", Vec3(0));
        auto& loop = hum.AddComponent<AudioSource>();
        loop.volume = 1.0f;
        setup.loopingAudioSource = loop;
        const Sounds& own = PadSounds();
        SoundLibrary& sounds = SoundLibrary::Shared();
        setup.activateClip = own.activate;
        setup.selectClip = own.select;
        setup.removeClip = own.remove;
        setup.confirmClip = own.confirm;
        setup.permabuffClip = own.permabuff;
        setup.loopClip = own.loop;
        setup.coinClip = sounds.One(SoundLibrary::Sound::CoinToss);
        setup.keyClip = sounds.One(SoundLibrary::Sound::WordCorrectLoot);
        root.AddComponent<SacpadBehavior>(std::move(setup));
    });
}

}  // namespace lex::Sacpad
