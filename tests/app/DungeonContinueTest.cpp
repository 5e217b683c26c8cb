// The dungeon across a quit and a continue, headless: the bot plays a new
// run through its first event cells, the run is saved as it leaves one, and
// the continued run rebuilds the same chain of cells, puts the desk back on
// its cell, leaves what lies behind the desk bare, and gives the runes back.
#include "app/AutoPlayModule.h"
#include "app/GameApp.h"
#include "app/RunStarter.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/FixedSeedManager.h"
#include "dungeon/HallVariationRandomizer.h"
#include "dungeon/TableMover.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "powers/RuneManager.h"
#include "round/GameManager.h"
#include "tests/core/LogLines.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace lex;

namespace {

// One cell as the player would tell it apart: its template, place, heading,
// event and what its decoration slots hold.
struct CellView {
    std::string name;
    Vec3 at;
    int heading = 0;
    TurnEventName event = TurnEventName::None;
    std::string decorations;
    bool operator==(const CellView& o) const {
        return name == o.name && glm::length(at - o.at) < 1e-3f && heading == o.heading && event == o.event &&
               decorations == o.decorations;
    }
};

std::string Decorations(const DungeonCellPiece& cell) {
    const auto* randomizer = cell.gameObject().GetComponent<HallVariationRandomizer>();
    if (!randomizer) return "";
    std::string held;
    for (const Ref<GameObject>& anchor : randomizer->GetSetup().spawnPositions) {
        if (!anchor) continue;
        for (const Transform* child : anchor->transform().Children()) held += child->gameObject().Name() + ";";
        held += "|";
    }
    return held;
}

class DungeonContinueTest : public ::testing::Test {
protected:
    void Launch(bool newRun, std::optional<float> autoplay) {
        _app.reset();
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        LaunchOptions launch;
        launch.headless = true;
        launch.newRun = newRun;
        launch.difficulty = RunStarter::EASY;
        launch.autoplay = autoplay;
        launch.seed = 31;
        launch.saveDir = (_temp.Path() / "save").string();
        launch.dataDir = LEX_TEST_DATA_DIR;
        _app = std::make_unique<GameApp>(launch);
    }
    Scene& scene() { return _app->GetEngine().ActiveScene(); }
    TableMover* Mover() { return scene().FindObjectOfType<TableMover>(true); }
    DungeonBuilder* Builder() { return scene().FindObjectOfType<DungeonBuilder>(true); }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (long i = 0; i < static_cast<long>(seconds * 60.0f); ++i) {
            if (done()) return true;
            _app->GetEngine().Frame();
        }
        return done();
    }
    std::vector<CellView> Chain() {
        std::vector<CellView> chain;
        TableMover* mover = Mover();
        for (int i = 1; i < mover->DestinationCount(); ++i) {
            const DungeonCellPiece* cell = mover->CellAt(i);
            chain.push_back({cell->gameObject().Name(), cell->transform().Position(), cell->Heading, cell->EventName,
                             Decorations(*cell)});
        }
        return chain;
    }

    // Each rune's charges and whether the player has it, in the manager's order.
    std::vector<std::pair<int, bool>> Runes() {
        std::vector<std::pair<int, bool>> runes;
        for (const Ref<Rune>& rune : scene().FindObjectOfType<RuneManager>()->AllRunes()) {
            runes.emplace_back(rune->RuneLevel, rune->RuneUnlocked);
        }
        return runes;
    }

    test::TempDir _temp;
    std::unique_ptr<GameApp> _app;
};

TEST_F(DungeonContinueTest, AContinuedRunRebuildsTheSameChainWithTheDeskOnItsCell) {
    Launch(true, 1.0f);
    // Through two event cells, the second of them left just now and saved.
    ASSERT_TRUE(StepUntil([&] { return _app->AutoPlay()->GetTally().eventsPassed >= 2; }, 1200.0f))
        << _app->AutoPlay()->MakeReport(_app->GetEngine()).ToJson();
    if (GameObject* bot = scene().Find("AutoPlayer")) scene().Destroy(*bot);
    StepUntil([] { return false; }, 5.0f);  // the save icon's fade, the save, the desk's glide
    const int cell = Mover()->MoveIndex();
    const std::vector<CellView> before = Chain();
    const Vec3 deskAt = Mover()->transform().Position();
    const float deskAngle = Mover()->CurrentAngle();
    const auto saved = RunStarter::ReadSavedRun();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->DungeonMoveIndex, cell);
    ASSERT_EQ(Mover()->CellAt(cell)->EventName, TurnEventName::None);
    const std::vector<std::pair<int, bool>> runes = Runes();
    ASSERT_GT(scene().FindObjectOfType<RuneManager>()->GetRuneCount(), 0) << "the bot's run gathered runes";

    test::LogLines log;
    Launch(false, std::nullopt);
    ASSERT_EQ(log.Count("Continuing the saved run"), 1);
    ASSERT_TRUE(StepUntil([&] { return Builder() && Builder()->IsBuilt(); }, 5.0f));
    EXPECT_NE(scene().FindObjectOfType<FixedSeedManager>(), nullptr);  // the shops' numbers are kept with the run
    EXPECT_EQ(Mover()->MoveIndex(), cell);
    EXPECT_LT(glm::length(Mover()->transform().Position() - deskAt), 1e-3f);
    EXPECT_NEAR(Mover()->CurrentAngle(), deskAngle, 0.01f);
    // The runes come back with their charges, and the stones the player had stand on the desk.
    EXPECT_EQ(Runes(), runes);
    StepUntil([] { return false; }, 0.5f);
    for (const Ref<Rune>& rune : scene().FindObjectOfType<RuneManager>()->AllRunes()) {
        EXPECT_EQ(rune->GetLooks().renderer->visible, rune->RuneUnlocked) << rune->DisplayName();
        if (rune->RuneUnlocked) EXPECT_EQ(rune->GetLooks().chargeText->Text(), std::to_string(rune->RuneLevel));
    }
    StepUntil([] { return false; }, 1.0f);  // the event objects ahead are spawned
    const std::vector<CellView> after = Chain();
    ASSERT_EQ(after.size(), before.size());
    int behind = 0, ahead = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        CellView expected = before[i];
        if (index < cell) {
            // Behind the desk: no decorations, and a turn cell without its objects.
            if (!expected.decorations.empty()) expected.decorations = Decorations(*Mover()->CellAt(index));
            EXPECT_EQ(after[i].decorations.find_first_not_of('|'), std::string::npos) << index;
            ++behind;
        } else {
            ++ahead;
        }
        EXPECT_TRUE(after[i] == expected) << "cell " << index << " " << after[i].name << " vs " << before[i].name;
        const TurnEventHandler* handler = Mover()->CellAt(index)->Handler();
        if (after[i].event == TurnEventName::Escape && index < cell) EXPECT_EQ(handler, nullptr) << index;
        if (handler) EXPECT_EQ(handler->_noSpawn, index < cell) << index;
    }
    EXPECT_GT(behind, 3);
    EXPECT_GT(ahead, 3);
}

}  // namespace
