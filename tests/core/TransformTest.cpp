/*
 * Checks scene placement, the maths helpers and the camera against values worked out by hand. The
 * tests built on EngineTest create objects in a fresh scene and read back what the transforms and
 * the camera derive from local values; the MathTest cases need no engine and call the helpers
 * directly. Several checks run there and back, so a transform, angle, colour or projection is
 * compared with its own inverse. Comparisons allow a small tolerance because the results come from
 * float arithmetic.
 */
#include "TestEngine.h"

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"

#include <glm/gtc/epsilon.hpp>

using namespace lex;
using lex::test::EngineTest;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// The local offset is scaled, then turned, then moved: (1,0,0) times 2 is (2,0,0), the quarter
// turn makes it (0,0,-2), and adding the board's (10,0,0) gives (10,0,-2).
TEST_F(EngineTest, WorldPlacementFollowsTheChainOfParents) {
    Transform& board = scene().CreateObject("board").transform();
    Transform& plate = scene().CreateObject("plate", &board).transform();
    board.SetLocalPosition(Vec3(10, 0, 0));
    board.SetLocalRotation(Math::Euler(0, 90, 0));  // turns +X towards -Z
    board.SetLocalScale(Vec3(2));
    plate.SetLocalPosition(Vec3(1, 0, 0));
    ExpectNear(plate.Position(), Vec3(10, 0, -2));
    ExpectNear(plate.LossyScale(), Vec3(2));
    // A direction keeps unit length although the parent's scale is 2.
    ExpectNear(plate.Right(), Vec3(0, 0, -1));
    ExpectNear(board.InverseTransformPoint(plate.Position()), Vec3(1, 0, 0));
    // Moving the parent moves the child (cached matrices are refreshed).
    board.SetLocalPosition(Vec3(0, 5, 0));
    ExpectNear(plate.Position(), Vec3(0, 5, -2));
}

TEST_F(EngineTest, ReparentingKeepsOrDropsTheWorldPlacement) {
    Transform& a = scene().CreateObject("a").transform();
    Transform& b = scene().CreateObject("b").transform();
    Transform& t = scene().CreateObject("t").transform();
    a.SetPosition(Vec3(5, 0, 0));
    a.SetLocalScale(Vec3(0.5f));
    t.SetPosition(Vec3(1, 1, 1));
    t.SetParent(&a, true);
    ExpectNear(t.Position(), Vec3(1, 1, 1));
    ExpectNear(t.LossyScale(), Vec3(1));
    // Keeping the world placement means solving for the local one: (1 - 5) / 0.5 = -8 on x, and 1
    // / 0.5 = 2 on y and z.
    ExpectNear(t.LocalPosition(), Vec3(-8, 2, 2));
    t.SetParent(&b, false);  // keeps its local values instead
    // b sits at the origin with no scale, so the unchanged local values now read as the world
    // position.
    ExpectNear(t.Position(), Vec3(-8, 2, 2));
    // No cycles: a parent cannot become its own child's child.
    a.SetParent(&t);
    EXPECT_EQ(a.Parent(), &t);
    // By now a hangs under t, so this request would close a loop. It is refused and t stays under
    // b.
    t.SetParent(&a);
    EXPECT_EQ(t.Parent(), &b);
}

TEST_F(EngineTest, SiblingOrderCanBeChanged) {
    Transform& row = scene().CreateObject("row").transform();
    Transform& x = scene().CreateObject("x", &row).transform();
    Transform& y = scene().CreateObject("y", &row).transform();
    Transform& z = scene().CreateObject("z", &row).transform();
    // The order goes from x, y, z to z, x, y; sending x to the end then makes it z, y, x.
    z.SetSiblingIndex(0);
    EXPECT_EQ(row.GetChild(0), &z);
    EXPECT_EQ(x.SiblingIndex(), 1);
    x.SetAsLastSibling();
    EXPECT_EQ(row.GetChild(2), &x);
    EXPECT_EQ(y.SiblingIndex(), 1);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    for (const Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 45, 5), Vec3(80, 0, 170)}) {
        const Vec3 back = Math::EulerAngles(Math::Euler(e));
        // Rotations are compared by the angle between them, not number by number, because
        // different Euler triples can describe the same rotation.
        EXPECT_LT(Math::Angle(Math::Euler(back), Math::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathTest, SmoothDampReachesTheTargetWithoutOvershoot) {
    float v = 0.0f, x = 0.0f, velocity = 0.0f;
    float maxX = 0.0f;
    // 120 steps of 1/60 make two seconds, several times the smoothing time of 0.3. The velocity
    // carries over from call to call by reference.
    for (int i = 0; i < 120; ++i) {
        x = Math::SmoothDamp(x, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        maxX = std::max(maxX, x);
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    EXPECT_LE(maxX, 10.0f);
    // Angles take the short way round: from 350 to 10 goes up through 360.
    float angle = 350.0f;
    // v is still zero, so the angle starts from rest and not with the speed left over from the
    // loop above.
    velocity = v;
    angle = Math::SmoothDampAngle(angle, 10.0f, velocity, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(angle, 350.0f);
}

TEST(MathTest, HsvRoundTripAllowsBrightColours) {
    const Color orange = Math::HSVToRGB(0.08f, 0.9f, 4.0f);  // glowing, value above 1
    EXPECT_GT(orange.r, 1.0f);
    const Vec3 hsv = Math::RGBToHSV(orange);
    EXPECT_NEAR(hsv.x, 0.08f, 1e-4f);
    EXPECT_NEAR(hsv.y, 0.9f, 1e-4f);
    EXPECT_NEAR(hsv.z, 4.0f, 1e-4f);
}

TEST_F(EngineTest, CameraProjectionAndRayAgree) {
    GameObject& eye = scene().CreateObject("camera");
    auto& camera = eye.AddComponent<Camera>();
    eye.transform().SetPosition(Vec3(0, 2, 10));
    eye.transform().LookAt(Vec3(0, 0, 0));
    const Vec3 target(1.5f, 0.5f, -1.0f);
    const Vec3 screen = camera.WorldToScreenPoint(target);
    EXPECT_GT(screen.z, 0.0f);
    const Ray ray = camera.ScreenPointToRay(Vec2(screen));
    // The ray through the projected point passes through the point itself.
    const Vec3 toTarget = target - ray.origin;
    // Dropping the offset onto the ray gives its nearest point; this holds because the direction
    // has unit length.
    const Vec3 closest = ray.origin + ray.direction * glm::dot(toTarget, ray.direction);
    EXPECT_LT(glm::length(closest - target), 1e-3f);
    // The z of the screen point carries the depth, which is what lets a flat position be turned
    // back into one world point.
    ExpectNear(camera.ScreenToWorldPoint(screen), target, 1e-3f);
    EXPECT_EQ(Camera::Main(), &camera);
    // The middle of the screen looks straight ahead.
    const Ray middle = camera.ScreenPointToRay(Vec2(Screen::Width() / 2.0f, Screen::Height() / 2.0f));
    ExpectNear(middle.direction, eye.transform().Forward(), 1e-4f);
}
