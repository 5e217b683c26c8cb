/*
 * Builds the curses' scene objects and wires them together by reference. DeskMeter makes the meter
 * on the desk and CursePanel the icons on the screen; each returns a struct of Refs, from which
 * CurseSet fills the setup that a CurseManager is made from. The meter and the panel must
 * therefore exist before CurseSet or AddCurses is called. The numbers 0 to 5 tie a curse's class
 * in CurseSet to its picture and its entry in Panel::looks, so a change of order has to be made in
 * all of them together. The meter's light starts at zero and the panel and its icons start
 * inactive.
 */
#include "app/templates/Curses.h"

#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPictures.h"
#include "engine/ui/UiText.h"
#include "powers/CurseDeathWord.h"
#include "powers/CurseDumDum.h"
#include "powers/CurseHighStakes.h"
#include "powers/CurseIncreaseGoal.h"
#include "powers/CurseManager.h"
#include "powers/CurseRuneless.h"
#include "powers/CurseTimeless.h"
#include "presentation/ColorConsistency.h"
#include "presentation/CurseCamFXController.h"
#include "presentation/CurseMeterMarks.h"
#include "presentation/CursePictures.h"
#include "presentation/MixerGroups.h"
#include "presentation/ProceduralTextures.h"

#include <string>
#include <vector>

