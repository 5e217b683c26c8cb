/*
 * Builds the tray of standing rune stones and the panel for a rune's tooltip. RuneTray lays the
 * base and sockets, then has RunePiece make each rune: a holder with the sounds and the Rune
 * component, and under it a leaning stone with the collider, pictures, charge text and effects.
 * These parts are gathered in Rune::Looks and handed to the rune once complete, while the Tray
 * collects references for the caller. Sockets and stones both take their positions from Place,
 * which keeps them lined up.
 */
#include "app/templates/Runes.h"

#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneExtendTime.h"
#include "powers/RuneExtraLife.h"
#include "powers/RuneManager.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/RuneReduceThresh.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"
#include "powers/RuneTooltip.h"
#include "presentation/ColorConsistency.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/RunePictures.h"
#include "presentation/SoundLibrary.h"

#include <algorithm>

namespace lex::Runes {

namespace {

using SceneKit::Piece;
using SceneKit::Share;
using SceneKit::Textured;
using Sound = SoundLibrary::Sound;

constexpr float TILT = -24.0f;  // the stones lean back, their faces up toward the player
// Shared by the mesh, the collider and the offsets of everything on the stone's face, so a change
// here moves them together.
const Vec3 STONE_SIZE(0.2f, 0.27f, 0.07f);
const Color CREAM(1.0f, 0.93f, 0.78f, 1.0f);

// A particle effect on its own child, still until the rune plays it.
ParticleEffect& Effect(Scene& scene, Transform& parent, const std::string& name, const ParticleEffect::Settings& settings,
                       const Color& color, Vec3 at = Vec3(0.0f)) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.settings = settings;
    // Overrides the settings passed in, so a burst made by Settings::Burst also waits for its
    // rune.
    fx.settings.playOnAwake = false;
    fx.SetColor("Color", color);
    return fx;
}

ParticleEffect::Settings Loop(float rate, Vec2 lifetime, Vec2 speed, Vec2 size, float radius) {
    ParticleEffect::Settings s;
    s.duration = 1.0f;
    s.lifetime = lifetime;
    s.speed = speed;
    s.size = size;
    s.shapeRadius = radius;
    s.spread = 25.0f;
    // The whole rate leaves at once at time 0 of the one-second run, not as a steady stream; a
    // fraction is dropped, so 7.9 would give 7.
    s.bursts = {{0.0f, static_cast<int>(rate)}};
    return s;
}

SpriteRenderer& Sprite(Scene& scene, Transform& parent, const std::string& name, ImagePtr picture, Vec2 size, float z,
                       const Color& color) {
    GameObject& o = scene.CreateObject(name, &parent);
    // Sets all three coordinates, so a picture that needs a sideways or upward shift must get it
    // from its parent, as the glyph does.
    o.transform().SetLocalPosition(Vec3(0.0f, 0.0f, z));
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = std::move(picture);
    sprite.size = size;
    sprite.color = color;
    return sprite;
}

template <class Kind>
Kind& AddRune(GameObject& holder) { return holder.AddComponent<Kind>(); }

// Adds the component that matches the name. Extend time, reduce goal and reduce difficulty are
// also kept in the tray under their own types, since the Rune reference returned here no longer
// shows which kind it is.
Rune& KindAt(GameObject& holder, Rune::RuneName name, Tray& tray) {
    using N = Rune::RuneName;
    switch (name) {
        case N::RevealFirst: return AddRune<RuneRevealFirst>(holder);
        case N::RevealRandom: return AddRune<RuneReveal>(holder);
        case N::ExtendTime: {
            auto& rune = AddRune<RuneExtendTime>(holder);
            tray.extendTime = &rune;
            return rune;
        }
        case N::ReduceGoal: {
            auto& rune = AddRune<RuneReduceThresh>(holder);
            tray.reduceThresh = &rune;
            return rune;
        }
        case N::Bonanza: return AddRune<RuneBonanza>(holder);
        case N::CurseBreak: return AddRune<RuneCurseBreaker>(holder);
        case N::ReduceDiff: {
            auto& rune = AddRune<RuneReduceDifficulty>(holder);
            tray.reduceDifficulty = &rune;
            return rune;
        }
        case N::ExtraLife: return AddRune<RuneExtraLife>(holder);
    }
    // Reached only by a value outside the cases above; it keeps every path returning a rune.
    return AddRune<RuneExtraLife>(holder);
}

// One standing rune: the holder takes the hover's scale, the stone leans and shakes.
// Where stone index stands on a tray of that many columns (the first row farthest).
Vec3 Place(int index, int columns, float y) {
    // Rounds up so that a part-filled last row counts: 8 kinds in 3 columns would give (8 + 2) / 3
    // = 3 rows.
    const int rows = (RuneManager::RUNE_KINDS + columns - 1) / columns;
    const int row = index / columns, col = index % columns;
    // Centres the grid on the tray's origin: with 4 columns, column 0 lies 1.5 spacings to the
    // left and column 3 the same to the right. A part-filled last row still starts at the left.
    return Vec3((static_cast<float>(col) - 0.5f * static_cast<float>(columns - 1)) * SPACING, y,
                (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * ROW_DEPTH);
}

void RunePiece(Scene& scene, Transform& root, int index, int columns, Tray& tray, const MeshPtr& stoneMesh,
               const Material& slate) {
    // The index is a place on the tray and ORDER turns it into a kind. Colour and glyphs go by the
    // kind, while the holder's name goes by the place, counted from 1.
    const Rune::RuneName name = RuneManager::ORDER[static_cast<std::size_t>(index)];
    const int kind = static_cast<int>(name);
    const Color color = RunePictures::ColorOf(kind);
    GameObject& holder = scene.CreateObject("Rune" + std::to_string(index + 1), &root);
    holder.transform().SetLocalPosition(Place(index, columns, 0.07f));
    // Lifted by half its height so that the holder's origin is at the stone's foot; scaling the
    // holder then grows the stone upward from the tray instead of into it.
    GameObject& stone = Piece(scene, "RuneStone", stoneMesh, slate, Vec3(0.0f, STONE_SIZE.y * 0.5f, 0.0f), &holder.transform());
    stone.transform().SetLocalEulerAngles(Vec3(TILT, 0.0f, 0.0f));
    stone.SetTag(TAG_INTERACT);
    Rune::Looks looks;
    looks.runePiece = stone;
    looks.renderer = stone.GetComponent<MeshRenderer>();
    // A little larger than the stone, 0.24 by 0.29 by 0.13, so that it is easier to point at.
    looks.collider = stone.AddComponent<BoxCollider>(STONE_SIZE + Vec3(0.04f, 0.02f, 0.06f));
    looks.colorMain = color;
    // The front of the stone in its own space, 0.035 from the middle. The flat layers stand at
    // small, different steps before it, glyph 0.002, charges 0.003, crack 0.004, lock 0.006, so
    // that they neither flicker against each other nor change order.
    const float face = STONE_SIZE.z * 0.5f;
    Transform& on = stone.transform();
    // Carries the glyph's upward shift, which leaves the lower part of the face to the charge
    // count.
    GameObject& glyphAt = scene.CreateObject("GlyphAt", &on);
    glyphAt.transform().SetLocalPosition(Vec3(0.0f, 0.04f, 0.0f));
    looks.spriteList = RunePictures::Glyphs(kind);
    // Starts with the first glyph, so Glyphs must return at least one picture for each kind in
    // ORDER.
    looks.mainSprite = Sprite(scene, glyphAt.transform(), "Glyph", looks.spriteList[0], Vec2(0.165f), face + 0.002f, color);
    looks.cursedMark = Sprite(scene, on, "CurseCrack", RunePictures::CurseCrack(), Vec2(0.19f, 0.26f), face + 0.004f, Color(1.0f));
    // Starts with an alpha of 0, so the lock is there but unseen until its colour is changed.
    looks.lockSprite = Sprite(scene, on, "Lock", RunePictures::Lock(), Vec2(0.2f, 0.27f), face + 0.006f, Color(1.0f, 1.0f, 1.0f, 0.0f));
    GameObject& count = scene.CreateObject("Charges", &on);
    count.transform().SetLocalPosition(Vec3(0.0f, -0.082f, face + 0.003f));
    // World text is 128 pixels a unit: a 96-pixel figure scaled to about 0.09 units tall.
    count.transform().SetLocalScale(Vec3(0.125f));
    auto& text = count.AddComponent<WorldText>();
    text.SetSize(Vec2(1.5f, 0.8f));
    text.SetColor(Color(Vec3(CREAM) * 1.4f, 1.0f));  // reads in the desk's shade
    looks.chargeText = text;

    // Ahead of all the flat layers, the outermost of which is at 0.006, so the effects start in
    // front of them.
    const Vec3 front(0.0f, 0.02f, face + 0.02f);
    looks.powerFx = Effect(scene, on, "FullPower", Loop(10, Vec2(0.6f, 1.1f), Vec2(0.05f, 0.15f), Vec2(0.015f, 0.03f), 0.1f),
                           color * 1.6f, front);
    looks.auraFx = Effect(scene, on, "Aura", Loop(24, Vec2(0.5f, 0.9f), Vec2(0.08f, 0.2f), Vec2(0.03f, 0.05f), 0.13f),
                          color * 2.2f, front);
    ParticleEffect::Settings smoke = Loop(8, Vec2(0.8f, 1.4f), Vec2(0.03f, 0.1f), Vec2(0.04f, 0.07f), 0.1f);
    // Alpha blending lets the smoke dull what is behind it, where added light could only brighten
    // it.
    smoke.blend = BlendMode::Alpha;
    looks.cursedVFX = Effect(scene, on, "Cursed", smoke, ColorConsistency::Curse, front);
    looks.slamEffect = Effect(scene, on, "Slam", ParticleEffect::Settings::Burst(28, 0.6f, Vec2(0.3f, 0.6f), Vec2(0.4f, 1.0f),
                                                                                   Vec2(0.02f, 0.05f), 180.0f),
                              color * 2.0f, front);
    looks.runeUsed = Effect(scene, on, "Click", ParticleEffect::Settings::Burst(8, 0.3f, Vec2(0.15f, 0.3f), Vec2(0.2f, 0.5f),
                                                                                 Vec2(0.015f, 0.03f), 70.0f),
                            CREAM, front);
    looks.runeActivated = Effect(scene, on, "Burst", ParticleEffect::Settings::Burst(40, 0.8f, Vec2(0.4f, 0.8f),
                                                                                       Vec2(0.6f, 1.4f), Vec2(0.025f, 0.06f), 60.0f),
                                 color * 2.5f, front);
    auto& source = holder.AddComponent<AudioSource>();
    source.volume = 0.7f;
    looks.mainAudioSource = source;
    // A second source, so that the aura's loop has its own volume and looping flag and the single
    // sounds keep theirs.
    auto& loop = holder.AddComponent<AudioSource>();
    loop.volume = 0.25f;
    loop.loop = true;
    looks.loopSource = loop;
    SoundLibrary& sounds = SoundLibrary::Shared();
    looks.activationSound = sounds.One(Sound::Hint);
    looks.activationFailSound = sounds.One(Sound::WordWrong);
    looks.runeSlamSound = sounds.One(Sound::TileMove);
    looks.selectedForBlessingSound = sounds.One(Sound::SkillCoin);
    looks.activeLoopEnd = sounds.One(Sound::LanternTick);
    looks.auraLoop = sounds.One(Sound::LanternFlameLoop);

    // The component is added only now, when the looks are complete. They are moved into it below,
    // so nothing may read them after that.
    Rune& rune = KindAt(holder, name, tray);
    // The two comparisons together form the condition: both reveal kinds get 3 and the others 2.
    rune.DropRate = name == Rune::RuneName::RevealFirst || name == Rune::RuneName::RevealRandom ? 3 : 2;
    rune.SetLooks(std::move(looks));
    tray.stones.emplace_back(holder);
    // Added in step with the stones, so the same index in both lists means the same rune, in the
    // order of ORDER.
    tray.runes.emplace_back(&rune);
}

}  // namespace

Tray RuneTray(Scene& scene, Transform& table, const Vec3& position, float yaw, float scale, int columns) {
    // Keeps the divisions here and in Place from dividing by zero, and allows no more columns than
    // there are runes: 0 becomes 1.
    columns = std::clamp(columns, 1, RuneManager::RUNE_KINDS);
    // Must round as Place does, or the base would not reach under the last row.
    const int rows = (RuneManager::RUNE_KINDS + columns - 1) / columns;
    Tray tray;
    GameObject& root = scene.CreateObject("RuneLootTray", &table);
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    // Scales the whole tray, so the sizes and positions below are in the tray's own units, before
    // scaling.
    root.transform().SetLocalScale(Vec3(scale));
    tray.root = root;
    const Material wood = Textured(ProceduralTextures::Wood(128, 33), Color(0.55f, 0.4f, 0.3f, 1), Vec2(1), 0.3f);
    // One row needs a depth of 0.24, and each further row adds ROW_DEPTH.
    Piece(scene, "TrayBase", Share(MeshFactory::RoundedBox(Vec3(TrayLength(columns), 0.06f, 0.24f + ROW_DEPTH * static_cast<float>(rows - 1)), 0.03f)), wood,
          Vec3(0, 0.04f, 0), &root.transform());
    // A brass socket under each stone, so an empty place reads as a place.
    const Material brass = SceneKit::Metal(Color(0.42f, 0.3f, 0.16f, 1), 0.7f, 0.4f);
    const MeshPtr socket = Share(MeshFactory::RoundedBox(Vec3(0.2f, 0.015f, 0.09f), 0.006f));
    for (int i = 0; i < RuneManager::RUNE_KINDS; ++i) {
        // The base's top is at 0.04 + 0.03 = 0.07, the height the stones stand at. A socket 0.015
        // high with its middle at 0.066 rises 0.0035 above that, enough to be seen.
        Piece(scene, "Socket", socket, brass, Place(i, columns, 0.066f), &root.transform());
    }
    Material slate;
    slate.SetColor("_Color", Color(0.3f, 0.3f, 0.33f, 1));
    slate.SetFloat("_Smoothness", 0.45f);
    // One mesh and one material serve all the stones; the runes differ by their glyphs, colours
    // and effects.
    const MeshPtr stoneMesh = Share(MeshFactory::RoundedBox(STONE_SIZE, 0.025f, 2));
    for (int i = 0; i < RuneManager::RUNE_KINDS; ++i) RunePiece(scene, root.transform(), i, columns, tray, stoneMesh, slate);
    ParticleEffect::Settings glow;
    glow.duration = 1.0f;
    glow.lifetime = Vec2(0.8f, 1.4f);
    glow.speed = Vec2(0.05f, 0.2f);
    glow.size = Vec2(0.03f, 0.07f);
    // Half the tray's length, so the glow grows with the number of columns.
    glow.shapeRadius = TrayLength(columns) * 0.5f;
    glow.spread = 20.0f;
    glow.bursts = {{0.0f, 30}};
    tray.selectionGlow = Effect(scene, root.transform(), "SelectionGlow", glow, ColorConsistency::Blessing * 3.0f,
                                Vec3(0.0f, 0.12f, 0.12f));
    return tray;
}

void Tooltip(Scene& scene, Transform& controls, const Ref<RuneManager>& manager) {
    GameObject& panel = SceneKit::Element(scene, "RuneTooltip", controls);
    SceneKit::Corner(panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -24.0f), Vec2(560.0f, 150.0f));
    auto& back = panel.AddComponent<UiImage>();
    back.color = Color(0.11f, 0.075f, 0.055f, 0.9f);
    // Neither the panel nor its texts take the pointer, so they cannot steal the hover from what
    // lies under them.
    back.raycastTarget = false;
    auto text = [&](const std::string& name, float top, float height, float size, const Color& color) -> UiText& {
        GameObject& o = SceneKit::Element(scene, name, panel.transform());
        // The top is given as a distance down from the panel's upper edge, hence the minus. The
        // header fills 12 to 56 and the body 58 to 142, within the panel's 150.
        SceneKit::Corner(o, Vec2(0.0f, 1.0f), Vec2(20.0f, -top), Vec2(520.0f, height));
        auto& t = o.AddComponent<UiText>();
        t.fontSize = size;
        t.color = color;
        t.raycastTarget = false;
        t.autoSize = true;
        return t;
    };
    RuneTooltip::Setup setup;
    setup.manager = manager;
    setup.panel = panel;
    setup.header = text("Header", 12.0f, 44.0f, 36.0f, Color(1.0f, 0.82f, 0.45f, 1.0f));
    setup.body = text("Body", 58.0f, 84.0f, 28.0f, CREAM);
    // The driver is an object of its own outside the panel, so switching the panel off does not
    // switch off the component that has to show it again.
    scene.CreateObject("RuneTooltipDriver").AddComponent<RuneTooltip>(std::move(setup));
}

}  // namespace lex::Runes
