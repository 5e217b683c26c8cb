// The game's one-of-a-kind components (Instance()) answer from the scene that
// is running: a scene built in the background, or another engine, never
// shows through.
#include "tests/core/TestEngine.h"

#include "dungeon/CursorBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "persistence/DataPersistenceManager.h"
#include "powers/LootManager.h"
#include "presentation/HapticMaster.h"
#include "presentation/UISoundManager.h"

namespace lex {
namespace {

// Five borrowed pointers, one for each kind of component, compared by address. A snapshot owns
// nothing: once its scene is gone the pointers may still be compared but must not be followed.
struct Instances {
    CursorBehavior* cursor = nullptr;
    HapticMaster* haptics = nullptr;
    LootManager* loot = nullptr;
    DataPersistenceManager* data = nullptr;
    UISoundManager* sounds = nullptr;

    // What the static Instance() calls answer at this moment; Of asks one given scene directly, so
    // comparing the two shows whose components are answering.
    static Instances Found() {
        return {CursorBehavior::Instance(), HapticMaster::Instance(), LootManager::Instance(),
                DataPersistenceManager::Instance(), UISoundManager::Instance()};
    }
    static Instances Of(const Scene& scene) {
        return {scene.FindObjectOfType<CursorBehavior>(), scene.FindObjectOfType<HapticMaster>(),
                scene.FindObjectOfType<LootManager>(), scene.FindObjectOfType<DataPersistenceManager>(),
                scene.FindObjectOfType<UISoundManager>()};
    }
    bool operator==(const Instances&) const = default;
    // True when all five are null; a single component still answering makes it false.
    bool None() const { return *this == Instances{}; }
};

void AddAll(Scene& scene) {
    GameObject& o = scene.CreateObject("managers");
    o.AddComponent<CursorBehavior>(CursorBehavior::Setup{});
    o.AddComponent<HapticMaster>();
    o.AddComponent<LootManager>();
    o.AddComponent<DataPersistenceManager>();
    o.AddComponent<UISoundManager>(UISoundManager::Setup{});
}

class SceneScopedInstances : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().Scenes().Register("First", AddAll);
        // Two stages, the first empty, so the managers come from the second and the load can be
        // caught with everything built but First still running.
        engine().Scenes().Register("Second", {[](Scene&) {}, AddAll});
        Scenes::Load("First");
        engine().StepFrames(1);
        ASSERT_EQ(Scenes::ActiveName(), "First");
    }
};

TEST_F(SceneScopedInstances, ASceneBuiltInTheBackgroundIsNotSeenUntilItRuns) {
    const Instances first = Instances::Of(scene());
    // Every pointer must be real before any comparison, since two snapshots full of nulls would
    // also be equal.
    ASSERT_FALSE(first.cursor == nullptr || first.haptics == nullptr || first.loot == nullptr ||
                 first.data == nullptr || first.sounds == nullptr);
    EXPECT_TRUE(Instances::Found() == first);

    auto load = Scenes::LoadAsync("Second");
    engine().StepFrames(2);  // both stages built, the managers made, no switch yet
    ASSERT_FALSE(load->IsDone());
    ASSERT_EQ(Scenes::ActiveName(), "First");
    EXPECT_TRUE(Instances::Found() == first);

    while (!load->IsDone()) engine().StepFrames(1);
    const Instances second = Instances::Of(scene());
    // Second's components were made while First's were still alive, so no address can have been
    // reused and a different pointer means a different object.
    EXPECT_FALSE(second.sounds == first.sounds);
    EXPECT_TRUE(Instances::Found() == second);
}

TEST_F(SceneScopedInstances, ASecondEngineSeesNoneOfTheFirstsAndNoneOutlivesIt) {
    ASSERT_FALSE(Instances::Found().None());
    {
        EngineOptions options;
        options.saveDir = temp() / "other";
        options.dataDir = LEX_TEST_DATA_DIR;
        // Built while the fixture's engine still lives, with no scene loaded by the test; the
        // block destroys it before the fixture's own engine goes.
        Engine other(options);
        EXPECT_TRUE(Instances::Found().None());
    }
    _engine.reset();
    EXPECT_TRUE(Instances::Found().None());
}

}  // namespace
}  // namespace lex
