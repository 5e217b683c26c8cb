/*
 * Templates are put together from the inside out: small ones for the arrow, wares, price tag and
 * pad go into ChunkSetup(), which feeds both chunk templates, and CellPiece() hands those two to
 * each cell. Each Template pairs a name with a function that fills a bare root object, making the
 * children first and adding the component that refers to them afterwards. DungeonTest builds a
 * whole scene from these parts; a test then calls Build() with a record, often from PlanRecord(),
 * and Move() to go on. Tests find things by object name, so renaming an object here can break a
 * lookup elsewhere.
 */
#pragma once
// A small dungeon for the dungeon's tests: plain cells, turns and chunks made
// of bare objects with the dungeon's components, so what the builder, the
// desk and the events do shows in names, places and counts. Each plain cell
// has one decoration slot of two entries; each chunk has every spawn point
// and stand-in event objects named after their event.
#include "dungeon/ContinueButton.h"
#include "engine/audio/Synth.h"
#include "engine/core/Animator.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/EscapeDoorBehavior.h"
#include "dungeon/FixedSeedManager.h"
#include "dungeon/MerchantBehavior.h"
#include "dungeon/PriceTagBehavior.h"
#include "dungeon/SacSlot.h"
#include "dungeon/SacpadBehavior.h"
#include "dungeon/TipjarBehavior.h"
#include "dungeon/HallVariationRandomizer.h"
#include "dungeon/TableMover.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "frontend/TutorialUIManager.h"
#include "persistence/GameData.h"
#include "powers/CurseManager.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"
#include "testkit/RuneSet.h"
#include "tests/core/TestEngine.h"
#include "tests/dungeon/StepLog.h"

#include <memory>
#include <string>
#include <vector>