namespace lex::Curses {

namespace {

using SceneKit::Corner;
using SceneKit::Element;
using SceneKit::Piece;
using SceneKit::Share;
using Clip = Curse::Clip;

constexpr int MARKS = CurseManager::MAX_MARKS;
// Count and spacing set the meter's length: eight marks give 8 * 0.16 + 0.12 = 1.40 of wood and
// 1.46 with the rim. METER_LENGTH in the header holds that result as a plain constant, so it has
// to follow a change here.
constexpr float MARK_SPACING = 0.16f;
constexpr float ICON_SIZE = 96.0f;  // canvas units
const Color EMBER{0.95f, 0.2f, 0.42f, 1.0f};  // a filled mark's glow: the curse's violet, warmed by the candle

// ---- Sounds ---------------------------------------------------------------------

struct Sounds {
    Clip drop, cursed, strike;
    std::vector<Clip> dumdum;
};

// The clips are rendered on the first call and kept in a local static. Later calls return the same
// ones, and the reference stays good after the call ends.
const Sounds& CurseSounds() {
    static const Sounds sounds = [] {
        Synth synth(2113);
        Sounds s;
        // A knife cutting a notch into hard wood, and the knock of its end.
        Synth::Samples scrape = synth.MakeNoise(Synth::Noise::Pink, 0.32f);
        SynthFilter::LowPass(Sweep(3200.0f, 900.0f)).Process(scrape);
        SynthEnvelope::Adsr(0.01f, 0.08f, 0.5f, 0.2f).Apply(scrape);
        Synth::Samples knock = Synth::Modal(0.4f, 190.0f, {{1.0f, 1.0f, 0.18f}, {2.7f, 0.4f, 0.08f}});
        Synth::Samples low = Synth::Sine(0.9f, Sweep(98.0f, 92.0f));
        SynthEnvelope::Exponential(0.005f, 0.8f).Apply(low);
        s.drop = Synth::Render("CurseMark", Synth::Mix({{scrape, 0.55f}, {knock, 0.8f, 0.26f}, {low, 0.35f, 0.26f}}));
        // The curse falls: two sour saws sinking a tritone apart, a deep boom under them.
        Synth::Samples sink = Synth::Mix({{Synth::Saw(2.4f, Sweep(185.0f, 92.0f)), 0.5f}, {Synth::Saw(2.4f, Sweep(262.0f, 131.0f)), 0.4f}});
        // The saws start at 185 and 262 Hz, a ratio of 1.416, and end at 92 and 131 Hz, a ratio of
        // 1.424. Each falls about an octave, so the tritone between them holds all the way down
        // while the filter closes over both.
        SynthFilter::LowPass(Sweep(2200.0f, 260.0f)).Process(sink);
        SynthEnvelope::Adsr(0.08f, 0.6f, 0.6f, 1.4f).Apply(sink);
        Synth::Samples boom = Synth::Sine(2.2f, Sweep(70.0f, 30.0f));
        SynthEnvelope::Exponential(0.01f, 2.0f).Apply(boom);
        Synth::Samples breath = synth.MakeNoise(Synth::Noise::Brown, 2.0f);
        SynthEnvelope::Adsr(0.6f, 0.6f, 0.4f, 0.8f).Apply(breath);
        s.cursed = Synth::Render("Cursed", Synth::Mix({{sink, 0.7f}, {boom, 0.9f}, {breath, 0.3f, 0.1f}}));
        // A curse strikes: an iron bell struck once, low and out of tune.
        Synth::Samples bell = Synth::Modal(1.6f, 131.0f, {{1.0f, 1.0f, 1.4f}, {2.43f, 0.6f, 0.9f}, {3.9f, 0.35f, 0.5f}, {5.6f, 0.2f, 0.3f}});
        s.strike = Synth::Render("CurseStrike", bell);
        // A three-letter word turns dumb: a hollow wooden bonk, at three pitches.
        for (float hz : {220.0f, 196.0f, 247.0f}) {
            Synth::Samples bonk = Synth::Modal(0.35f, hz, {{1.0f, 1.0f, 0.2f}, {1.58f, 0.5f, 0.12f}});
            // Starts an octave under the bonk and sags: for 220 Hz it slides from 110 to 92.4 Hz.
            // Deriving it from hz keeps the three clips alike in shape and different in pitch.
            Synth::Samples wobble = Synth::Sine(0.3f, Sweep(hz * 0.5f, hz * 0.42f));
            SynthEnvelope::Exponential(0.004f, 0.25f).Apply(wobble);
            s.dumdum.push_back(Synth::Render("DumDum", Synth::Mix({{bonk, 0.8f}, {wobble, 0.5f}})));
        }
        return s;
    }();
    return sounds;
}

AudioSource& Source(GameObject& o, float volume) {
    auto& source = o.AddComponent<AudioSource>();
    source.volume = volume;
    source.group = MixerGroups::SFX;
    return source;
}

// ---- The meter's effects ----------------------------------------------------------

ParticleEffect& Effect(Scene& scene, const std::string& name, Transform& parent, ParticleEffect::Settings settings,
                       const Color& color) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.settings = std::move(settings);
    // Set after the caller's settings are taken, so it overrides what they say: an effect made
    // here waits until something plays it. PassiveGlow has to turn the flag back on after the
    // call, since setting it beforehand would be lost.
    fx.settings.playOnAwake = false;
    fx.SetColor("Color", color);
    return fx;
}

// One burst's settings. The radius spreads the sparks over the meter: 0.1 keeps a mark's drop in a
// small spot, while half the wood's length, 0.70, covers it from end to end.
ParticleEffect::Settings Sparks(int count, Vec2 speed, float radius) {
    auto s = ParticleEffect::Settings::Burst(count, 0.8f, Vec2(0.4f, 0.9f), speed, Vec2(0.03f, 0.07f), 50.0f);
    s.shapeRadius = radius;
    s.drag = 2.0f;
    return s;
}

// Slow embers rising off the filled meter, larger the fuller it is ("Size").
ParticleEffect& PassiveGlow(Scene& scene, Transform& parent) {
    ParticleEffect::Settings s;
    s.lifetime = Vec2(1.2f, 2.2f);
    s.speed = Vec2(0.08f, 0.2f);
    s.size = Vec2(0.03f, 0.06f);
    s.spread = 25.0f;
    // With eight marks this is 0.16 * 8 * 0.45 = 0.576, less than the wood's half-length of 0.70,
    // so embers don't start beyond the meter's ends.
    s.shapeRadius = MARK_SPACING * MARKS * 0.45f;
    s.maxParticles = 40;
    ParticleEffect& glow = Effect(scene, "CursePassiveFX", parent, s, EMBER * 1.6f);
    glow.settings.playOnAwake = true;
    glow.SetFloat("SpawnRate", 6.0f);
    // Embers spawn from the start but with no size, so nothing shows until "Size" is raised from
    // outside.
    glow.SetFloat("Size", 0.0f);
    // The size is read as each ember spawns, so a change reaches new embers and leaves those in
    // the air as they are. The captured reference is to the same effect that holds this handler.
    glow.onSpawn = [&glow](ParticleEffect::Particle& p) { p.startSize *= glow.GetFloat("Size"); };
    return glow;
}

}  // namespace

