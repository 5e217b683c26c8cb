// A turn cell made from a template: which chunk it builds for its event,
// what the chunk's handler is told and places (the arrow on the cell's
// side, the torches, the event's objects), behind the desk or ahead of it.
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/core/TestEngine.h"
#include "tests/dungeon/DungeonFixture.h"
#include "tests/dungeon/StepLog.h"

#include <string>

namespace lex {
namespace {

// The tests make a turn cell from the fixture's template; all but the desk origin test then call
// SetTurnEvent() with the cell's event, the event after it and whether the cell lies behind the
// desk. Chunk() and Under() read the resulting object tree by name, so the fixture's object names
// are part of what is checked. Timed effects show only once the engine is stepped: first past the
// spawn delay, then, after PlayerArrived(), past the tutorial delay. Cells from earlier rounds of
// a loop stay in the scene, so the looping tests look only through their own cell.
class DungeonCellPieceTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director = &scene().CreateObject("Director").AddComponent<test::StepLog>();
    }
    DungeonCellPiece& TurnCell(bool left) {
        GameObject& cell = scene().Instantiate(test::Turn(left));
        return *cell.GetComponent<DungeonCellPiece>();
    }
    // The chunk the cell built under itself, by name; "" for none.
    static std::string Chunk(const DungeonCellPiece& cell) {
        // Names are joined rather than returned at the first match, so a cell that built two
        // chunks gives "EventChunkEventChunk" and fails the comparison with a single name.
        std::string found;
        for (Transform* child : cell.transform().Children()) {
            const std::string& name = child->gameObject().Name();
            if (name == "EventChunk" || name == "EscapeDoorChunk") found += name;
        }
        return found;
    }
    // What stands under a spawn point of the cell's chunk.
    static int Under(const DungeonCellPiece& cell, const std::string& spawn, const std::string& name) {
        // The chunk is taken to be the cell's last child: the template makes PlayerDeskOrigin
        // first and the chunk comes after it. Anything a cell added behind its chunk would break
        // this lookup. A spawn point that is not found counts as 0, just like an empty one.
        const Transform* chunk = cell.transform().GetChild(cell.transform().ChildCount() - 1);
        const Transform* at = chunk ? chunk->Find(spawn) : nullptr;
        int n = 0;
        if (at) {
            for (const Transform* child : at->Children()) n += child->gameObject().Name() == name ? 1 : 0;
        }
        return n;
    }

    test::StepLog* director = nullptr;
};