namespace lex::test {

// The object joins the parent's scene and belongs to it, so callers hold only a reference. The
// position is local: a child at (2, 0, 1) moves along with its parent.
inline GameObject& Child(GameObject& parent, const std::string& name, const Vec3& at = Vec3(0.0f)) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// The empty function leaves an object with nothing but its name, which is enough for tests that
// count objects by name under a spawn point.
inline Template Named(const std::string& name) {
    return Template(name, [](GameObject&) {});
}

// One picture per event, so the arrow's icon tells which event it shows.
inline const std::array<ImagePtr, ContinueButton::EVENT_ICONS>& Icons() {
    // The pictures are made on the first call and shared from then on. They are told apart by
    // pointer and not by their pixels, so a test can compare a renderer's picture with an entry
    // here only because each call returns the same set.
    static const auto icons = [] {
        std::array<ImagePtr, ContinueButton::EVENT_ICONS> made;
        for (auto& icon : made) icon = std::make_shared<Image>(2, 2);
        return made;
    }();
    return icons;
}

inline Template EventArrow() {
    return Template("EventArrow", [](GameObject& root) {
        ContinueButton::Setup setup;
        setup.isEventButton = true;
        setup.model = Child(root, "ArrowBody");
        setup.arrowSprite = Child(root, "ArrowPicture").AddComponent<SpriteRenderer>();
        setup.nextEventSpriteRenderer = Child(root, "NextEventIcon").AddComponent<SpriteRenderer>();
        setup.nextEventSprites = Icons();
        setup.leftSprite = std::make_shared<Image>(2, 2);
        setup.arrowChangeFX = Child(root, "ArrowBurst").AddComponent<ParticleEffect>();
        root.AddComponent<ContinueButton>(setup);
    });
}

// A ware of the shop: a bare loot item of its kind.
inline Template Ware(LootType type) {
    // The type is captured by value, since the function may run after Ware() has returned. Each
    // kind shares the object name "Ware", so only the loot type tells them apart.
    return Template("Ware", [type](GameObject& root) {
        SimpleLootBehavior::Setup setup;
        setup.lootType = type;
        root.AddComponent<SimpleLootBehavior>(setup);
    });
}

inline Template PriceTag() {
    return Template("PriceTag", [](GameObject& root) {
        PriceTagBehavior::Setup setup;
        setup.renderer = Child(root, "Price").AddComponent<WorldText>();
        // Position and label part at the end of this list: index 4 holds "5", but index 5 holds
        // "8".
        setup.priceMaterials = {"1", "2", "3", "4", "5", "8"};
        setup.animator = root.AddComponent<Animator>();
        root.AddComponent<PriceTagBehavior>(setup);
    });
}

// A bare sacrifice pad: the stone, five slots with their colliders and
// pictures, and the confirm button, all clickable as the real pad's are.
inline Template Sacpad() {
    return Template("Sacpad", [](GameObject& root) {
        SacpadBehavior::Setup setup;
        GameObject& stone = Child(root, "Stone");
        stone.SetTag(TAG_INTERACT);
        setup.sacModel = stone;
        for (int i = 0; i < SacpadBehavior::SLOTS; ++i) {
            // Slots stand one unit apart along x, slot 3 at (3, 0, 0), so their colliders do not
            // share a centre.
            GameObject& slot = Child(root, "Slot" + std::to_string(i), Vec3(static_cast<float>(i), 0, 0));
            slot.SetTag(TAG_INTERACT);
            setup.sacButtonColliders[static_cast<std::size_t>(i)] = slot.AddComponent<BoxCollider>();
            setup.sacSpriteRenderers[static_cast<std::size_t>(i)] = slot.AddComponent<SpriteRenderer>();
            // The pad argument is null because the SacpadBehavior does not exist yet: it is added
            // last, from a setup that already needs these slots' colliders and renderers.
            slot.AddComponent<SacSlot>(nullptr, i, false);
        }
        GameObject& button = Child(root, "ConfirmButton");
        button.SetTag(TAG_INTERACT);
        // The button carries index 0 just like the first slot; the last argument, true here and
        // false for slots, is what separates them.
        button.AddComponent<SacSlot>(nullptr, 0, true);
        setup.confirmButtonModel = button;
        setup.confirmButtonSpriteRenderer = button.AddComponent<SpriteRenderer>();
        for (auto& symbol : setup.confirmButtonSprites) symbol = std::make_shared<Image>(2, 2);
        setup.defaultSacSprite = std::make_shared<Image>(2, 2);
        root.AddComponent<SacpadBehavior>(setup);
    });
}

// Wares and price tags are made in one loop over this count, so both spawn lists have the same
// length and entry i of one goes with entry i of the other.
inline constexpr int SHOP_SLOTS = 3;

// Besides filling the setup, this creates the spawn points as children of root. Call it once per
// root: a second call would add a second set under the same names, and a lookup by name could no
// longer tell them apart. The references in the result point at that root's children, so a setup
// must not be reused for another chunk.
inline TurnEventHandler::Setup ChunkSetup(GameObject& root) {
    TurnEventHandler::Setup setup;
    setup.buttonTemplate = EventArrow();
    setup.torchTemplate = Named("Torch");
    setup.buttonSpawnLeft = Child(root, "ButtonSpawnLeft", Vec3(-2, 0, 1));
    setup.buttonSpawnRight = Child(root, "ButtonSpawnRight", Vec3(2, 0, 1));
    setup.interactBlocker = Child(root, "InteractBlocker");
    setup.chestTemplate = Named("Chest");
    for (int i = 0; i < TurnEventHandler::CHEST_SPAWNS; ++i) {
        // The chest places all sit at the chunk's origin, so a chest's place is told by its
        // parent's name and not by its position.
        setup.chestSpawns[static_cast<std::size_t>(i)] = Child(root, "ChestSpawn" + std::to_string(i));
    }
    setup.wellTemplate = Named("Well");
    setup.wellSpawn = Child(root, "WellSpawn");
    setup.sacpadTemplate = Sacpad();
    setup.sacpadSpawn = Child(root, "SacpadSpawn");
    setup.shopKeeperTemplate = Template("Merchant", [](GameObject& o) {
        MerchantBehavior::Setup merchant;
        // The clip is silent but 0.2 s long, so the merchant has a real clip with a duration.
        merchant.insufficientFundsSounds = {Synth::Render("complaint", Synth::Silence(0.2f))};
        o.AddComponent<MerchantBehavior>(merchant);
    });
    setup.shopKeeperSpawn = Child(root, "MerchantSpawn");
    setup.tipjarTemplate = Template("TipJar", [](GameObject& o) { o.AddComponent<TipjarBehavior>(); });
    setup.tipjarSpawn = Child(root, "TipJarSpawn");
    setup.priceTagTemplate = PriceTag();
    setup.runeRandomTemplate = Ware(LootType::RandomRune);
    setup.runeBlessingTemplate = Ware(LootType::RuneBless);
    setup.keyTemplate = Ware(LootType::Key);
    setup.escapeKeyTemplate = Ware(LootType::ShopEK);
    setup.permabuffTemplate = Ware(LootType::Permabuff);
    for (int i = 0; i < SHOP_SLOTS; ++i) {
        setup.lootSpawns.emplace_back(Child(root, "WareSpawn" + std::to_string(i)));
        setup.priceTagSpawns.emplace_back(Child(root, "PriceTagSpawn" + std::to_string(i)));
    }
    return setup;
}

inline Template EventChunk() {
    return Template("EventChunk", [](GameObject& root) { root.AddComponent<TurnEventHandler>(ChunkSetup(root)); });
}

// A short clip of its own for each of the door's sounds, so a test can tell them apart.
inline std::shared_ptr<const AudioClip> Tone(const std::string& name, float hz, float seconds = 0.2f) {
    // The argument order changes here: Tone() takes the frequency first, Sine() the duration. Both
    // are floats, so a swap would still compile. Tone("locked", 100.0f) becomes Sine(0.2f,
    // 100.0f).
    return Synth::Render(name, Synth::Sine(seconds, hz));
}

// The escape door of the chunk: bare pieces under their names, a hinge with
// the door's three moves, keys that are a renderer each, and a clip per sound.
inline EscapeDoorBehavior& BareDoor(GameObject& door) {
    EscapeDoorBehavior::Setup setup;
    auto& hinge = Child(door, "Hinge").AddComponent<Animator>();
    // The door's moves form a small state graph. From Closed, TRY_LOCKED leads to Rattle, which
    // goes back to Closed without a trigger, and OPEN_TO_AJAR leads to Ajar. Open can be reached
    // only from Ajar by OPEN_FULLY, so a test must take the door through Ajar first.
    hinge.AddState({"Closed", 0.0f, false, nullptr});
    hinge.AddState({"Rattle", 0.5f, false, nullptr});
    hinge.AddState({"Ajar", 0.0f, false, nullptr});
    hinge.AddState({"Open", 0.0f, false, nullptr});
    hinge.AddTransition({"Closed", "Rattle", Animator::Trigger(EscapeDoorBehavior::TRY_LOCKED)});
    hinge.AddTransition({"Rattle", "Closed", nullptr});
    hinge.AddTransition({"Closed", "Ajar", Animator::Trigger(EscapeDoorBehavior::OPEN_TO_AJAR)});
    hinge.AddTransition({"Ajar", "Open", Animator::Trigger(EscapeDoorBehavior::OPEN_FULLY)});
    hinge.Play("Closed");
    setup.hingeAnimator = hinge;
    GameObject& lock = Child(door, "BigLock");
    setup.bigLock = lock;
    setup.bigLockRenderers = {Ref<MeshRenderer>(&lock.AddComponent<MeshRenderer>())};
    for (std::size_t i = 0; i < EscapeDoorBehavior::KEYS; ++i) {
        // Each key has its own template name and its own spawn point, LockKey0 with KeySpawn0 and
        // so on, so a test can tell which key was placed where.
        setup.keyTemplates[i] = Template("LockKey" + std::to_string(i), [](GameObject& key) { key.AddComponent<MeshRenderer>(); });
        setup.keySpawns[i] = Child(door, "KeySpawn" + std::to_string(i));
    }
    setup.dissolveParticleFX = Child(door, "DissolveSparks").AddComponent<ParticleEffect>();
    // Without this the sparks could play as soon as the door appears, and a test could not tell
    // that from the real dissolve.
    setup.dissolveParticleFX->settings.playOnAwake = false;
    // The door, the angel and the ambience each have a source of their own, so one sound can play
    // without replacing another's clip.
    setup.mainAudioSource = door.AddComponent<AudioSource>();
    setup.angelAudioSource = Child(door, "Angel").AddComponent<AudioSource>();
    auto& loop = Child(door, "Ambience").AddComponent<AudioSource>();
    setup.muffledLoop = Tone("muffled", 220.0f, 2.0f);
    setup.unmuffledLoop = Tone("unmuffled", 330.0f, 2.0f);
    // The source starts on the very clip held as muffledLoop, so comparing pointers shows whether
    // the door has changed over to unmuffledLoop.
    loop.clip = setup.muffledLoop;
    loop.loop = true;
    loop.playOnAwake = true;
    setup.loopingAudioSource = loop;
    setup.lockedSound = Tone("locked", 100.0f);
    setup.dissolveSound = Tone("dissolve", 500.0f);
    setup.ajarSound = Tone("ajar", 600.0f);
    setup.fullOpenSound = Tone("open", 700.0f);
    setup.angelSound = Tone("angel", 880.0f);
    setup.cameraMoveToPoint = Child(door, "CameraPoint", Vec3(0, 2, -3));
    for (const char* name : {"GlowBeyond", "GlowHalo", "Frame"}) {
        setup.backgroundRenderers.emplace_back(&Child(door, name).AddComponent<MeshRenderer>());
    }
    // The setup is moved from here, so nothing below may use it; new pieces have to be filled in
    // above.
    return door.AddComponent<EscapeDoorBehavior>(std::move(setup));
}

inline Template DoorChunk() {
    return Template("EscapeDoorChunk", [](GameObject& root) {
        TurnEventHandler::Setup setup = ChunkSetup(root);
        GameObject& door = Child(root, "EscapeDoor");
        setup.escapeDoor = door;
        EscapeDoorBehavior& behavior = BareDoor(door);
        // Door and handler refer to each other, which fixes the order: the door's behaviour is
        // made first, the handler is then added with a setup that names the door, and only then
        // can the door be told its handler.
        behavior.SetEventHandler(&root.AddComponent<TurnEventHandler>(setup));
    });
}

// Plain cells, turns and the start cell all go through here and carry both chunk templates; which
// one gets built depends on the event the cell is given later. The desk origin stays at local
// zero, so it coincides with the cell's own position.
inline void CellPiece(GameObject& root, bool left) {
    DungeonCellPiece::Setup setup;
    setup.eventChunkTemplate = EventChunk();
    setup.escapeDoorTemplate = DoorChunk();
    setup.playerDeskOrigin = Child(root, "PlayerDeskOrigin");
    setup.left = left;
    root.AddComponent<DungeonCellPiece>(setup);
}

inline Template PlainCell(int index) {
    // The index goes into the name only. All plain templates have the same content, so a placed
    // cell shows by its name, such as "Plain3", which template was chosen.
    return Template("Plain" + std::to_string(index), [](GameObject& root) {
        CellPiece(root, false);
        HallVariationRandomizer::Setup deco;
        deco.slots[0] = {Named("DecoA"), Named("DecoB")};
        deco.spawnPositions[0] = Child(root, "Anchor0");
        root.AddComponent<HallVariationRandomizer>(deco);
    });
}

inline Template Turn(bool left) {
    return Template(left ? "LeftTurn" : "RightTurn", [left](GameObject& root) { CellPiece(root, left); });
}

// A plan as the saved run holds it: events, lengths and directions of every
// hall, the template bag 1, 2, 3, 4, 1, ...
inline GameData PlanRecord(std::vector<int> events, std::vector<int> lengths, std::vector<int> directions,
                           int maxBuildIndex, int moveIndex = 0) {
    GameData data;
    data.FiveBagMega = std::move(events);
    data.HallLengths = std::move(lengths);
    data.HallDirections = std::move(directions);
    data.MaxBuildIndex = maxBuildIndex;
    data.DungeonMoveIndex = moveIndex;
    // Values run from 1 to 4, since a bag of zeros is what a new run's record holds and would be
    // drawn afresh. At look level 0 the plan turns value v into template index v - 1, so the first
    // five cells ask for templates 0, 1, 2, 3 and 0.
    for (std::size_t i = 0; i < data.DecoFourBag.size(); ++i) data.DecoFourBag[i] = static_cast<int>(i % 4) + 1;
    return data;
}

// The scene: a director, the run's managers, the start cell, the desk and the builder.
class DungeonTest : public EngineTest {
protected:
    static constexpr float CELL = 6.0f;

