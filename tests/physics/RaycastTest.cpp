// Ray casts: from the camera through the screen, tags, reach, what rays skip,
// and colliders that follow their parents' scale.
#include "PhysicsFixture.h"

#include "engine/core/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <functional>

using namespace lex;
using lex::test::PhysicsTest;

namespace {

// A camera looking down at 45 degrees at a tagged plate, with a second plate
// farther along the same line of sight.
class CameraRayTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject& eye = scene().CreateObject("camera");
        eye.transform().SetPosition(Vec3(0, 6, 6));
        eye.transform().LookAt(Vec3(0, 0, 0));
        camera = &eye.AddComponent<Camera>();

        holder = &scene().CreateObject("holder");
        nearPlate = &scene().CreateObject("near", &holder->transform());
        nearPlate->SetTag(TAG_INTERACT);
        nearCollider = &nearPlate->AddComponent<BoxCollider>(Vec3(1, 0.2f, 1));

        farPlate = &scene().CreateObject("far");
        farPlate->transform().SetPosition(Vec3(0, -5, -5));
        farPlate->AddComponent<BoxCollider>(Vec3(1, 0.2f, 1));
    }

    Ray RayThroughNearPlate() const {
        const Vec3 screen = camera->WorldToScreenPoint(Vec3(0, 0, 0));
        return camera->ScreenPointToRay(Vec2(screen.x, screen.y));
    }
    // Where the ray meets the near plate's top face (y = 0.1).
    static float DistanceToTop(const Ray& ray) { return (0.1f - ray.origin.y) / ray.direction.y; }

    Camera* camera = nullptr;
    GameObject* holder = nullptr;
    GameObject* nearPlate = nullptr;
    BoxCollider* nearCollider = nullptr;
    GameObject* farPlate = nullptr;
};

}  // namespace

TEST_F(CameraRayTest, RayThroughTheScreenHitsTheTaggedPlate) {
    const Ray ray = RayThroughNearPlate();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit));
    EXPECT_EQ(hit.collider, nearCollider);
    EXPECT_EQ(hit.gameObject, nearPlate);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.tag, TAG_INTERACT);
    EXPECT_NEAR(hit.distance, DistanceToTop(ray), 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 0.1f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // Retagging counts at once.
    nearPlate->SetTag(TAG_UNTAGGED);
    ASSERT_TRUE(world().Raycast(ray, 100.0f, hit));
    EXPECT_EQ(hit.tag, TAG_UNTAGGED);
}

TEST_F(CameraRayTest, NothingBeyondMaxDistanceIsHit) {
    const Ray ray = RayThroughNearPlate();
    const float toNear = DistanceToTop(ray);
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast(ray, toNear - 0.05f, hit));
    EXPECT_TRUE(world().Raycast(ray, toNear + 0.05f, hit));
    EXPECT_FALSE(world().Raycast(ray, 0.0f, hit));
    EXPECT_FALSE(world().Raycast(Ray{Vec3(0, 6, 6), Vec3(0.0f)}, 100.0f, hit));
    // Pointing away from everything.
    EXPECT_FALSE(world().Raycast(Ray{ray.origin, -ray.direction}, 100.0f, hit));
}

// Switched off in any of these ways, the near plate lets the ray through to the far one.
TEST_F(CameraRayTest, DisabledOrInactiveCollidersAreNotHit) {
    struct Way {
        const char* name;
        std::function<void(bool)> hide;
    };
    const Way ways[] = {
        {"collider disabled", [this](bool off) { nearCollider->SetEnabled(!off); }},
        {"object inactive", [this](bool off) { nearPlate->SetActive(!off); }},
        {"parent inactive", [this](bool off) { holder->SetActive(!off); }},
    };
    const Ray ray = RayThroughNearPlate();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        RaycastHit hit;
        way.hide(true);
        ASSERT_TRUE(world().Raycast(ray, 100.0f, hit));
        EXPECT_EQ(hit.gameObject, farPlate);
        EXPECT_EQ(hit.tag, TAG_UNTAGGED);
        Steps(2);  // also after physics steps
        ASSERT_TRUE(world().Raycast(ray, 100.0f, hit));
        EXPECT_EQ(hit.gameObject, farPlate);

        way.hide(false);
        ASSERT_TRUE(world().Raycast(ray, 100.0f, hit));
        EXPECT_EQ(hit.gameObject, nearPlate);
    }
}

