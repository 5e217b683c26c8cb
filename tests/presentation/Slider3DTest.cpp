// The 3D menu's slider, dragged through injected pointer input as a player
// would: press on the knob, move along the track, let go. The value follows
// the pointer's foot on the track and stops at either end.
#include "dungeon/CursorBehavior.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "presentation/Slider3D.h"
#include "tests/ui/UiFixture.h"

#include <memory>

namespace lex {
namespace {

// A camera at the origin looking down -Z; a track 8 units wide 10 ahead,
// a stone wall behind it, the pointer that clicks.
class Slider3DTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::Set(1280, 720);
        engine().AddModule(std::make_unique<PhysicsWorld>());
        camera = &scene().CreateObject("Camera").AddComponent<Camera>();
        start = &Point("TrackStart", START);
        end = &Point("TrackEnd", END);
        GameObject& wall = scene().CreateObject("Wall");
        wall.transform().SetPosition(Vec3(0.0f, 0.0f, -12.0f));
        wall.AddComponent<BoxCollider>(Vec3(40.0f, 40.0f, 0.5f));
        GameObject& knob = scene().CreateObject("MusicKnob");
        knob.AddComponent<BoxCollider>(Vec3(1.0f));
        knob.SetTag(TAG_INTERACT);
        Slider3D::Setup setup;
        setup.mainCamera = camera;
        setup.start = start;
        setup.end = end;
        setup.value = 0.5f;
        slider = &knob.AddComponent<Slider3D>(setup);
        CursorBehavior::Setup cursor;
        cursor.camera = camera;
        scene().CreateObject("Pointer").AddComponent<CursorBehavior>(cursor);
        engine().StepFrames(2);
    }

    GameObject& Point(const char* name, Vec3 at) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        return o;
    }
    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return Vec2(p.x, p.y);
    }
    Vec3 Knob() const { return slider->transform().Position(); }
    // Holds the button and moves the pointer to the track's point at share t (may lie beyond it).
    void DragTo(float t) {
        engine().Inject().MoveMouse(ScreenOf(START + (END - START) * t)).Wait(1);
        engine().StepFrames(3);
    }

    static inline const Vec3 START{-4.0f, 0.0f, -10.0f};
    static inline const Vec3 END{4.0f, 0.0f, -10.0f};
    Camera* camera = nullptr;
    GameObject* start = nullptr;
    GameObject* end = nullptr;
    Slider3D* slider = nullptr;
};

TEST_F(Slider3DTest, TheKnobStartsAtItsValue) {
    EXPECT_NEAR(glm::distance(Knob(), Vec3(0.0f, 0.0f, -10.0f)), 0.0f, 1e-4f);
    slider->SetValue(0.25f);
    EXPECT_NEAR(Knob().x, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    slider->SetValue(1.7f);  // placed at the end, the value kept as given
    EXPECT_NEAR(Knob().x, 4.0f, 1e-4f);
}

TEST_F(Slider3DTest, DraggedAlongTheTrackAndBeyondItsEnds) {
    engine().Inject().MoveMouse(ScreenOf(Knob())).Wait(1).MouseDown();
    engine().StepFrames(3);
    EXPECT_TRUE(slider->Clicked());
    EXPECT_TRUE(slider->Grabbed());
    EXPECT_NEAR(slider->transform().LocalScale().x, Slider3D::GRABBED_SCALE, 1e-5f);
    const struct {
        float pointer;  // the pointer's share of the track
        float value;
    } steps[] = {{0.75f, 0.75f}, {0.9f, 0.9f}, {1.6f, 1.0f}, {0.3f, 0.3f}, {-0.5f, 0.0f}, {0.6f, 0.6f}};
    for (const auto& s : steps) {
        DragTo(s.pointer);
        EXPECT_NEAR(slider->GetValue(), s.value, 0.01f) << s.pointer;
        EXPECT_NEAR(Knob().x, START.x + 8.0f * s.value, 0.08f) << s.pointer;
    }
    engine().Inject().MouseUp();
    engine().StepFrames(2);
    EXPECT_FALSE(slider->Grabbed());
    EXPECT_FALSE(slider->Clicked());
    EXPECT_FLOAT_EQ(slider->transform().LocalScale().x, 1.0f);
    // Moving the pointer with the button up leaves the knob where it is.
    DragTo(0.1f);
    EXPECT_NEAR(slider->GetValue(), 0.6f, 0.01f);
}

TEST_F(Slider3DTest, APressBesideTheKnobDoesNotGrabIt) {
    engine().Inject().MoveMouse(ScreenOf(START + Vec3(0.0f, 2.5f, 0.0f))).Wait(1).MouseDown();
    engine().StepFrames(3);
    DragTo(0.9f);
    EXPECT_FALSE(slider->Grabbed());
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
}

TEST_F(Slider3DTest, TheShareOfTheTrackAtThePointersFoot) {
    const Vec3 a(0.0f), b(10.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Slider3D::ProjectOnTrack(a, b, Vec3(3.0f, 4.0f, 0.0f)), 0.3f, 1e-5f);  // off the line, foot at 3
    EXPECT_FLOAT_EQ(Slider3D::ProjectOnTrack(a, b, Vec3(-2.0f, 0.0f, 1.0f)), 0.0f);
    EXPECT_FLOAT_EQ(Slider3D::ProjectOnTrack(a, b, Vec3(12.0f, 0.0f, 0.0f)), 1.0f);
    EXPECT_FLOAT_EQ(Slider3D::ProjectOnTrack(a, a, Vec3(1.0f)), 0.0f);  // no track: no share
}

}  // namespace
}  // namespace lex