    // The base set-up comes first because it provides the scene. The desk needs the start cell to
    // exist, and the builder comes last, with its templates and scene objects ready in its setup.
    void SetUp() override {
        EngineTest::SetUp();
        director = &scene().CreateObject("Director").AddComponent<StepLog>();
        curses = &director->gameObject().AddComponent<CurseManager>();
        runes = &director->gameObject().AddComponent<RuneManager>();
        runes->SetRunes(test::AddEightRunes(scene()));
        tutorial = &scene().CreateObject("Tutorial").AddComponent<TutorialUIManager>();
        loot = &scene().CreateObject("Loot").AddComponent<LootManager>();
        seeds = &scene().CreateObject("Seeds").AddComponent<FixedSeedManager>();
        GameObject& home = scene().CreateObject("Home");
        CellPiece(home, false);
        GameObject& desk = scene().CreateObject("Desk");
        mover = &desk.AddComponent<TableMover>(TableMover::Setup{home.GetComponent<DungeonCellPiece>()});
        DungeonBuilder::Setup setup;
        setup.rightTurnTemplate = Turn(false);
        setup.leftTurnTemplate = Turn(true);
        // The plan's highest template index is 15, for value 4 at look level 3, so a shorter list
        // than the builder's minimum could leave the deepest look without a template.
        for (int i = 0; i < DungeonBuilder::MIN_HALL_TEMPLATES; ++i) setup.hallVariationTemplates.push_back(PlainCell(i));
        setup.startPosition = scene().CreateObject("Start");
        setup.cellDistance = CELL;
        setup.depthVFX = scene().CreateObject("Depth").AddComponent<ParticleEffect>();
        setup.look = scene().CreateObject("Look").AddComponent<RenderSettings>();
        builder = &scene().CreateObject("Dungeon").AddComponent<DungeonBuilder>(setup);
        // One frame passes before the test body, so Build() loads its record into components that
        // have already been through a frame.
        engine().StepFrames(1);
    }

