/*
 * Drives the pointer with injected mouse and touch input and checks what it does to objects in the
 * scene. The fixture sets up a camera, a physics world and a canvas; each test then makes a cursor
 * and places boxes, some of which write the calls they receive into one shared log. Input is
 * queued first and takes effect as frames are stepped, so each check comes after enough frames for
 * its sequence. The tests cover which object the ray reaches, the order of hover and click calls,
 * the cursor's picture, and clicks that land on the interface.
 */
#include "dungeon/CursorBehavior.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "presentation/InterfacePictures.h"
#include "round/HiddenWord.h"
#include "tests/ui/UiFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {
namespace {

// A usable thing that writes down what the pointer does to it.
class Recorder : public Interactable {
public:
    // The log is held by pointer and shared by the recorders of a test, so the entries show the
    // order of calls across objects. It belongs to the fixture and must outlive them.
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}
    void Interact() override { _log->push_back(_name + " interact"); }
    void MouseOverStart() override { _log->push_back(_name + " start"); }
    void MouseOverEnd() override { _log->push_back(_name + " end"); }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

using Look = InterfacePictures::CursorLook;

// A camera at the origin looking down -Z at 1280x720: the middle of the window looks straight ahead.
class CursorTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Tests click at fixed pixels such as (640, 360), which is the middle only at this size.
        Screen::Set(1280, 720);
        engine().AddModule(std::make_unique<PhysicsWorld>());
        camera = &scene().CreateObject("Camera").AddComponent<Camera>();
        canvas = &MakeCanvas();
    }

    // Can be called more than once in a test: an earlier cursor stays in the scene, while cursor
    // and cursorImage point to the newest.
    void MakeCursor(bool mobile) {
        cursorImage = &Panel(canvas->transform(), "cursor", {0, 0}, {32, 32});
        CursorBehavior::Setup setup;
        setup.mobileCursor = mobile;
        setup.camera = camera;
        setup.main = InterfacePictures::Cursor(Look::Main);
        setup.active = InterfacePictures::Cursor(Look::Active);
        setup.revealMain = InterfacePictures::Cursor(Look::RevealMain);
        setup.revealActive = InterfacePictures::Cursor(Look::RevealActive);
        setup.cursorImage = cursorImage;
        cursor = &scene().CreateObject("Pointer").AddComponent<CursorBehavior>(setup);
        // Counts clicks that did not land on the interface, whether or not they hit a usable
        // thing.
        cursor->OnNonInterfaceClick.Add([this] { ++outsideClicks; });
        engine().StepFrames(1);
    }

    // A box of 2 units at (x, 0, -distance); tagged "Interact" unless told otherwise.
    GameObject& Thing(const std::string& name, float x, float distance, bool tagged = true, bool usable = true) {
        GameObject& box = scene().CreateObject(name);
        // The position is the box's centre, so its near face lies one unit closer to the camera
        // than distance says.
        box.transform().SetPosition(Vec3(x, 0.0f, -distance));
        box.AddComponent<BoxCollider>(Vec3(2.0f));
        // The tag and the Recorder can be chosen separately, so a test can make a collider that
        // has one without the other, or neither.
        if (tagged) box.SetTag(TAG_INTERACT);
        if (usable) box.AddComponent<Recorder>(name, log);
        return box;
    }

    // Gives the pixel of the object's centre at the moment of the call; input already queued does
    // not follow an object that moves later.
    Vec2 ScreenOf(const GameObject& o) const {
        const Vec3 p = camera->WorldToScreenPoint(o.transform().Position());
        return Vec2(p.x, p.y);
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    UiImage* cursorImage = nullptr;
    CursorBehavior* cursor = nullptr;
    std::vector<std::string> log;
    int outsideClicks = 0;
};

TEST_F(CursorTest, LastCursorMadeIsTheInstanceUntilItGoes) {
    MakeCursor(false);
    CursorBehavior* first = cursor;
    EXPECT_EQ(CursorBehavior::Instance(), first);
    MakeCursor(false);
    EXPECT_EQ(CursorBehavior::Instance(), cursor);
    scene().Destroy(cursor->gameObject());
    engine().StepFrames(1);
    // The first cursor still exists, but the instance does not fall back to it.
    EXPECT_EQ(CursorBehavior::Instance(), nullptr);
}

