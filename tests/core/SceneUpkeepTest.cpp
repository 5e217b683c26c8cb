// A scene's per-frame upkeep does not grow with what merely sits in it:
// hooks that do nothing are no longer called, and searches by type look
// only at what came since the last search. What they answer stays the same.
#include "TestEngine.h"

#include <vector>

using namespace lex;
using lex::test::EngineTest;

namespace {

class Counting : public Component {
public:
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Updates through its parent's hook; late updates through its own.
class CountingMore : public Counting {
public:
    int ownLate = 0;
    void LateUpdate() override { ++ownLate; }
};

class Quiet : public Component {};

class Spawner : public Component {
public:
    int made = 0;
    void Update() override {
        if (made++ < 3) gameObject().AddComponent<Counting>();
    }
};

TEST_F(EngineTest, HooksThatDoSomethingKeepRunningAmongManyPlainOnes) {
    for (int i = 0; i < 100; ++i) scene().CreateObject("quiet").AddComponent<Quiet>();
    auto& counting = scene().CreateObject("counting").AddComponent<Counting>();
    auto& more = scene().CreateObject("more").AddComponent<CountingMore>();
    auto& spawner = scene().CreateObject("spawner").AddComponent<Spawner>();
    engine().StepFrames(5);
    EXPECT_EQ(counting.updates, 5);
    EXPECT_EQ(counting.lateUpdates, 5);
    EXPECT_EQ(more.updates, 5);
    EXPECT_EQ(more.ownLate, 5);
    EXPECT_EQ(more.lateUpdates, 0);
    // Made during an update: they start on the next frame and update from then on.
    const std::vector<Counting*> made = spawner.gameObject().GetComponents<Counting>();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->updates, 4);
    EXPECT_EQ(made[2]->updates, 2);

    // Switched off and on again, a component's hook runs again.
    counting.SetEnabled(false);
    engine().StepFrames(2);
    counting.SetEnabled(true);
    engine().StepFrames(2);
    EXPECT_EQ(counting.updates, 7);
    scene().Destroy(more.gameObject());
    engine().StepFrames(2);  // its entries go with it
    EXPECT_EQ(counting.updates, 9);
}

// Rests every other frame; wakes its partner from inside its own update.
class Napper : public Component {
public:
    int updates = 0, lateUpdates = 0;
    Napper* partner = nullptr;
    std::vector<int>* order = nullptr;
    int id = 0;
    void Update() override {
        ++updates;
        if (order) order->push_back(id);
        if (partner) partner->Wake();
    }
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(EngineTest, RestingComponentsSkipTheirHooksUntilWokenAndKeepTheirPlace) {
    std::vector<int> order;
    std::vector<Napper*> nappers;
    for (int i = 0; i < 4; ++i) {
        auto& n = scene().CreateObject("napper").AddComponent<Napper>();
        n.id = i;
        n.order = &order;
        nappers.push_back(&n);
    }
    engine().StepFrames(1);
    nappers[1]->Rest();
    nappers[2]->Rest();
    engine().StepFrames(3);
    EXPECT_EQ(nappers[1]->updates, 1);
    EXPECT_EQ(nappers[1]->lateUpdates, 1);
    EXPECT_EQ(nappers[0]->updates, 4);
    EXPECT_TRUE(nappers[2]->IsResting());

    // Woken from another's update: it comes back from the next pass, once a frame, in its place.
    nappers[0]->partner = nappers[2];
    nappers[1]->Wake();
    order.clear();
    engine().StepFrames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 0, 1, 2, 3}));
    EXPECT_EQ(nappers[2]->updates, 2);
}

TEST_F(EngineTest, SearchesByTypeFollowWhatComesAndGoes) {
    auto& first = scene().CreateObject("a").AddComponent<Counting>();
    EXPECT_EQ(scene().FindObjectOfType<Counting>(), &first);
    auto& second = scene().CreateObject("b").AddComponent<CountingMore>();
    auto& quiet = scene().CreateObject("c").AddComponent<Quiet>();
    EXPECT_EQ(scene().FindObjectsOfType<Counting>(), (std::vector<Counting*>{&first, &second}));
    EXPECT_EQ(scene().FindObjectOfType<Quiet>(), &quiet);

    first.gameObject().SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Counting>(), &second);
    EXPECT_EQ(scene().FindObjectOfType<Counting>(true), &first);
    scene().Destroy(second);
    EXPECT_EQ(scene().FindObjectOfType<Counting>(), nullptr) << "asked to go: no longer found";
    engine().Frame();
    EXPECT_EQ(scene().FindObjectsOfType<Counting>(true), (std::vector<Counting*>{&first}));
    auto& third = scene().CreateObject("d").AddComponent<Counting>();
    EXPECT_EQ(scene().FindObjectsOfType<Counting>(true), (std::vector<Counting*>{&first, &third}));
}

}  // namespace
