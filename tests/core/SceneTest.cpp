/*
 * Scene lifecycle tests in which Hooks components log their lifecycle calls as "name:hook" and the
 * tests compare that log with the order expected. The fixture owns the log and lends it to the
 * components through a global pointer. Creating, enabling and disabling act at once, while Start,
 * destruction and scene switches wait for a frame, so the tests step the engine between a request
 * and its check. Ref handles taken beforehand tell whether a target is still alive.
 */
#include "TestEngine.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace lex;
using lex::test::EngineTest;

namespace {

// Null unless a SceneHooksTest is running; Note then drops its entry.
std::vector<std::string>* g_log = nullptr;

class Hooks : public Component {
public:
    explicit Hooks(std::string name) : _name(std::move(name)) {}
    int updates = 0;
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Updates are counted rather than logged, so the log holds just the one-off hooks and can be
    // compared whole.
    void Update() override { ++updates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) {
        if (g_log) g_log->push_back(_name + ":" + what);
    }
    std::string _name;
};

// Finds a sibling made later in the same template: only possible if Awake waits for the whole build.
class SeesChild : public Component {
public:
    bool sawChild = false;
    void Awake() override { sawChild = GetComponentInChildren<Hooks>() != nullptr; }
};

class SceneHooksTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine is made before the log is connected, so nothing from its own startup can land
        // in the log.
        EngineTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // Taking the engine down can still fire hooks, and those need a live log; the pointer is
        // cleared afterwards so that it does not dangle once the fixture is gone.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SceneHooksTest, HooksRunInTheirOrder) {
    auto& h = scene().CreateObject("o").AddComponent<Hooks>("h");
    // Awake and OnEnable have run by the time AddComponent returns; Start waits for the first
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"h:awake", "h:enable"}));
    engine().StepFrames(2);
    EXPECT_EQ(log.back(), "h:start");
    // Start and the first Update share a frame, so two frames give two updates.
    EXPECT_EQ(h.updates, 2);
    h.gameObject().SetActive(false);
    engine().StepFrames(2);
    EXPECT_EQ(h.updates, 2);  // inactive objects do not update
    // Coming back adds just another enable: Awake and Start run once in a component's life.
    h.gameObject().SetActive(true);
    Destroy(h.gameObject());
    engine().StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"h:awake", "h:enable", "h:start", "h:disable", "h:enable",
                                             "h:disable", "h:destroy"}));
}

TEST_F(SceneHooksTest, TemplateAwakesAfterTheWholeHierarchyIsBuilt) {
    Template recipe("Plate", [](GameObject& root) {
        auto& seer = root.AddComponent<SeesChild>();
        (void)seer;
        root.scene().CreateObject("Letter", &root.transform()).AddComponent<Hooks>("letter");
    });
    GameObject& made = scene().Instantiate(recipe, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    EXPECT_TRUE(made.GetComponent<SeesChild>()->sawChild);
    EXPECT_EQ(made.Name(), "Plate");
    EXPECT_EQ(made.transform().Position(), Vec3(1, 2, 3));
}

TEST_F(SceneHooksTest, AnInactiveObjectWakesWhenFirstActivated) {
    GameObject& parent = scene().CreateObject("parent");
    // The parent is switched off before the child exists, so the child is inactive from birth
    // although its own switch is on, and its Awake is held back.
    parent.SetActive(false);
    auto& h = scene().CreateObject("child", &parent.transform()).AddComponent<Hooks>("c");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene().FindObjectOfType<Hooks>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Hooks>(true), &h);  // inactive ones on request
    // The held-back Awake runs inside this call, followed by OnEnable; no frame is needed.
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST_F(SceneHooksTest, DelayedDestroyAndWeakHandles) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    auto& h = child.AddComponent<Hooks>("c");
    // The handles are taken while the targets live; afterwards they test false and Get gives null,
    // where a plain pointer would dangle.
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Hooks> hooksRef(h);
    Destroy(parent, 0.5f);
    // The delay of 0.5 s is 30 frames of 1/60 s, so after 29 everything is still there and the
    // next step removes it.
    engine().StepFrames(29);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(hooksRef);
    engine().StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);  // children go with their parent
    EXPECT_FALSE(hooksRef);
    EXPECT_EQ(hooksRef.Get(), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(SceneHooksTest, DestroyingOneComponentAfterADelayKeepsTheObject) {
    GameObject& o = scene().CreateObject("o");
    auto& h = o.AddComponent<Hooks>("h");
    Ref<Hooks> ref(h);
    // Given a component, Destroy removes just that component; its object stays and can still be
    // found by name.
    Destroy(h, 1.0f);
    engine().StepSeconds(1.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Hooks>(), nullptr);
    EXPECT_EQ(scene().Find("o"), &o);
}

TEST_F(SceneHooksTest, DestructionsDueInTheSameFrameEachEndOnceAndTheRestStays) {
    // Many objects and components due at once, some inside others: each says
    // goodbye once, everything not due keeps running.
    GameObject& box = scene().CreateObject("box");
    auto& alone = box.AddComponent<Hooks>("alone");
    GameObject& inner = scene().CreateObject("inner", &box.transform());
    inner.AddComponent<Hooks>("inner");
    GameObject& kept = scene().CreateObject("kept");
    auto& keeper = kept.AddComponent<Hooks>("kept");
    std::vector<Ref<GameObject>> loose;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene().CreateObject("loose" + std::to_string(i));
        o.AddComponent<Hooks>("loose");
        loose.emplace_back(o);
    }
    // Gets Start and the first Update out of the way, so that the cleared log collects what the
    // destructions cause.
    engine().StepFrames(1);
    log.clear();
    Destroy(alone);   // the component alone, then its object too
    Destroy(inner);   // a child, then its parent
    Destroy(box);
    for (auto& o : loose) Destroy(*o);
    const int updatesBefore = keeper.updates;
    // The first frame carries out the destructions; the second would show a hook fired twice and
    // lets the kept object go on updating.
    engine().StepFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "alone:destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "loose:destroy"), 20);
    for (auto& o : loose) EXPECT_FALSE(o);
    // Of 23 objects (box, inner, kept and 20 loose ones) just "kept" is left.
    EXPECT_EQ(scene().ObjectCount(), 1);
    EXPECT_EQ(scene().Find("kept"), &kept);
    EXPECT_GT(keeper.updates, updatesBefore);
}

