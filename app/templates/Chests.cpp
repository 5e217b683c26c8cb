/*
 * Builds the chest and its padlock from simple meshes, as templates whose builders fill the root
 * object they are handed. Each builder makes its parts first, gathers references to them in a
 * Setup, and adds the behaviour last by moving that Setup into it. The chest's geometry hangs
 * under a scaled Model child, with the foot at y = 0, the front at +Z and the lid's seam at H;
 * sounds and behaviour sit on the root. The lid has a hinge object of its own, so it turns as one
 * piece.
 */
#include "app/templates/Chests.h"

#include "app/templates/HallLooks.h"
#include "app/templates/LootItems.h"
#include "app/templates/SceneKit.h"
#include "dungeon/ChestBehavior.h"
#include "dungeon/PadlockBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "presentation/SoundLibrary.h"

#include <algorithm>
#include <string>

namespace lex::Chests {


namespace {

using Sound = SoundLibrary::Sound;

// Body: D deep, H high to the lid's seam, walls T thick; the lid's box is
// LID_H high under a dome of DOME_H.
constexpr float D = 1.5f;
// These sizes are in model units, before MODEL_SCALE. The seam height H also places the hinge, the
// padlock, the loot and the glow, so changing it moves them all.
constexpr float H = 1.1f;
constexpr float T = 0.12f;
constexpr float LID_H = 0.24f;
constexpr float DOME_H = 0.36f;
constexpr float ITEM_SCALE = 3.2f;  // the loot items are made small; above the chest they are shown larger

// Chests are of the upper halls' wood, darkened and warmed a little, wherever they stand.
Material ChestWood() {
    const HallLooks::Look& look = HallLooks::ForLevel(0);
    Material m = HallLooks::Wood(look);
    // The tint multiplies each channel: blue drops to 0.6 of its value and red only to 0.95, which
    // darkens the wood and shifts it towards red. Alpha is kept.
    m.SetColor("_Color", m.GetColor("_Color") * Color(0.95f, 0.78f, 0.6f, 1.0f));
    return m;
}

using SceneKit::Part;

MeshPtr Box(const std::string& name, Vec3 size) { return HallLooks::RoundedBoxOnce("chest " + name, size, 0.15f); }

// More segments make a rounder rod: the dome asks for 28, while the thin shackle legs make do with
// 8.
MeshPtr Rod(const std::string& name, float radius, float height, int segments = 20) {
    return HallLooks::CylinderOnce("chest " + name, radius, height, segments);
}

// The hollow body: floor and four walls, bands round it, corners, a hasp plate.
void Body(GameObject& model, std::vector<Ref<MeshRenderer>>& brassParts) {
    const Material wood = ChestWood();
    const Material brass = HallLooks::Brass();
    const float W = WIDTH;
    Part(model, "Floor", Box("floor", Vec3(W, T, D)), wood, Vec3(0, T * 0.5f, 0));
    // The centre sits half a wall inside the edge, so the outer face is flush with the body's
    // depth: 0.75 - 0.06 = 0.69, and 0.69 + 0.06 = 0.75.
    Part(model, "Front", Box("front", Vec3(W, H, T)), wood, Vec3(0, H * 0.5f, D * 0.5f - T * 0.5f));
    Part(model, "Back", Box("back", Vec3(W, H, T)), wood, Vec3(0, H * 0.5f, -D * 0.5f + T * 0.5f));
    for (float x : {-1.0f, 1.0f}) {
        // The sides are shorter by two wall thicknesses (1.5 - 0.24 = 1.26), so they fit between
        // front and back instead of running through them.
        Part(model, "Side", Box("side", Vec3(T, H, D - 2 * T)), wood, Vec3(x * (W * 0.5f - T * 0.5f), H * 0.5f, 0));
    }
    // Two bands round the body, one round each end, and a rim at the foot.
    for (float x : {-0.72f, 0.72f}) {
        // The extra 0.04 of depth lets the band stand 0.02 proud of the wood at front and back;
        // faces in the same plane would flicker.
        GameObject& band = Part(model, "Band", Box("band", Vec3(0.16f, H + 0.02f, D + 0.04f)), brass, Vec3(x, H * 0.5f, 0));
        // The brass renderers are collected here and in Lid in one list, which the chest hands
        // over as its hover renderers. The wooden parts stay out of it.
        brassParts.emplace_back(band.GetComponent<MeshRenderer>());
    }
    // At 0.025 beyond the wood the rim stands just outside the bands' 0.02, so it covers their
    // lower ends.
    GameObject& foot = Part(model, "FootRim", Box("foot rim", Vec3(W + 0.05f, 0.12f, D + 0.05f)), brass, Vec3(0, 0.06f, 0));
    brassParts.emplace_back(foot.GetComponent<MeshRenderer>());
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            // Centred 0.07 inside the edge with a half width of 0.1, each corner post stands out
            // by 0.03, a little past the foot rim's 0.025.
            GameObject& corner = Part(model, "Corner", Box("corner", Vec3(0.2f, H + 0.03f, 0.2f)), brass,
                                      Vec3(x * (W * 0.5f - 0.07f), H * 0.5f, z * (D * 0.5f - 0.07f)));
            brassParts.emplace_back(corner.GetComponent<MeshRenderer>());
        }
    }
    // The hasp plate under the lid's front edge; the padlock hangs here.
    GameObject& hasp = Part(model, "HaspPlate", Box("hasp plate", Vec3(0.46f, 0.42f, 0.05f)), brass, Vec3(0, H - 0.24f, D * 0.5f + 0.03f));
    brassParts.emplace_back(hasp.GetComponent<MeshRenderer>());
}