// One root carries the position, yaw and scale, so every number below is in the meter's own units,
// with the desk top at y = 0 and the middle of the wood at x = 0.
Meter DeskMeter(Scene& scene, Transform& table, const Vec3& position, float yaw, float scale) {
    Meter meter;
    GameObject& root = scene.CreateObject("CurseMeter", &table);
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    root.transform().SetLocalScale(Vec3(scale));
    meter.root = root;
    const float width = MARK_SPACING * MARKS + 0.12f;
    // A dark inset in the desk, ringed with brass, the marks cut into it.
    Piece(scene, "MeterInset", Share(MeshFactory::Box(Vec3(width, 0.012f, 0.34f))),
          SceneKit::Textured(ProceduralTextures::Wood(128, 67), Color(0.3f, 0.2f, 0.16f, 1), Vec2(2.0f, 0.5f), 0.25f),
          Vec3(0.0f, 0.006f, 0.0f), &root.transform());
    const Material brass = SceneKit::Metal(Color(0.78f, 0.56f, 0.26f, 1), 0.8f, 0.55f);
    // The long sides run 0.06 past the wood to cover the corners. The ends sit at 0.70 + 0.015 and
    // are 0.03 wide, so their outer faces reach 0.73, level with the ends of the 1.46 sides.
    const MeshPtr side = Share(MeshFactory::Box(Vec3(width + 0.06f, 0.02f, 0.03f)));
    const MeshPtr end = Share(MeshFactory::Box(Vec3(0.03f, 0.02f, 0.34f)));
    for (float s : {-1.0f, 1.0f}) {
        Piece(scene, "MeterRim", side, brass, Vec3(0.0f, 0.01f, s * 0.185f), &root.transform());
        Piece(scene, "MeterRim", end, brass, Vec3(s * (width * 0.5f + 0.015f), 0.01f, 0.0f), &root.transform());
    }
    CurseMeterMarks::Setup marks;
    marks.litColor = EMBER;
    marks.emptyColor = Color(0.3f, 0.13f, 0.07f, 1.0f);  // a cut notch catching the candlelight
    Material groove = SceneKit::Textured(nullptr, Color(0.06f, 0.04f, 0.04f, 1), Vec2(1.0f), 0.1f);
    // The wood's top is at 0.012. A notch centred at 0.0135 spans 0.0105 to 0.0165, so its upper
    // face lies clear of the wood's and the two don't flicker, yet it stays below the rim's 0.02.
    const MeshPtr notch = Share(MeshFactory::Box(Vec3(0.045f, 0.006f, 0.24f)));
    for (int i = 0; i < MARKS; ++i) {
        // Centres the row on the root: with eight marks the first is at -3.5 * 0.16 = -0.56 and
        // the last at 0.56. Marks are stored from left to right.
        const float x = (static_cast<float>(i) - (MARKS - 1) * 0.5f) * MARK_SPACING;
        GameObject& mark = Piece(scene, "CurseMark" + std::to_string(i), notch, groove, Vec3(x, 0.0135f, 0.0f), &root.transform());
        mark.transform().SetLocalEulerAngles(Vec3(0.0f, 14.0f, 0.0f));  // cut at a slant, like a tally
        marks.marks.emplace_back(mark.GetComponent<MeshRenderer>());
    }
    GameObject& lamp = scene.CreateObject("CurseMeterLight", &root.transform());
    lamp.transform().SetLocalPosition(Vec3(0.0f, 0.45f, 0.1f));
    auto& light = lamp.AddComponent<Light>();
    light.color = Color(1.0f, 0.3f, 0.6f, 1);
    light.range = 2.2f;
    light.intensity = 0.0f;
    marks.glow = light;
    // The setup is moved from here, so the marks and the light must all be in it before this line.
    meter.marks = root.AddComponent<CurseMeterMarks>(std::move(marks));

    Transform& at = root.transform();
    meter.drop = Effect(scene, "CurseDropFX", at, Sparks(24, Vec2(0.3f, 0.8f), 0.1f), EMBER * 2.5f);
    meter.activate = Effect(scene, "CurseActivateFX", at, Sparks(220, Vec2(1.0f, 3.2f), width * 0.5f), ColorConsistency::Curse * 4.0f);
    meter.breaker = Effect(scene, "CurseBreakerFX", at, Sparks(60, Vec2(0.4f, 1.4f), width * 0.4f), Color(0.9f, 2.25f, 0.0f, 1.0f));
    meter.passive = PassiveGlow(scene, at);
    meter.source = Source(root, 0.9f);
    return meter;
}