// Debris: a collider that is no ray target lets the ray through, yet still collides.
TEST_F(CameraRayTest, RaysPassThroughAColliderThatIsNoRayTarget) {
    nearCollider->SetRayTarget(false);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(RayThroughNearPlate(), 100.0f, hit));
    EXPECT_EQ(hit.gameObject, farPlate);

    GameObject& box = Box("box", Vec3(0, 1, 0), Vec3(0.2f));
    Steps(100);
    EXPECT_NEAR(box.transform().Position().y, 0.2f, 0.02f);  // resting on the near plate's top

    nearCollider->SetRayTarget(true);
    ASSERT_TRUE(world().Raycast(RayThroughNearPlate(), 100.0f, hit));
    EXPECT_NE(hit.gameObject, farPlate);
}

// Within one body too: the ray skips the front collider and names the one behind it.
TEST_F(PhysicsTest, RayThroughACompoundSkipsItsNonTargetCollider) {
    GameObject& stack = scene().CreateObject("stack");
    stack.AddComponent<Rigidbody>().SetKinematic(true);
    auto& top = stack.AddComponent<BoxCollider>(Vec3(1), Vec3(0, 1, 0));
    auto& bottom = stack.AddComponent<BoxCollider>(Vec3(1), Vec3(0, -1, 0));
    top.SetRayTarget(false);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Ray{Vec3(0, 5, 0), Vec3(0, -1, 0)}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &bottom);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

// One body of two colliders: the ray names the one it met.
TEST_F(PhysicsTest, RayNamesTheColliderOfACompoundBody) {
    GameObject& pair = scene().CreateObject("pair");
    pair.AddComponent<Rigidbody>().SetKinematic(true);
    auto& left = pair.AddComponent<BoxCollider>(Vec3(1), Vec3(-2, 0, 0));
    auto& right = pair.AddComponent<SphereCollider>(0.5f, Vec3(2, 0, 0));
    Steps(1);
    ASSERT_EQ(world().BodyCount(), 1);
    for (auto [x, expected] : {std::pair<float, Collider*>{-2.0f, &left}, {2.0f, &right}}) {
        RaycastHit hit;
        ASSERT_TRUE(world().Raycast(Ray{Vec3(x, 5, 0), Vec3(0, -1, 0)}, 10.0f, hit));
        EXPECT_EQ(hit.collider, expected);
        EXPECT_EQ(hit.rigidbody, pair.GetComponent<Rigidbody>());
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast(Ray{Vec3(0, 5, 0), Vec3(0, -1, 0)}, 10.0f, hit));
}

// The board zooms by scaling a parent: the plates' colliders grow and move with it.
TEST_F(PhysicsTest, ChildCollidersFollowTheParentsScale) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic plate" : "static plate");
        GameObject& board = scene().CreateObject("board");
        GameObject& plate = scene().CreateObject("plate", &board.transform());
        if (kinematic) plate.AddComponent<Rigidbody>().SetKinematic(true);
        plate.AddComponent<BoxCollider>(Vec3(1, 0.1f, 1));
        Steps(1);
        const Ray down{Vec3(0.8f, 5, 0), Vec3(0, -1, 0)};
        RaycastHit hit;
        EXPECT_FALSE(world().Raycast(down, 10.0f, hit));

        board.transform().SetLocalScale(Vec3(2.0f));
        ASSERT_TRUE(world().Raycast(down, 10.0f, hit));
        EXPECT_EQ(hit.gameObject, &plate);
        EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
        Steps(3);
        EXPECT_TRUE(world().Raycast(down, 10.0f, hit));

        board.transform().SetLocalScale(Vec3(1.0f));
        Steps(1);
        EXPECT_FALSE(world().Raycast(down, 10.0f, hit));

        // Moving the board moves the plate too.
        board.transform().SetPosition(Vec3(3, 0, 0));
        EXPECT_TRUE(world().Raycast(Ray{Vec3(3.2f, 5, 0), Vec3(0, -1, 0)}, 10.0f, hit));
        scene().Destroy(board);
        Steps(1);
        EXPECT_EQ(world().BodyCount(), 0);
    }
}
