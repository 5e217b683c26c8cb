// A turn cell made from its template: which chunk it builds for its event and
// what it tells the chunk's handler, behind the desk or ahead of it.
#include "app/templates/HallCells.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/core/TestEngine.h"

#include <string>

namespace lex {
namespace {

class DungeonCellPieceTest : public test::EngineTest {
protected:
    DungeonCellPiece& TurnCell(bool left) {
        GameObject& cell = scene().Instantiate(left ? HallCells::LeftTurn() : HallCells::RightTurn());
        return *cell.GetComponent<DungeonCellPiece>();
    }
    // The chunk the cell built under itself, by name; "" for none.
    static std::string Chunk(const DungeonCellPiece& cell) {
        std::string found;
        for (Transform* child : cell.transform().Children()) {
            const std::string& name = child->gameObject().Name();
            if (name == "EventChunk" || name == "EscapeDoorChunk") found += name;
        }
        return found;
    }
};

TEST_F(DungeonCellPieceTest, AnEscapeDoorBehindTheDeskIsNotRebuilt) {
    DungeonCellPiece& cell = TurnCell(true);
    cell.SetTurnEvent(EventValue(TurnEventName::Escape), EventValue(TurnEventName::Shop), true);
    EXPECT_EQ(cell.EventName, TurnEventName::Escape);
    EXPECT_EQ(Chunk(cell), "");
    EXPECT_EQ(cell.Handler(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<TurnEventHandler>(true), nullptr);
}

TEST_F(DungeonCellPieceTest, EachEventGetsItsChunkAndItsHandlerHearsOfIt) {
    struct Case {
        TurnEventName event;
        bool noSpawn;
        bool left;
        const char* chunk;
        bool handlerNoSpawn;  // an escape door ahead of the desk always spawns
        bool sapphire;
    };
    const Case cases[] = {
        {TurnEventName::Escape, false, true, "EscapeDoorChunk", false, true},
        {TurnEventName::Shop, false, false, "EventChunk", false, false},
        {TurnEventName::Shop, true, true, "EventChunk", true, false},
        {TurnEventName::FreeChest, true, false, "EventChunk", true, false},
        {TurnEventName::Sacrifice, false, true, "EventChunk", false, false},
    };
    for (const Case& c : cases) {
        DungeonCellPiece& cell = TurnCell(c.left);
        cell.SetTurnEvent(EventValue(c.event), EventValue(TurnEventName::Well), c.noSpawn);
        const std::string what = std::to_string(EventValue(c.event)) + (c.noSpawn ? " behind" : " ahead");
        EXPECT_EQ(Chunk(cell), c.chunk) << what;
        TurnEventHandler* handler = cell.Handler();
        ASSERT_NE(handler, nullptr) << what;
        EXPECT_EQ(handler->_eventName, c.event) << what;
        EXPECT_EQ(handler->_noSpawn, c.handlerNoSpawn) << what;
        EXPECT_EQ(handler->sapphireSet, c.sapphire) << what;
        EXPECT_EQ(handler->spawnRequests, 1) << what;
        EXPECT_EQ(handler->arrowRequests, 1) << what;
        EXPECT_EQ(handler->arrowOnLeft, c.left) << what;
        EXPECT_EQ(handler->arrowNextEvent, EventValue(TurnEventName::Well)) << what;
        EXPECT_EQ(handler->starts, 0) << what;
        cell.PlayerArrived();
        EXPECT_EQ(handler->starts, 1) << what;
    }
}

TEST_F(DungeonCellPieceTest, TheDeskStandsOnTheCellsOrigin) {
    DungeonCellPiece& cell = TurnCell(false);
    cell.transform().SetPosition(Vec3(6, 0, 12));
    EXPECT_EQ(cell.GetDeskOrigin().gameObject().Name(), "PlayerDeskOrigin");
    EXPECT_LT(glm::length(cell.GetDeskOrigin().Position() - Vec3(6, 0, 12)), 1e-5f);
}

}  // namespace
}  // namespace lex
