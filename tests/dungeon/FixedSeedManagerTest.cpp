// The run's stored random numbers: handed out in order, zero and false past
// the end, saved whole and appended on load, through the scene's saving.
#include "dungeon/FixedSeedManager.h"
#include "persistence/DataPersistenceManager.h"
#include "tests/core/TestEngine.h"

#include <vector>

namespace lex {
namespace {

class FixedSeedManagerTest : public test::EngineTest {
protected:
    FixedSeedManager& AddSeeds() { return scene().CreateObject("Seeds").AddComponent<FixedSeedManager>(); }
};

TEST_F(FixedSeedManagerTest, PullsHandOutTheStoredNumbersThenZeroAndKeepCounting) {
    FixedSeedManager& seeds = AddSeeds();
    seeds.AddSeed(0.25f);
    seeds.AddSeed(0.75f);
    struct Pull {
        bool stored;
        float r;
        int indexAfter;
    };
    const Pull pulls[] = {{true, 0.25f, 1}, {true, 0.75f, 2}, {false, 0.0f, 3}, {false, 0.0f, 4}};
    for (const Pull& p : pulls) {
        float r = 0.5f;
        EXPECT_EQ(seeds.PullNextSeed(r), p.stored) << p.indexAfter;
        EXPECT_EQ(r, p.r) << p.indexAfter;
        EXPECT_EQ(seeds.SeedIndex, p.indexAfter);
    }
    // A number stored now lies behind the index: the pulls past the end kept the shops in step.
    seeds.AddSeed(0.5f);
    float r = 1.0f;
    EXPECT_FALSE(seeds.PullNextSeed(r));
    EXPECT_EQ(r, 0.0f);
}

TEST_F(FixedSeedManagerTest, LoadingAppendsAndSavingWritesTheWholeList) {
    FixedSeedManager& seeds = AddSeeds();
    seeds.AddSeed(0.125f);
    GameData data;
    data.FixedSeeds = {0.5f, 1.0f};
    seeds.LoadData(data);
    EXPECT_EQ(seeds.FixedSeeds, (std::vector<float>{0.125f, 0.5f, 1.0f}));
    EXPECT_EQ(seeds.SeedIndex, 0);
    GameData saved;
    seeds.SaveData(saved);
    EXPECT_EQ(saved.FixedSeeds, seeds.FixedSeeds);
}

TEST_F(FixedSeedManagerTest, TheScenesSavingStoresTheNumbersForTheNextLoad) {
    auto& manager = scene().CreateObject("DataManager").AddComponent<DataPersistenceManager>();
    FixedSeedManager& seeds = AddSeeds();
    engine().StepFrames(1);
    manager.NewGame();
    seeds.AddSeed(0.3f);
    seeds.AddSeed(0.6f);
    manager.SaveGame();

    seeds.FixedSeeds.clear();
    manager.LoadGame();
    EXPECT_EQ(seeds.FixedSeeds, (std::vector<float>{0.3f, 0.6f}));
    float r = 0.0f;
    EXPECT_TRUE(seeds.PullNextSeed(r));
    EXPECT_EQ(r, 0.3f);
}

}  // namespace
}  // namespace lex
