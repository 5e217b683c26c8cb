// The sapphire door across a continue: leaving an escape door with all three
// escape keys is written with the run, and the continued run's escape doors
// are sapphire doors; leaving it short of a key earns nothing.
#include "RoundFixture.h"

#include "persistence/GameData.h"
#include "powers/LootManager.h"
#include "tests/dungeon/DungeonFixture.h"

namespace lex::test {
namespace {

class SapphireDoorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetConsoleLevel(LogLevel::Error);
        loot = &scene().CreateObject("Loot").AddComponent<LootManager>();
        GameManager::Setup setup = GameManager::Passive();
        setup.lootManager = loot;
        gm = &scene().CreateObject("Run").AddComponent<GameManager>(std::move(setup));
        engine().Frame();
    }
    // An escape door's cell placed ahead of the desk, as the dungeon builds it.
    TurnEventHandler& DoorCell() {
        GameObject& cell = scene().Instantiate(Turn(false));
        auto* piece = cell.GetComponent<DungeonCellPiece>();
        piece->SetTurnEvent(EventValue(TurnEventName::Escape), EventValue(TurnEventName::Shop), false);
        EXPECT_NE(piece->Handler(), nullptr);
        return *piece->Handler();
    }

    GameManager* gm = nullptr;
    LootManager* loot = nullptr;
};

TEST_F(SapphireDoorTest, PassingADoorWithAllThreeKeysMakesTheContinuedRunsDoorsSapphire) {
    const LootType keys[] = {LootType::TreasureEK, LootType::WellEK, LootType::ShopEK};
    for (const int held : {2, 3}) {
        TearDown();
        SetUp();
        for (int i = 0; i < held; ++i) loot->DropFixed(keys[i]);
        gm->SapphireCheck();  // the consolation of the door being left
        GameData saved;
        gm->SaveData(saved);
        EXPECT_EQ(saved.SkippedFirstEscapeDoor, held == 3);

        // The run continued: a fresh scene reads the saved run before the dungeon is built.
        TearDown();
        SetUp();
        gm->LoadData(saved);
        TurnEventHandler& door = DoorCell();
        EXPECT_EQ(door.IsSapphireDoor(), held == 3) << held << " keys";
        ASSERT_NE(door.EscapeDoorOf(), nullptr);
        EXPECT_EQ(door.EscapeDoorOf()->IsSapphireDoor(), held == 3);
    }
}

}  // namespace
}  // namespace lex::test