TEST_F(DungeonCellPieceTest, AnEscapeDoorBehindTheDeskIsNotRebuilt) {
    DungeonCellPiece& cell = TurnCell(true);
    // Behind the desk the escape event is still recorded in EventName, but no chunk is built and
    // so there is no handler. The shop and the free chest, by contrast, keep their chunk there and
    // only leave out their objects.
    cell.SetTurnEvent(EventValue(TurnEventName::Escape), EventValue(TurnEventName::Shop), true);
    EXPECT_EQ(cell.EventName, TurnEventName::Escape);
    EXPECT_EQ(Chunk(cell), "");
    EXPECT_EQ(cell.Handler(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<TurnEventHandler>(true), nullptr);
}

TEST_F(DungeonCellPieceTest, EachEventGetsItsChunkArrowAndObjects) {
    struct Case {
        TurnEventName event;
        bool noSpawn;
        bool left;
        const char* chunk;
        bool handlerNoSpawn;  // an escape door ahead of the desk always spawns
        const char* spawn;    // where its object stands ("": none), and its name
        const char* object;
    };
    const Case cases[] = {
        {TurnEventName::Escape, false, true, "EscapeDoorChunk", false, "", ""},
        {TurnEventName::Shop, false, false, "EventChunk", false, "MerchantSpawn", "Merchant"},
        {TurnEventName::Shop, true, true, "EventChunk", true, "MerchantSpawn", "Merchant"},
        {TurnEventName::FreeChest, false, false, "EventChunk", false, "ChestSpawn2", "Chest"},
        {TurnEventName::FreeChest, true, false, "EventChunk", true, "ChestSpawn2", "Chest"},
        {TurnEventName::LockedChest, false, true, "EventChunk", false, "ChestSpawn0", "Chest"},
        {TurnEventName::Well, false, true, "EventChunk", false, "WellSpawn", "Well"},
        {TurnEventName::Sacrifice, false, true, "EventChunk", false, "SacpadSpawn", "Sacpad"},
    };
    for (const Case& c : cases) {
        DungeonCellPiece& cell = TurnCell(c.left);
        // Each row names the well as the next event, so an arrow that showed the cell's own event
        // would fail in every row but the well's.
        cell.SetTurnEvent(EventValue(c.event), EventValue(TurnEventName::Well), c.noSpawn);
        const std::string what = std::to_string(EventValue(c.event)) + (c.noSpawn ? " behind" : " ahead");
        EXPECT_EQ(Chunk(cell), c.chunk) << what;
        TurnEventHandler* handler = cell.Handler();
        // ASSERT ends the test here, because the lines below dereference the handler.
        ASSERT_NE(handler, nullptr) << what;
        EXPECT_EQ(handler->_eventName, c.event) << what;
        EXPECT_EQ(handler->_noSpawn, c.handlerNoSpawn) << what;
        // The arrow on the cell's side, mirrored on the left, with the next event's icon.
        ContinueButton* arrow = handler->Arrow();
        ASSERT_NE(arrow, nullptr) << what;
        const std::string side = c.left ? "ButtonSpawnLeft" : "ButtonSpawnRight";
        EXPECT_EQ(arrow->transform().Parent()->gameObject().Name(), side) << what;
        EXPECT_FLOAT_EQ(arrow->transform().LocalScale().x, c.left ? -1.0f : 1.0f) << what;
        EXPECT_EQ(arrow->ShownEvent(), EventValue(TurnEventName::Well)) << what;
        EXPECT_EQ(Under(cell, "ButtonSpawnLeft", "Torch"), 1) << what;
        EXPECT_EQ(Under(cell, "ButtonSpawnRight", "Torch"), 1) << what;
        // The event's objects come half a second later, unless behind the desk.
        if (*c.spawn) EXPECT_EQ(Under(cell, c.spawn, c.object), 0) << what;
        // The extra 0.05 s carries the clock past the delay instead of just onto it.
        engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.05f);
        // An empty spawn name starts with the terminating zero, so the Escape row skips the count.
        if (*c.spawn) EXPECT_EQ(Under(cell, c.spawn, c.object), c.noSpawn ? 0 : 1) << what;
        // Spawning does not start the event. Time alone leaves the handler unstarted; it takes
        // PlayerArrived() and then the tutorial delay.
        EXPECT_FALSE(handler->HasStarted()) << what;
        cell.PlayerArrived();
        engine().StepSeconds(TurnEventHandler::TUTORIAL_DELAY + 0.05f);
        EXPECT_TRUE(handler->HasStarted()) << what;
        EXPECT_FALSE(arrow->DisableInteract) << what;
    }
}

TEST_F(DungeonCellPieceTest, TheLockedChestsStandOnTheirTwoPlaces) {
    DungeonCellPiece& cell = TurnCell(false);
    // Locked chests take places 0 and 1 while the free chest uses place 2, so a chest on
    // ChestSpawn2 would mean the two events were mixed up. Chest(1) counts from zero and asks for
    // the second one.
    cell.SetTurnEvent(EventValue(TurnEventName::LockedChest), EventValue(TurnEventName::Shop), false);
    engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.05f);
    EXPECT_EQ(Under(cell, "ChestSpawn0", "Chest"), 1);
    EXPECT_EQ(Under(cell, "ChestSpawn1", "Chest"), 1);
    EXPECT_EQ(Under(cell, "ChestSpawn2", "Chest"), 0);
    EXPECT_NE(cell.Handler()->Chest(1), nullptr);
}

TEST_F(DungeonCellPieceTest, AnEscapeDoorBecomesASapphireDoorOnceEarned) {
    for (bool earned : {false, true}) {
        // The flag is set before the cell gets its event, so a door that reads it while being
        // built sees this round's value.
        director->sapphirePassed = earned;
        DungeonCellPiece& cell = TurnCell(true);
        cell.SetTurnEvent(EventValue(TurnEventName::Escape), EventValue(TurnEventName::Shop), false);
        ASSERT_NE(cell.Handler(), nullptr);
        EXPECT_EQ(cell.Handler()->IsSapphireDoor(), earned);
    }
}

TEST_F(DungeonCellPieceTest, TheDeskStandsOnTheCellsOrigin) {
    DungeonCellPiece& cell = TurnCell(false);
    // The cell is moved after it is made. The origin is a child at local zero, so its world
    // position must follow to (6, 0, 12); a position remembered from creation would fail.
    cell.transform().SetPosition(Vec3(6, 0, 12));
    EXPECT_EQ(cell.GetDeskOrigin().gameObject().Name(), "PlayerDeskOrigin");
    EXPECT_LT(glm::length(cell.GetDeskOrigin().Position() - Vec3(6, 0, 12)), 1e-5f);
}

}  // namespace
}  // namespace lex