// The lid on its hinge along the back edge: a board, a dome, bands over both, the hasp.
GameObject& Lid(GameObject& model, std::vector<Ref<MeshRenderer>>& brassParts) {
    const Material wood = ChestWood();
    const Material brass = HallLooks::Brass();
    GameObject& hinge = model.scene().CreateObject("LidHinge", &model.transform());
    // This origin is the axis the lid turns on. The lid's parts are therefore placed D * 0.5
    // forward of it, which centres them over the body while the lid is shut.
    hinge.transform().SetLocalPosition(Vec3(0, H, -D * 0.5f));
    const float W = WIDTH + 0.04f;
    Part(hinge, "LidBoard", Box("lid board", Vec3(W, LID_H, D + 0.04f)), wood, Vec3(0, LID_H * 0.5f, D * 0.5f));
    // A cylinder along X, flattened: its upper half is the dome, the lower half hides in the board.
    const Vec3 domeScale(1.0f, 1.0f, DOME_H / (D * 0.5f));
    // The quarter turn about Z lays the cylinder along X and stands its local X upright, so the
    // flattening goes into the scale's x. It is 0.36 / 0.75 = 0.48, which makes the radius of 0.75
    // rise exactly DOME_H above the board.
    Part(hinge, "LidDome", Rod("dome", D * 0.5f, W - 0.02f, 28), wood, Vec3(0, LID_H, D * 0.5f), Vec3(0, 0, 90),
         Vec3(domeScale.z, 1.0f, 1.0f));
    for (float x : {-0.72f, 0.72f}) {
        // The wider radius and the extra 1.02 keep the band clear of the dome: 0.78 * 0.48 * 1.02
        // is about 0.38 high, against the dome's 0.36.
        GameObject& band = Part(hinge, "LidBand", Rod("dome band", D * 0.5f + 0.03f, 0.16f, 28), brass,
                                Vec3(x, LID_H, D * 0.5f), Vec3(0, 0, 90), Vec3(domeScale.z * 1.02f, 1.0f, 1.04f));
        brassParts.emplace_back(band.GetComponent<MeshRenderer>());
        GameObject& side = Part(hinge, "LidBandSide", Box("lid band side", Vec3(0.16f, LID_H + 0.02f, D + 0.08f)), brass,
                                Vec3(x, LID_H * 0.5f, D * 0.5f));
        brassParts.emplace_back(side.GetComponent<MeshRenderer>());
    }
    // The hasp hangs across the seam, from 0.22 below it to 0.18 above, in front of the body's
    // hasp plate. As a child of the hinge it lifts away with the lid.
    GameObject& hasp = Part(hinge, "Hasp", Box("hasp", Vec3(0.22f, 0.4f, 0.05f)), brass, Vec3(0, -0.02f, D + 0.06f));
    brassParts.emplace_back(hasp.GetComponent<MeshRenderer>());
    // Hinge knuckles at the back.
    for (float x : {-0.72f, 0.72f}) Part(hinge, "Knuckle", Rod("knuckle", 0.06f, 0.3f, 10), HallLooks::Iron(), Vec3(x, 0, -0.02f), Vec3(0, 0, 90));
    return hinge;
}

