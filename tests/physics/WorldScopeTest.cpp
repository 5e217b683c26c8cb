// A physics world belongs to its engine: colliders of another engine made
// beside it, which has no world, are never put into it.
#include "tests/physics/PhysicsFixture.h"

namespace lex::test {
namespace {

class WorldScopeTest : public PhysicsTest {};

TEST_F(WorldScopeTest, AnEngineWithoutAWorldNeverReachesAnothersWorld) {
    Box("own", Vec3(0.0f));
    Steps(1);
    ASSERT_EQ(world().BodyCount(), 1);
    {
        EngineOptions options;
        options.saveDir = temp() / "beside";
        options.dataDir = LEX_TEST_DATA_DIR;
        Engine beside(options);
        EXPECT_EQ(PhysicsWorld::Current(), nullptr);
        GameObject& box = beside.ActiveScene().CreateObject("beside");
        box.AddComponent<Rigidbody>(1.0f);
        box.AddComponent<BoxCollider>(Vec3(1.0f));
        beside.StepFrames(2);
        EXPECT_EQ(world().BodyCount(), 1);
    }
    EXPECT_EQ(world().BodyCount(), 1);
}

}  // namespace
}  // namespace lex::test
