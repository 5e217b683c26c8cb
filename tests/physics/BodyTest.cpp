// Bodies: falling and resting, forces, gravity, kinematic switching, leaving the world.
#include "PhysicsFixture.h"

#include "engine/core/SceneManager.h"

#include <glm/gtc/epsilon.hpp>

using namespace lex;
using lex::test::ContactLog;
using lex::test::PhysicsTest;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

enum class FloorKind { Plane, FlatBox };

struct RestCase {
    const char* name;
    FloorKind floor;
    bool colliderFirst;  // the collider is added before the Rigidbody
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

}  // namespace

// A box dropped from 3 m under a moved parent lands flat on the floor and stays.
TEST_P(RestTest, BoxComesToRestOnTheFloor) {
    const RestCase& c = GetParam();
    GameObject& floor = scene().CreateObject("floor");
    if (c.floor == FloorKind::Plane) {
        floor.AddComponent<PlaneCollider>();
    } else {
        floor.transform().SetPosition(Vec3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>(Vec3(40, 1, 40));
    }
    GameObject& parent = scene().CreateObject("holder");
    parent.transform().SetPosition(Vec3(5, 1, 0));
    GameObject& box = scene().CreateObject("box", &parent.transform());
    box.transform().SetPosition(Vec3(5.3f, 3, -0.2f));
    box.transform().SetEulerAngles(Vec3(0, 30, 0));
    if (c.colliderFirst) box.AddComponent<BoxCollider>();
    auto& body = box.AddComponent<Rigidbody>(2.0f);
    if (!c.colliderFirst) box.AddComponent<BoxCollider>();

    Steps(200);  // 4 s

    EXPECT_EQ(box.transform().Parent(), &parent.transform());
    ExpectNear(box.transform().Position(), Vec3(5.3f, 0.5f, -0.2f), 0.02f);
    ExpectNear(box.transform().LocalPosition(), Vec3(0.3f, -0.5f, -0.2f), 0.02f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    EXPECT_LT(glm::length(body.AngularVelocity()), 0.05f);
    EXPECT_NEAR(box.transform().EulerAngles().y, 30.0f, 1.0f);
    EXPECT_EQ(world().BodyCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Floors, RestTest,
                         ::testing::Values(RestCase{"Plane", FloorKind::Plane, false},
                                           RestCase{"FlatBox", FloorKind::FlatBox, false},
                                           RestCase{"ColliderFirst", FloorKind::Plane, true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    float perMass;       // the value given is v * mass^perMass ...
    float perStep;       // ... / 0.02^perStep
    bool changesAtOnce;  // velocity changes before the step
};

void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

}  // namespace

// A force acts for one step (dv = F/m * 0.02); an impulse changes the velocity at once (dv = J/m).
TEST_P(ForceModeTest, OneFrameOfForceGivesTheVelocityOfItsMode) {
    const ForceCase& c = GetParam();
    const float mass = 2.5f;
    const Vec3 target(1.5f, 0.0f, -0.5f);
    GameObject& box = Box("box", Vec3(0, 10, 0), Vec3(1.0f), mass);
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Steps(1);

    body.AddForce(target * std::pow(mass, c.perMass) / std::pow(Clock::FIXED_DELTA, c.perStep), c.mode);
    ExpectNear(body.Velocity(), c.changesAtOnce ? target : Vec3(0.0f), 1e-4f);
    Steps(1);
    ExpectNear(body.Velocity(), target, 1e-4f);
    Steps(1);  // given once, it does not act again
    ExpectNear(body.Velocity(), target, 1e-4f);
    ExpectNear(box.transform().Position(), Vec3(0, 10, 0) + target * (2 * Clock::FIXED_DELTA), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 1, 1, false},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0, 1, false},
                                           ForceCase{"Impulse", ForceMode::Impulse, 1, 0, true},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same for turning: a unit cube's inertia is m/6 about each axis.
TEST_F(PhysicsTest, TorqueModesTurnByTheInertia) {
    const float mass = 3.0f;
    const float inertia = mass / 6.0f;
    const Vec3 spin(0.0f, 2.0f, 0.0f);
    struct Case {
        ForceMode mode;
        Vec3 torque;
        bool atOnce;
    };
    const Case cases[] = {{ForceMode::Force, spin * inertia / Clock::FIXED_DELTA, false},
                          {ForceMode::Impulse, spin * inertia, true},
                          {ForceMode::VelocityChange, spin, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& box = Box("spinner", Vec3(0, 10, 0), Vec3(1.0f), mass);
        auto& body = *box.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        Steps(1);
        body.AddTorque(c.torque, c.mode);
        ExpectNear(body.AngularVelocity(), c.atOnce ? spin : Vec3(0.0f), 1e-3f);
        Steps(2);
        ExpectNear(body.AngularVelocity(), spin, 1e-3f);
        scene().Destroy(box);
        Steps(1);
    }
}

// A push off the centre turns the body as well as moving it.
TEST_F(PhysicsTest, ForceAtPositionPushesAndTurns) {
    GameObject& box = Box("box", Vec3(0, 10, 0));
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Steps(1);
    body.AddForceAtPosition(Vec3(0, 0, -1), Vec3(0.5f, 10, 0), ForceMode::Impulse);
    ExpectNear(body.Velocity(), Vec3(0, 0, -1), 1e-4f);
    // r x J = (0.5, 0, 0) x (0, 0, -1) = (0, 0.5, 0); I = 1/6.
    ExpectNear(body.AngularVelocity(), Vec3(0, 3, 0), 1e-3f);
}

// A blast pushes away from its point, weaker with distance and not at all
// beyond its radius; with no radius it pushes fully at any distance.
TEST_F(PhysicsTest, ExplosionPushesAwayWithLinearFalloff) {
    struct Case {
        Vec3 origin;
        float radius;
        Vec3 expectedVelocity;
    };
    // Impulse 2 on a 1 kg box at (0, 10, 0).
    const Case cases[] = {
        {Vec3(-0.5f, 10, 0), 2.0f, Vec3(1.5f, 0, 0)},  // a quarter of the radius away: 3/4 of the push
        {Vec3(0, 9, 0), 2.0f, Vec3(0, 1, 0)},          // half the radius: half the push
        {Vec3(0, 10, 3), 2.0f, Vec3(0.0f)},            // beyond the radius
        {Vec3(0, 10, 3), 0.0f, Vec3(0, 0, -2)},        // no radius: the whole push
        {Vec3(0, 10, 0), 1.0f, Vec3(0, 2, 0)},         // right on the centre: up
    };
    for (const Case& c : cases) {
        GameObject& box = Box("box", Vec3(0, 10, 0));
        auto& body = *box.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        Steps(1);
        body.AddExplosionForce(2.0f, c.origin, c.radius, ForceMode::Impulse);
        ExpectNear(body.Velocity(), c.expectedVelocity, 1e-4f);
        scene().Destroy(box);
        Steps(1);
    }
}

TEST_F(PhysicsTest, GravityIsTheWorldsUnlessTheBodyOptsOut) {
    struct Case {
        Vec3 gravity;
        bool useGravity;
        float expectedSpeedY;
    };
    const Case cases[] = {{Vec3(0, -9.81f, 0), true, -9.81f}, {Vec3(0, -20, 0), true, -20.0f}, {Vec3(0, -20, 0), false, 0.0f}};
    EXPECT_EQ(world().Gravity(), Vec3(0, -9.81f, 0));
    for (const Case& c : cases) {
        world().SetGravity(c.gravity);
        GameObject& box = Box("box", Vec3(0, 100, 0));
        box.GetComponent<Rigidbody>()->SetUseGravity(c.useGravity);
        Steps(50);  // 1 s
        EXPECT_NEAR(box.GetComponent<Rigidbody>()->Velocity().y, c.expectedSpeedY, 1e-3f);
        scene().Destroy(box);
        Steps(1);
    }
}

// A plate held still can be let go, and a falling one caught in mid-air.
TEST_F(PhysicsTest, KinematicAndDynamicSwitchAtRunTime) {
    Floor();
    GameObject& plate = Box("plate", Vec3(0, 3, 0));
    auto& body = *plate.GetComponent<Rigidbody>();
    body.SetKinematic(true);
    Steps(50);
    ExpectNear(plate.transform().Position(), Vec3(0, 3, 0), 1e-5f);
    body.MovePosition(Vec3(1, 3, 0));
    Steps(5);
    ExpectNear(plate.transform().Position(), Vec3(1, 3, 0), 1e-5f);

    body.SetKinematic(false);
    Steps(150);
    ExpectNear(plate.transform().Position(), Vec3(1, 0.5f, 0), 0.02f);

    body.SetKinematic(true);
    body.MovePosition(Vec3(1, 2, 0));
    Steps(50);
    ExpectNear(plate.transform().Position(), Vec3(1, 2, 0), 1e-5f);

    // Let go again, then catch it on the way down.
    body.SetKinematic(false);
    Steps(20);
    const float caughtAt = plate.transform().Position().y;
    EXPECT_LT(caughtAt, 1.9f);
    EXPECT_GT(caughtAt, 0.6f);
    body.SetKinematic(true);
    Steps(50);
    EXPECT_NEAR(plate.transform().Position().y, caughtAt, 1e-5f);
    EXPECT_EQ(body.Velocity(), Vec3(0.0f));
}

// A kinematic lift moved from code carries the (sleeping) box resting on it.
TEST_F(PhysicsTest, KinematicMotionPushesDynamicBodies) {
    GameObject& lift = Box("lift", Vec3(0, 0, 0), Vec3(4, 0.2f, 4));
    lift.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& box = Box("box", Vec3(0, 0.7f, 0));
    Steps(200);
    ASSERT_NEAR(box.transform().Position().y, 0.6f, 0.02f);
    EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());

    for (int i = 0; i < 50; ++i) {
        lift.transform().Translate(Vec3(0, 0.02f, 0));
        Steps(1);
    }
    EXPECT_NEAR(box.transform().Position().y, 1.6f, 0.03f);
    EXPECT_NEAR(lift.GetComponent<Rigidbody>()->Velocity().y, 1.0f, 1e-3f);
}

// An inactive object's body leaves the world and comes back as it was.
TEST_F(PhysicsTest, InactiveBodyLeavesTheWorldAndReturns) {
    GameObject& box = Box("box", Vec3(0, 50, 0));
    auto& body = *box.GetComponent<Rigidbody>();
    Steps(25);
    const Vec3 held = box.transform().Position();
    const Vec3 speed = body.Velocity();
    box.SetActive(false);
    EXPECT_EQ(world().BodyCount(), 0);
    Steps(25);
    EXPECT_EQ(box.transform().Position(), held);

    box.SetActive(true);
    EXPECT_EQ(world().BodyCount(), 1);
    ExpectNear(body.Velocity(), speed, 1e-4f);
    Steps(1);
    EXPECT_LT(box.transform().Position().y, held.y + speed.y * Clock::FIXED_DELTA * 0.99f);
}

// A scene switch drops the old bodies; the new scene's fall as usual.
TEST_F(PhysicsTest, SceneSwitchDropsTheOldScenesBodies) {
    Floor();
    Box("box", Vec3(0, 0.6f, 0)).AddComponent<ContactLog>();
    Steps(20);
    ASSERT_EQ(world().TouchingPairCount(), 1);
    engine().Scenes().Register("Next", [](Scene& s) {
        GameObject& b = s.CreateObject("faller");
        b.transform().SetPosition(Vec3(0, 10, 0));
        b.AddComponent<Rigidbody>();
        b.AddComponent<BoxCollider>();
    });
    engine().Scenes().Load("Next");
    Steps(1);
    EXPECT_EQ(world().BodyCount(), 1);
    EXPECT_EQ(world().TouchingPairCount(), 0);
    Steps(25);
    EXPECT_LT(scene().Find("faller")->transform().Position().y, 9.0f);
}

// A static collider moved from code wakes the sleeping bodies where it was
// and where it went, and leaves those far from it asleep.
TEST_F(PhysicsTest, AMovedStaticColliderWakesOnlyTheBodiesNearIt) {
    GameObject& shelf = scene().CreateObject("shelf");
    shelf.AddComponent<BoxCollider>(Vec3(2, 0.2f, 2));
    GameObject& floor = scene().CreateObject("floor");
    floor.transform().SetPosition(Vec3(20, 0, 0));
    floor.AddComponent<BoxCollider>(Vec3(2, 0.2f, 2));
    GameObject& onShelf = Box("onShelf", Vec3(0, 0.7f, 0));
    GameObject& onFloor = Box("onFloor", Vec3(20, 0.7f, 0));
    Steps(200);
    ASSERT_TRUE(onShelf.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(onFloor.GetComponent<Rigidbody>()->IsSleeping());

    shelf.transform().SetPosition(Vec3(0, -3, 0));  // pulled away from under the box
    Steps(30);
    EXPECT_LT(onShelf.transform().Position().y, 0.0f);
    EXPECT_TRUE(onFloor.GetComponent<Rigidbody>()->IsSleeping());
}