TEST_F(CursorTest, DesktopDrawsAWhiteCursorAndPhonesHideIt) {
    MakeCursor(false);
    EXPECT_EQ(cursorImage->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(cursorImage->raycastTarget);  // it must not count as interface under itself
    engine().Inject().MoveMouse({300, 200});
    engine().StepFrames(2);
    EXPECT_NEAR(cursorImage->GetComponent<RectTransform>()->ScreenPosition().x, 300.0f, 0.5f);
    EXPECT_NEAR(cursorImage->GetComponent<RectTransform>()->ScreenPosition().y, 200.0f, 0.5f);

    MakeCursor(true);
    // The picture is hidden by a fully transparent colour; the image object itself stays.
    EXPECT_EQ(cursorImage->color, Color(0, 0, 0, 0));
}

TEST_F(CursorTest, AHeldTouchInteractsOnce) {
    MakeCursor(true);
    GameObject& chest = Thing("chest", 0, 10);
    const Vec2 at = ScreenOf(chest);
    // The finger rests, drifts three pixels and comes back before it lifts, which must still count
    // as a single press.
    engine().Inject().TouchBegin(0, at).TouchMove(0, at + Vec2(3, 0)).Wait(5).TouchMove(0, at).TouchEnd(0, at);
    engine().StepFrames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"chest interact"}));
    // A press on a usable thing also tells the listeners; the two are not alternatives.
    EXPECT_EQ(outsideClicks, 1);
    // Phones have no hover.
    engine().Inject().TapTouch(ScreenOf(chest));
    engine().StepFrames(4);
    // The second tap interacts again, so the once-only rule applies to each touch and is reset
    // when the finger lifts. The exact list also shows that no hover calls were made.
    EXPECT_EQ(log, (std::vector<std::string>{"chest interact", "chest interact"}));
}

TEST_F(CursorTest, AClickOnTheInterfaceNeitherInteractsNorTellsThePanels) {
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "touch" : "mouse");
        log.clear();
        outsideClicks = 0;
        MakeCursor(mobile);
        GameObject& chest = Thing("chest", 0, 10);
        // Invisible with an alpha of 0, yet it still catches the pointer.
        UiImage& cover = Panel(canvas->transform(), "cover", {0, 0}, {1920, 1080}, Color(1, 1, 1, 0));
        engine().StepFrames(1);
        if (mobile) engine().Inject().TapTouch(ScreenOf(chest));
        else engine().Inject().Click(ScreenOf(chest));
        engine().StepFrames(4);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(outsideClicks, 0);

        // Without the cover the same click goes through.
        cover.gameObject().SetActive(false);
        engine().StepFrames(1);
        if (mobile) engine().Inject().TapTouch(ScreenOf(chest));
        else engine().Inject().Click(ScreenOf(chest));
        engine().StepFrames(4);
        // Counted rather than compared as a whole list, because the mouse also logs a hover start,
        // which touch does not.
        EXPECT_EQ(std::count(log.begin(), log.end(), "chest interact"), 1);
        EXPECT_EQ(outsideClicks, 1);
        // Both go before the next round, so that a leftover chest or cursor does not answer the
        // touch pass as well.
        scene().Destroy(chest);
        scene().Destroy(cursor->gameObject());
        engine().StepFrames(1);
    }
}

TEST_F(CursorTest, ObjectsBeyondOneHundredUnitsAreNeverHit) {
    MakeCursor(false);
    // The reach is measured to the surface that is hit, not to the centre: at 100.5 the near face
    // is 99.5 away and is hit, at 101.5 it is 100.5 away and is missed.
    const struct {
        float distance;  // to the box's near face: distance - 1
        bool hit;
    } cases[] = {{50.0f, true}, {100.5f, true}, {101.5f, false}, {150.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        log.clear();
        GameObject& box = Thing("box", 0, c.distance);
        engine().Inject().Click({640, 360});
        engine().StepFrames(3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "box interact") == 1, c.hit);
        scene().Destroy(box);
        engine().StepFrames(2);
    }
}

TEST_F(CursorTest, HoverEndsOnTheOldFocusBeforeItStartsOnTheNew) {
    MakeCursor(false);
    // With a half width of 1 the boxes span -2.1 to -0.1 and 0.1 to 2.1, so they do not overlap
    // and each centre belongs to one box.
    GameObject& left = Thing("left", -1.1f, 10);
    GameObject& right = Thing("right", 1.1f, 10);
    Thing("wall", 10.0f, 10, false, false);  // an untagged collider off to the side
    // Each wait holds the pointer in place for a frame, so both positions are seen instead of just
    // the last.
    engine().Inject().MoveMouse(ScreenOf(left)).Wait(1).MoveMouse(ScreenOf(right)).Wait(1);
    engine().StepFrames(4);
    // The old focus must end first, or two things would be hovered at once.
    EXPECT_EQ(log, (std::vector<std::string>{"left start", "left end", "right start"}));
    EXPECT_EQ(cursor->CursorFocus(), right.GetComponent<Recorder>());
    EXPECT_EQ(cursorImage->picture, InterfacePictures::Cursor(Look::Active));

    // Empty space keeps the focus; an untagged collider ends it.
    engine().Inject().MoveMouse({640, 20}).Wait(1);
    engine().StepFrames(3);
    EXPECT_EQ(cursor->CursorFocus(), right.GetComponent<Recorder>());
    engine().Inject().MoveMouse(ScreenOf(*scene().Find("wall"))).Wait(1);
    engine().StepFrames(3);
    EXPECT_EQ(log.back(), "right end");
    EXPECT_EQ(cursor->CursorFocus(), nullptr);
    EXPECT_EQ(cursorImage->picture, InterfacePictures::Cursor(Look::Main));
}