// A brass key, its bit to -Z (into the lock), the bow out at +Z.
Template TurningKey() {
    return Template("ChestKey", [](GameObject& root) {
        const Material brass = HallLooks::Brass();
        // Turned about X, the shaft runs along Z from -0.07 to 0.27, so the bit sits near its
        // inner end and the bow overlaps the outer one.
        Part(root, "Shaft", Rod("key shaft", 0.025f, 0.34f, 8), brass, Vec3(0, 0, 0.1f), Vec3(90, 0, 0));
        Part(root, "Bow", Rod("key bow", 0.09f, 0.03f, 16), brass, Vec3(0, 0, 0.3f), Vec3(90, 0, 0));
        Part(root, "Bit", Box("key bit", Vec3(0.03f, 0.08f, 0.06f)), brass, Vec3(0, -0.05f, -0.04f));
    });
}

}  // namespace

Template Padlock() {
    return Template("ChestPadlock", [](GameObject& root) {
        const Material iron = HallLooks::Iron();
        Material lockBrass = HallLooks::Brass();
        root.SetTag(TAG_INTERACT);
        // The box spans y from -0.5 to 0.3, taking in the body and the shackle with some room to
        // spare, so the lock is easier to hit than its thin parts would be.
        root.AddComponent<BoxCollider>(Vec3(0.6f, 0.8f, 0.4f), Vec3(0, -0.1f, 0.1f));
        PadlockBehavior::Setup setup;
        // Records the renderer of each lock part as it is made. It holds setup by reference, so it
        // must not be used after setup is moved into the behaviour below.
        auto keep = [&setup](GameObject& o) { setup.padLockRenderers.emplace_back(o.GetComponent<MeshRenderer>()); };
        keep(Part(root, "LockBody", Box("lock body", Vec3(0.44f, 0.4f, 0.16f)), lockBrass, Vec3(0, -0.25f, 0.12f)));
        // Body, face and keyhole are stacked so that each shows in front of the last: their front
        // faces lie at z = 0.20, 0.215 and 0.225.
        keep(Part(root, "LockFace", Box("lock face", Vec3(0.36f, 0.32f, 0.02f)), iron, Vec3(0, -0.25f, 0.205f)));
        keep(Part(root, "Keyhole", Rod("keyhole", 0.035f, 0.02f, 10), HallLooks::Glowing(Color(0.0f)), Vec3(0, -0.22f, 0.215f),
                  Vec3(90, 0, 0)));
        GameObject& shackle = root.scene().CreateObject("Shackle", &root.transform());
        // The shackle is a separate object, so it can move without the body. Its legs reach down
        // to y = -0.09 on the root, 0.04 into the body whose top is at -0.05, which leaves no gap
        // between them.
        shackle.transform().SetLocalPosition(Vec3(0, -0.05f, 0.12f));
        for (float x : {-0.13f, 0.13f}) keep(Part(shackle, "ShackleLeg", Rod("shackle leg", 0.035f, 0.22f, 8), iron, Vec3(x, 0.07f, 0)));
        keep(Part(shackle, "ShackleTop", Rod("shackle top", 0.035f, 0.3f, 8), iron, Vec3(0, 0.18f, 0), Vec3(0, 0, 90)));
        GameObject& keyPlace = root.scene().CreateObject("KeySpawn", &root.transform());
        // At the keyhole's height and level with the body's front face, so a key placed here has
        // its bit inside the lock and its bow outside.
        keyPlace.transform().SetLocalPosition(Vec3(0, -0.22f, 0.2f));
        GameObject& puff = root.scene().CreateObject("Poof", &root.transform());
        puff.transform().SetLocalPosition(Vec3(0, -0.2f, 0.2f));
        auto& poof = puff.AddComponent<ParticleEffect>();
        poof.settings = ParticleEffect::Settings::Burst(30, 0.8f, Vec2(0.4f, 0.8f), Vec2(0.5f, 1.5f), Vec2(0.08f, 0.16f), 180.0f);
        // Without this the puff would go off as soon as the lock appears; it waits for the
        // behaviour to play it.
        poof.settings.playOnAwake = false;
        poof.settings.endSizeFactor = 2.0f;
        poof.settings.drag = 3.0f;
        poof.SetColor("Color", Color(0.9f, 0.85f, 0.75f, 0.8f));
        auto& source = root.AddComponent<AudioSource>();
        source.volume = 0.8f;
        setup.keyTemplate = TurningKey();
        setup.keySpawnPoint = keyPlace;
        setup.shackle = shackle;
        setup.poofFX = poof;
        setup.mainAudioSource = source;
        setup.insertSound = SoundLibrary::Shared().One(Sound::TileMove);
        setup.turnSound = SoundLibrary::Shared().One(Sound::LetterReveal);
        // Added last, because the move hands over the whole Setup: anything put into it afterwards
        // would not reach the behaviour.
        root.AddComponent<PadlockBehavior>(std::move(setup));
    });
}