Panel CursePanel(Scene& scene, Transform& parent) {
    Panel panel;
    GameObject& root = Element(scene, "CursePanel", parent);
    // Below the quit control, under the hearts and the fuel bar.
    Corner(root, Vec2(0.0f), Vec2(30.0f, 322.0f), Vec2(3.0f * ICON_SIZE + 20.0f, 2.0f * ICON_SIZE + 10.0f));
    // Three columns and six kinds make two rows, which the rectangle above is sized for: 3 * 96 +
    // 2 * 10 = 308 wide and 2 * 96 + 10 = 202 high. A seventh kind would need a third row and more
    // height.
    auto& grid = root.AddComponent<GridLayout>();
    grid.cellSize = Vec2(ICON_SIZE);
    grid.spacing = Vec2(10.0f);
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    panel.root = root;
    for (int k = 0; k < KINDS; ++k) {
        GameObject& icon = Element(scene, "CurseIcon" + std::to_string(k), root.transform());
        auto& picture = icon.AddComponent<UiImage>();
        picture.picture = CursePictures::Icon(k);
        picture.preserveAspect = true;
        picture.raycastTarget = true;  // a touch clears its marker
        // The rounds left, on a dark disc at the icon's foot.
        GameObject& disc = Element(scene, "CurseCountDisc", icon.transform());
        Corner(disc, Vec2(1.0f), Vec2(6.0f, 6.0f), Vec2(40.0f));
        auto& back = disc.AddComponent<UiImage>();
        back.picture = UiPictures::Disc(32);
        back.color = Color(0.08f, 0.04f, 0.06f, 0.92f);
        // The disc, the number and the marker all let touches through, so that a press on any of
        // them lands on the icon, which has the button.
        back.raycastTarget = false;
        GameObject& number = Element(scene, "CurseCount", disc.transform());
        number.GetComponent<RectTransform>()->Stretch();
        auto& count = number.AddComponent<UiText>("3");
        count.fontSize = 32.0f;
        count.align = TextAlign::Center;
        count.verticalAlign = TextVerticalAlign::Middle;
        count.alignInk = true;
        count.wordWrap = false;
        count.raycastTarget = false;
        count.color = Color(1.0f, 0.86f, 0.6f, 1.0f);
        GameObject& marker = Element(scene, "CurseAttention", icon.transform());
        Corner(marker, Vec2(1.0f, 0.0f), Vec2(3.0f, -3.0f), Vec2(28.0f));
        auto& dot = marker.AddComponent<UiImage>();
        dot.picture = UiPictures::Disc(32);
        dot.color = Color(1.0f, 0.45f, 0.15f, 1.0f);
        dot.raycastTarget = false;
        marker.SetActive(false);
        // The handler holds a Ref and checks it on each click, so a press does nothing if the
        // marker is gone.
        icon.AddComponent<Button>().AddOnClick([m = Ref<GameObject>(marker)] {
            if (GameObject* o = m.Get()) o->SetActive(false);
        });
        icon.SetActive(false);
        // Slot k is what CurseSet hands to the curse made with the same number.
        Curse::Setup& look = panel.looks[static_cast<std::size_t>(k)];
        look.visualMainObject = icon;
        look.curseCountText = count;
        look.myAttentionGrabber = marker;
    }
    root.SetActive(false);
    return panel;
}