TEST_F(SceneHooksTest, FindersLookThroughTheScene) {
    GameObject& root = scene().CreateObject("root");
    GameObject& mid = scene().CreateObject("mid", &root.transform());
    GameObject& leaf = scene().CreateObject("leaf", &mid.transform());
    auto& top = root.AddComponent<Hooks>("top");
    leaf.AddComponent<Hooks>("leaf");
    EXPECT_EQ(leaf.GetComponentInParent<SeesChild>(), nullptr);
    // The search climbs: mid has no Hooks of its own, so it finds the one on root and ignores the
    // one below on leaf.
    EXPECT_EQ(mid.GetComponentInParent<Hooks>(), &top);
    // The object searched from counts too: "top" on root itself and "leaf" two levels down.
    EXPECT_EQ(root.GetComponentsInChildren<Hooks>().size(), 2u);
    EXPECT_EQ(scene().FindObjectsOfType<Hooks>().size(), 2u);
    // The path is relative to root, with one name for each level.
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    EXPECT_EQ(scene().RootObjects().size(), 1u);
}

TEST_F(SceneHooksTest, SceneSwitchesHappenAtTheFramesEnd) {
    engine().Scenes().Register("A", [](Scene& s) { s.CreateObject("a").AddComponent<Hooks>("a"); });
    // A list of builders makes a scene in stages; a background load runs one stage a frame.
    engine().Scenes().Register("B", {[](Scene& s) { s.CreateObject("b1").AddComponent<Hooks>("b1"); },
                                     [](Scene& s) { s.CreateObject("b2").AddComponent<Hooks>("b2"); }});
    // Load just records the request, so the active name stays empty until the frame ends.
    engine().Scenes().Load("A");
    EXPECT_EQ(Scenes::ActiveName(), "");
    engine().StepFrames(1);
    EXPECT_EQ(Scenes::ActiveName(), "A");
    // Drops A's awake and enable, which ran at the switch; its Start is still to come.
    log.clear();
    auto load = Scenes::LoadAsync("B");
    std::vector<float> progress;
    // Progress is read after each frame, so the last entry belongs to the frame that finished the
    // load.
    while (!load->IsDone()) {
        engine().StepFrames(1);
        progress.push_back(load->Progress());
    }
    // Two stages: built one a frame while A kept running, then switched.
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // B's objects were built in earlier frames, yet their Awake is held until the switch, which is
    // why a:destroy comes before b1:awake.
    EXPECT_EQ(Scenes::ActiveName(), "B");
    // A's Start ran in its first frame, the one in which the background load began.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:disable", "a:destroy", "b1:awake", "b1:enable", "b2:awake",
                                             "b2:enable"}));
}

TEST_F(SceneHooksTest, UnknownSceneIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    // The callback writes to lines by reference, so lines is declared first and outlives sub.
    auto sub = Log::Subscribe([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    engine().Scenes().Load("Nowhere");
    engine().StepFrames(1);
    EXPECT_EQ(Scenes::ActiveName(), "");
    // An assert rather than an expect: with no line logged, reading lines[0] below would be out of
    // bounds.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
}

TEST_F(SceneHooksTest, ADelayedDestroyOutlivedByItsTargetIsForgotten) {
    GameObject& piece = scene().CreateObject("gold");
    auto& freeze = piece.AddComponent<Hooks>("freeze");
    Destroy(freeze, 4.0f);  // the piece's own timer...
    Destroy(piece);         // ...but the piece goes first
    // Runs past the 4 s timer, which comes due when its target is long gone and must not fire the
    // hook again.
    engine().StepSeconds(5.0f);
    EXPECT_EQ(scene().ObjectCount(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "freeze:destroy"), 1);
}

// Switching an ancestor or moving an object under another parent changes
// whether it is active in the hierarchy, for it and everything below it.
TEST_F(EngineTest, ActiveInHierarchyFollowsAncestorsAndParents) {
    Scene& s = scene();
    GameObject& top = s.CreateObject("top");
    GameObject& middle = s.CreateObject("middle", &top.transform());
    GameObject& leaf = s.CreateObject("leaf", &middle.transform());
    GameObject& shelf = s.CreateObject("shelf");
    shelf.SetActive(false);
    EXPECT_TRUE(leaf.ActiveInHierarchy());

    top.SetActive(false);
    EXPECT_FALSE(middle.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // With no parent, middle is a root and just its own switch counts, which was never turned off;
    // top stays inactive.
    middle.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.ActiveInHierarchy());

    middle.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Now leaf is inactive for two reasons, its own switch and shelf's; turning shelf on lifts
    // just one.
    leaf.SetActive(false);
    shelf.SetActive(true);
    EXPECT_TRUE(middle.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());  // its own switch still holds
    leaf.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}