    // Loads record into the builder and the desk, as the run's load does, and
    // lets the build happen.
    void Build(GameData record) {
        // Desk and builder get the same record with no frame between the two calls, so the engine
        // never steps with only one of them loaded.
        mover->LoadData(record);
        builder->LoadData(record);
        engine().StepFrames(3);
    }
    // The index must name a cell that has been placed. ASSERT cannot be used in a function that
    // returns a reference, so EXPECT_NE only reports the missing index and does not stop the test.
    DungeonCellPiece& Cell(int index) {
        DungeonCellPiece* cell = mover->CellAt(index);
        EXPECT_NE(cell, nullptr) << index;
        return *cell;
    }
    // Moves on from the desk's cell and lets the arrival happen.
    void Move() {
        mover->TurnMoveNext();
        engine().StepFrames(2);
    }

    // These are plain pointers into the scene, filled in by SetUp(). The scene owns the objects,
    // so a test must not delete them.
    StepLog* director = nullptr;
    CurseManager* curses = nullptr;
    RuneManager* runes = nullptr;
    TutorialUIManager* tutorial = nullptr;
    LootManager* loot = nullptr;
    FixedSeedManager* seeds = nullptr;
    TableMover* mover = nullptr;
    DungeonBuilder* builder = nullptr;
};

}  // namespace lex::test