TEST_F(CursorTest, AnUntaggedColliderInFrontBlocks) {
    MakeCursor(false);
    Thing("chest", 0, 10);
    // The crate's near face is 4 away and the chest's is 9. The nearest collider decides, even
    // when it is not usable itself; the ray does not look on behind it.
    GameObject& crate = Thing("crate", 0, 5, false, false);
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(outsideClicks, 1);  // it was still a click into the scene

    scene().Destroy(crate);
    engine().StepFrames(2);
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    // With the crate gone the same click first gives the chest the hover and then uses it.
    EXPECT_EQ(log, (std::vector<std::string>{"chest start", "chest interact"}));
}

TEST_F(CursorTest, RetaggingSwitchesAThingOffAndOn) {
    MakeCursor(false);
    GameObject& well = Thing("well", 0, 10);
    // The collider and the Recorder stay in place, so the tag alone decides whether the thing
    // reacts.
    well.SetTag(TAG_UNTAGGED);
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    EXPECT_TRUE(log.empty());
    well.SetTag(TAG_INTERACT);
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "well interact"), 1);
}

TEST_F(CursorTest, TheNearestInteractableAboveTheColliderReacts) {
    MakeCursor(false);
    GameObject& chest = scene().CreateObject("chest");
    chest.AddComponent<Recorder>("chest", log);
    GameObject& lid = Thing("lid", 0, 10, true, false);
    // The lid has the collider and the tag but no Recorder, and the chest has the Recorder but no
    // collider, so the call can reach the chest only by going up from the lid to its parent.
    lid.transform().SetParent(&chest.transform());
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "chest interact"), 1);
}

TEST_F(CursorTest, RevealModeShowsItsOwnPictures) {
    MakeCursor(false);
    cursor->RevealActive = true;
    GameObject& word = scene().CreateObject("word");
    word.AddComponent<HiddenWord>(HiddenWord::Setup{});
    GameObject& button = Thing("revealButton", -1.1f, 10, true, false);
    button.transform().SetParent(&word.transform());
    GameObject& chest = Thing("chest", 1.1f, 10);
    // Pointing at empty space would keep the chest in focus, so the last case needs an untagged
    // collider to bring back the idle picture.
    Thing("wall", 10.0f, 10, false, false);
    // In reveal mode the active picture depends on what is hit: the button under a HiddenWord
    // shows the reveal picture, while an ordinary chest keeps the usual one.
    const struct {
        Vec2 at;
        Look look;
    } cases[] = {{ScreenOf(button), Look::RevealActive},
                 {ScreenOf(chest), Look::Active},
                 {ScreenOf(*scene().Find("wall")), Look::RevealMain}};
    for (const auto& c : cases) {
        engine().Inject().MoveMouse(c.at).Wait(1);
        engine().StepFrames(3);
        EXPECT_EQ(cursorImage->picture, InterfacePictures::Cursor(c.look)) << static_cast<int>(c.look);
    }
}

TEST_F(CursorTest, ListenersComeAndGoOneAtATimeAndAllGoWhenTheCursorIsSwitchedOff) {
    MakeCursor(false);
    int second = 0;
    const int id = cursor->OnNonInterfaceClick.Add([&second] { ++second; });
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    EXPECT_EQ(outsideClicks, 1);
    EXPECT_EQ(second, 1);
    // Add returned this id; removing by it leaves the fixture's own listener in place, which is
    // why outsideClicks goes on to 2.
    cursor->OnNonInterfaceClick.Remove(id);
    engine().Inject().Click({640, 360});
    engine().StepFrames(3);
    EXPECT_EQ(outsideClicks, 2);
    EXPECT_EQ(second, 1);
    cursor->SetEnabled(false);
    // The fixture's listener was still registered until here, so the zero shows that switching the
    // cursor off drops listeners nobody removed.
    EXPECT_EQ(cursor->OnNonInterfaceClick.Count(), 0);
}

}  // namespace
}  // namespace lex