CurseManager::Setup CurseSet(Scene& scene, const Meter& meter, const Panel& panel, const Ref<RenderSettings>& look) {
    const Sounds& sounds = CurseSounds();
    GameObject& holder = scene.CreateObject("Curses");
    std::vector<Ref<Curse>> curses;
    // The fixed order of choosing, striking and saving.
    auto add = [&](int k, auto make) {
        GameObject& o = scene.CreateObject("Curse" + std::to_string(k), &holder.transform());
        // A copy, since the panel is const here; the sound and the source are then added to the
        // copy alone.
        Curse::Setup setup = panel.looks[static_cast<std::size_t>(k)];
        setup.activationSound = sounds.strike;
        setup.mainAudioSource = Source(o, 0.8f);
        curses.emplace_back(make(o, std::move(setup)));
    };
    // The return type is spelled out in each of these lambdas because a plain deduced one would
    // drop the reference and return the component by value. The order of the calls is the order of
    // allTheCurses.
    add(0, [](GameObject& o, Curse::Setup s) -> Curse& { return o.AddComponent<CurseDeathWord>(std::move(s)); });
    add(1, [&](GameObject& o, Curse::Setup s) -> Curse& { return o.AddComponent<CurseDumDum>(std::move(s), sounds.dumdum); });
    add(2, [](GameObject& o, Curse::Setup s) -> Curse& { return o.AddComponent<CurseHighStakes>(std::move(s)); });
    add(3, [](GameObject& o, Curse::Setup s) -> Curse& { return o.AddComponent<CurseIncreaseGoal>(std::move(s)); });
    add(4, [](GameObject& o, Curse::Setup s) -> Curse& { return o.AddComponent<CurseRuneless>(std::move(s)); });
    add(5, [](GameObject& o, Curse::Setup s) -> Curse& { return o.AddComponent<CurseTimeless>(std::move(s)); });

    CurseManager::Setup setup;
    setup.allTheCurses = std::move(curses);
    setup.deskMark = meter.marks;
    setup.curseDropFX = meter.drop;
    setup.curseActivateFX = meter.activate;
    setup.curseBreakerFX = meter.breaker;
    setup.cursePassiveFX = meter.passive;
    setup.audioSource = meter.source;
    setup.cursedClip = sounds.cursed;
    setup.curseDropClip = sounds.drop;
    setup.curseUIMain = panel.root;
    setup.ccFX = holder.AddComponent<CurseCamFXController>(CurseCamFXController::StartingFrom(look));
    return setup;
}

// Finds the curse by its type rather than its place in the list, so reordering the set doesn't
// matter here. The result is null if the set has no such curse.
Ref<CurseHighStakes> HighStakes(const CurseManager::Setup& set) {
    for (const Ref<Curse>& curse : set.allTheCurses) {
        if (auto* stakes = dynamic_cast<CurseHighStakes*>(curse.Get())) return stakes;
    }
    return nullptr;
}

// Each call builds a whole new set, with its own "Curses" object and camera effect. The setup goes
// straight into the manager, so a caller who also needs HighStakes has to call CurseSet and keep
// the result.
CurseManager& AddCurses(Scene& scene, GameObject& director, const Meter& meter, const Panel& panel,
                        const Ref<RenderSettings>& look) {
    return director.AddComponent<CurseManager>(CurseSet(scene, meter, panel, look));
}

}  // namespace lex::Curses
