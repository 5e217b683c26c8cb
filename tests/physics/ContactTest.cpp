// Contact events: enter and exit with what the game needs to judge a hit.
#include "PhysicsFixture.h"

#include "engine/core/SceneManager.h"

#include <cmath>

using namespace lex;
using lex::test::ContactLog;
using lex::test::PhysicsTest;

TEST_F(PhysicsTest, LandingBoxEntersOnceWithItsImpactSpeed) {
    auto& floorLog = Floor().AddComponent<ContactLog>();
    const float drop = 1.25f;
    GameObject& box = Box("box", Vec3(0, 0.5f + drop, 0));
    auto& boxLog = box.AddComponent<ContactLog>();
    Steps(250);  // lands, settles and sleeps

    ASSERT_EQ(boxLog.entries.size(), 1u);
    ASSERT_EQ(floorLog.entries.size(), 1u);
    const float impact = std::sqrt(2.0f * 9.81f * drop);
    const ContactLog::Entry& b = boxLog.entries[0];
    EXPECT_TRUE(b.enter);
    EXPECT_EQ(b.other, "floor");
    EXPECT_NEAR(b.speed, impact, 0.1f * impact);
    EXPECT_NEAR(b.normal.y, 1.0f, 1e-3f);  // from the floor towards the box
    EXPECT_GE(b.points, 1);
    const ContactLog::Entry& f = floorLog.entries[0];
    EXPECT_EQ(f.other, "box");
    EXPECT_FLOAT_EQ(f.speed, b.speed);
    EXPECT_NEAR(f.normal.y, -1.0f, 1e-3f);

    // Lifted off, both hear the exit; dropped again, a second enter.
    box.transform().SetPosition(Vec3(0, 2, 0));
    Steps(1);
    EXPECT_EQ(boxLog.Count(false), 1);
    EXPECT_EQ(floorLog.Count(false), 1);
    EXPECT_EQ(floorLog.entries.back().other, "box");
    Steps(100);
    EXPECT_EQ(boxLog.Count(true), 2);
    EXPECT_EQ(floorLog.Count(true), 2);
}

// A collider switched off while touching ends its contacts.
TEST_F(PhysicsTest, DisablingAColliderEndsItsContacts) {
    auto& floorLog = Floor().AddComponent<ContactLog>();
    GameObject& box = Box("box", Vec3(0, 0.5f, 0));
    Steps(10);
    ASSERT_EQ(floorLog.Count(true), 1);
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(floorLog.Count(false), 1);
    EXPECT_EQ(world().TouchingPairCount(), 0);
}

namespace {

// Destroys whatever lands on it, and switches off the first object it meets.
class Crusher : public Component {
public:
    int enters = 0;

protected:
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        if (enters == 1) c.gameObject->SetActive(false);
        lex::Destroy(c.gameObject);
    }
};

// Takes itself out of the world while being told about a contact.
class Vanisher : public Component {
protected:
    void OnCollisionEnter(const Collision&) override { gameObject().SetActive(false); }
};

}  // namespace

// Hooks that deactivate and destroy objects during the delivery leave the world sound.
TEST_F(PhysicsTest, HooksMayDestroyAndDeactivateDuringDelivery) {
    GameObject& floor = Floor();
    auto& crusher = floor.AddComponent<Crusher>();
    auto& log = floor.AddComponent<ContactLog>();
    for (int i = 0; i < 3; ++i) {
        GameObject& box = Box("box" + std::to_string(i), Vec3(static_cast<float>(i) * 2, 1.0f, 0));
        box.AddComponent<Vanisher>();
        box.AddComponent<ContactLog>();
    }
    Steps(60);
    EXPECT_EQ(crusher.enters, 3);
    EXPECT_EQ(log.Count(true), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene().Find("box" + std::to_string(i), true), nullptr);
    EXPECT_EQ(world().BodyCount(), 1);
    EXPECT_EQ(world().TouchingPairCount(), 0);
    Steps(20);
    // A new box still lands and is reported.
    Box("late", Vec3(0, 1, 0));
    Steps(30);
    EXPECT_EQ(crusher.enters, 4);
}