Template Chest() {
    return Template("Chest", [](GameObject& root) {
        GameObject& model = root.scene().CreateObject("Model", &root.transform());
        // Only the model is scaled. Whatever hangs under it inherits MODEL_SCALE, which the loot
        // places below have to cancel.
        model.transform().SetLocalScale(Vec3(MODEL_SCALE));
        ChestBehavior::Setup setup;
        std::vector<Ref<MeshRenderer>> brass;
        Body(model, brass);
        // The inside: dark until the roll lights it (its emission is the roll's colour).
        GameObject& inside = Part(model, "Inside", Box("inside", Vec3(WIDTH - 2 * T - 0.02f, 0.06f, D - 2 * T - 0.02f)),
                                  HallLooks::Glowing(Color(0.0f, 0.0f, 0.0f, 1.0f)), Vec3(0, H - 0.3f, 0));
        // The inside is a thin sheet 0.3 below the seam and 0.01 short of each wall. Being black,
        // its glowing material gives no light until its colour is changed.
        setup.glowRenderer = inside.GetComponent<MeshRenderer>();
        setup.glowShown = 0.12f;  // the roll's colour is far past white; the inside shows it bright, not blown out
        GameObject& hinge = Lid(model, brass);
        setup.lidHinge = hinge;
        // Copied only now that both Body and Lid have filled the list; any sooner and the lid's
        // brass would be missing from the hover.
        setup.hoverRenderers = brass;

        // The click box over body and lid, on its own child so the padlock's box stays its own.
        GameObject& click = root.scene().CreateObject("ChestClick", &model.transform());
        click.SetTag(TAG_INTERACT);
        click.AddComponent<BoxCollider>(Vec3(WIDTH + 0.1f, HEIGHT, D + 0.1f), Vec3(0, HEIGHT * 0.5f, 0));
        setup.untaggables.emplace_back(click);

        GameObject& padlockPlace = root.scene().CreateObject("PadlockSpawn", &model.transform());
        // The place lies 0.85 in front of the chest's middle. A lock standing here unscaled has a
        // box from z = 0.75 to 1.15, reaching past the click box's front at 0.80, so a ray from
        // the front meets the lock before the chest.
        padlockPlace.transform().SetLocalPosition(Vec3(0, H - 0.1f, D * 0.5f + 0.1f));
        setup.padlockSpawn = padlockPlace;

        // Three places above the chest, the middle one highest; items rise to them from inside.
        const std::array<Vec3, ChestBehavior::SLOTS> places{Vec3(-0.85f, H + 0.95f, 0.55f), Vec3(0.0f, H + 1.3f, 0.65f),
                                                             Vec3(0.85f, H + 0.95f, 0.55f)};
        for (std::size_t i = 0; i < places.size(); ++i) {
            GameObject& place = root.scene().CreateObject("LootSpawn" + std::to_string(i), &model.transform());
            place.transform().SetLocalPosition(places[i]);
            // Dividing by MODEL_SCALE cancels the scale inherited from the model, so items are
            // shown at ITEM_SCALE whatever size the chest is.
            place.transform().SetLocalScale(Vec3(ITEM_SCALE / MODEL_SCALE));
            setup.lootSpawnPoints[i] = place;
        }
        // The drop is H + 0.5 = 1.6 model units, turned into the places' own units by MODEL_SCALE
        // / ITEM_SCALE. From the middle place at 2.4 it starts items at 0.8, the height of the
        // glowing sheet, and from the side places at 0.45, so all of them begin below the seam.
        setup.riseFrom = Vec3(0.0f, -(H + 0.5f) * MODEL_SCALE / ITEM_SCALE, -0.2f);

        // The light the open chest spills, dark until then.
        GameObject& glow = root.scene().CreateObject("ChestGlow", &model.transform());
        glow.transform().SetLocalPosition(Vec3(0, H + 0.6f, 0.3f));
        auto& light = glow.AddComponent<Light>();
        light.range = 9.0f;
        light.intensity = 0.0f;
        // Switched off as well as at zero intensity; the strength it should reach is passed
        // separately as glowLightIntensity.
        light.SetEnabled(false);
        setup.glowLight = light;
        setup.glowLightIntensity = 2.2f;

        ParticleEffect::Settings opening =
            ParticleEffect::Settings::Burst(60, 1.4f, Vec2(0.6f, 1.3f), Vec2(1.5f, 3.5f), Vec2(0.06f, 0.14f), 35.0f);
        opening.shapeRadius = 0.6f;
        setup.openVFX = SceneKit::Burst(model, "OpenBurst", Vec3(0, H, 0), opening, 1.5f);

        auto& source = root.AddComponent<AudioSource>();
        source.volume = 0.9f;
        // A second source, so a loop and the single sounds can play at once, each with its own
        // volume.
        auto& loop = root.AddComponent<AudioSource>();
        loop.volume = 1.0f;
        setup.mainAudioSource = source;
        setup.loopingAudioSource = loop;
        SoundLibrary& sounds = SoundLibrary::Shared();
        setup.openSounds = sounds.Get(Sound::DeskScrape);
        setup.lockedSounds = sounds.Get(Sound::WordWrong);
        setup.lootExplosionSounds = {sounds.One(Sound::SkillCoin), sounds.One(Sound::WordCorrectLoot),
                                     sounds.One(Sound::WordCorrectBonanza), sounds.One(Sound::ScaleComplete)};
        // Four entries, as many as in the list of explosion sounds above, all filled with the same
        // loop. Keep the two lists the same length.
        setup.lootLoopingSounds = {sounds.One(Sound::LanternFlameLoop), sounds.One(Sound::LanternFlameLoop),
                                   sounds.One(Sound::LanternFlameLoop), sounds.One(Sound::LanternFlameLoop)};

        setup.padlockTemplate = Padlock();
        setup.coinTemplate = LootItems::Item(LootType::Coin);
        setup.randomruneTemplate = LootItems::Item(LootType::RandomRune);
        setup.blessingTemplate = LootItems::Item(LootType::RuneBless);
        setup.permabuffTemplate = LootItems::Item(LootType::Permabuff);
        setup.escapeTreasureKeyTemplate = LootItems::Item(LootType::TreasureEK);
        // The references in setup point at the children of this very root, so each chest built
        // works its own lid, light and sounds.
        root.AddComponent<ChestBehavior>(std::move(setup));
    });
}

}  // namespace lex::Chests
