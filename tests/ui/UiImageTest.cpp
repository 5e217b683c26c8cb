/*
 * Checks the triangles an image element produces, at two levels. Four tests call BuildMesh
 * directly on the bare image made in SetUp, with a rectangle given by hand, and measure area,
 * extent and picture coordinates without running a frame. The last two put a panel on a canvas,
 * step the engine and read the finished draw list, where positions are in window pixels and quads
 * are grouped into commands by picture. Those tests set the screen size and all image properties
 * before StepFrames, because the list is read straight after it.
 */
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPictures.h"
#include "tests/ui/UiFixture.h"

#include <vector>

namespace lex {
namespace {

const UiRect RECT{0, 0, 200, 100};
const float FULL = 200.0f * 100.0f;

// Takes in all vertices, whether or not a triangle uses them, so a stray vertex outside the filled
// part fails the comparison. An empty mesh gives a width and height of about -2e9, which matches
// no expected rectangle.
UiRect Extent(const UiMesh& mesh) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : mesh.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;    // share of the rectangle covered
    UiRect extent;  // of the vertices
};

// y grows downwards, so the top right quarter is {100, 0, 100, 50}. The radial sweep follows the
// rectangle's proportions rather than true angles: an eighth from the top is the triangle
// (100,50), (100,0), (200,0), with area 100 * 50 / 2 = 2500, or 0.125 of 20000. A true 45 degree
// ray would meet the top edge at x = 150 and cover only half of that.
const std::vector<FillCase> FILLS = {
    {"radial quarter from the top, clockwise", FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 0.25f,
     {100, 0, 100, 50}},
    {"radial quarter from the top, anticlockwise", FillMethod::Radial360, FillOrigin::Top, false, 0.25f, 0.25f,
     {0, 0, 100, 50}},
    {"radial eighth reaches the corner", FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f,
     {100, 0, 100, 50}},
    {"radial half from the left over the top", FillMethod::Radial360, FillOrigin::Left, true, 0.5f, 0.5f,
     {0, 0, 200, 50}},
    {"radial three quarters from the bottom", FillMethod::Radial360, FillOrigin::Bottom, true, 0.75f, 0.75f,
     {0, 0, 200, 100}},
    {"radial quarter from the right, clockwise goes down", FillMethod::Radial360, FillOrigin::Right, true, 0.25f,
     0.25f, {100, 50, 100, 50}},
    {"radial full", FillMethod::Radial360, FillOrigin::Top, true, 1.0f, 1.0f, {0, 0, 200, 100}},
    {"horizontal quarter from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 0.25f,
     {0, 0, 50, 100}},
    {"horizontal quarter from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 0.25f,
     {150, 0, 50, 100}},
    {"vertical quarter from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f, 0.25f,
     {0, 75, 200, 25}},
    {"vertical quarter from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.25f, 0.25f, {0, 0, 200, 25}},
};

class UiImageTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _image = &scene().CreateObject("image").AddComponent<UiImage>();
    }
    UiImage* _image = nullptr;
};

TEST_F(UiImageTest, FillCoversTheShareOfTheRectangleItIsFilledTo) {
    UiImage& image = *_image;
    image.type = ImageType::Filled;
    for (const FillCase& c : FILLS) {
        SCOPED_TRACE(c.name);
        // One image serves all the cases, so each of them sets all four fill properties and
        // nothing carries over from the case before.
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const UiMesh mesh = image.BuildMesh(RECT, Color(1));
        EXPECT_NEAR(mesh.Area(), c.area * FULL, 0.5f);
        test::ExpectRect(Extent(mesh), c.extent, 0.01f);
        // The picture maps straight onto the rectangle, so a gauge shows its part of the picture.
        for (const UiVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.uv.x, v.position.x / RECT.width, 1e-4f);
            EXPECT_NEAR(v.uv.y, v.position.y / RECT.height, 1e-4f);
        }
    }
}

TEST_F(UiImageTest, RadialFillGrowsSteadilyAndEmptyDrawsNothing) {
    UiImage& image = *_image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = FillOrigin::Top;
    image.fillAmount = 0.0f;
    EXPECT_TRUE(image.BuildMesh(RECT, Color(1)).indices.empty());
    // Starting at zero makes the first step prove that even one percent draws something. Between
    // the steps only growth is required, not an area in proportion to the amount; the last step is
    // exactly 1.0 and must cover the whole rectangle.
    float last = 0.0f;
    for (int step = 1; step <= 100; ++step) {
        image.fillAmount = step / 100.0f;
        const float area = image.BuildMesh(RECT, Color(1)).Area();
        EXPECT_GT(area, last) << step;
        last = area;
    }
    EXPECT_NEAR(last, FULL, 0.5f);
}

TEST_F(UiImageTest, SlicedKeepsCornerSizeAndShrinksThemInSmallRectangles) {
    UiImage& image = *_image;
    image.SetRounded(20.0f);
    ASSERT_TRUE(image.picture);
    const UiMesh wide = image.BuildMesh({0, 0, 300, 100}, Color(1));
    // Three columns by three rows of quads, two triangles each. The column edges lie at 0, 20, 280
    // and 300: the corners keep their 20 units and the middle takes up the remaining 260.
    EXPECT_EQ(wide.indices.size(), 9u * 6u);
    EXPECT_NEAR(wide.Area(), 300.0f * 100.0f, 0.5f);
    std::vector<float> xs;
    for (const UiVertex& v : wide.vertices) xs.push_back(v.position.x);
    for (float x : {0.0f, 20.0f, 280.0f, 300.0f}) EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;

    // Two corners of 20 need 40 units but only 30 are there, so each shrinks to 15. The two inner
    // edges then meet at x = 15 and the middle column has no width.
    const UiMesh small = image.BuildMesh({0, 0, 30, 30}, Color(1));
    for (const UiVertex& v : small.vertices) {
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 15 || v.position.x == 30) << v.position.x;
    }

    // The made-up picture: see-through at the very corner, solid in the middle and along the edges.
    const ImagePtr picture = UiPictures::RoundedRectangle(20);
    const auto alpha = [&](int x, int y) { return picture->rgba[(std::size_t(y) * picture->width + x) * 4 + 3]; };
    // Two corners of 20 pixels with two middle columns, 20 and 21, between them; that is why pixel
    // 21 stands for the middle and the edge below.
    EXPECT_EQ(picture->width, 42);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(21, 21), 255);
    EXPECT_EQ(alpha(21, 0), 255);
    // The pixel's centre (5.5, 6.5) is about 19.8 from the corner circle's centre at (20, 20), so
    // the edge at radius 20 cuts through this pixel.
    EXPECT_GT(alpha(5, 6), 0);  // on the curve, partly covered
    EXPECT_LT(alpha(5, 6), 255);
    EXPECT_EQ(UiPictures::RoundedRectangle(20), picture);  // made once
}

TEST_F(UiImageTest, PreserveAspectCentresThePicture) {
    UiImage& image = *_image;
    auto picture = std::make_shared<Image>(50, 100);
    image.picture = picture;
    image.preserveAspect = true;
    // The height limits the scale to 1, so the picture stays 50 wide and the spare 150 units are
    // split into 75 on each side.
    test::ExpectRect(Extent(image.BuildMesh(RECT, Color(1))), {75, 0, 50, 100});
}

TEST_F(UiImageTest, AGaugeInAScaledCanvasDrawsItsShareInWindowPixels) {
    Screen::Set(960, 540);
    Canvas& canvas = MakeCanvas();
    UiImage& gauge = Panel(canvas.transform(), "gauge", {400, 200}, {200, 200}, Color(1, 0.5f, 0, 1));
    gauge.picture = UiPictures::Disc(32);
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.fillOrigin = FillOrigin::Top;
    gauge.fillAmount = 0.25f;
    engine().StepFrames(1);

    const UiDrawList& list = ui->DrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, gauge.picture);
    float area = 0;
    // Sums the triangles through the index list, since vertices may be shared. The absolute value
    // makes the winding irrelevant and lets overlapping triangles add up instead of cancelling, so
    // double drawing would show as too much area.
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                   c = list.vertices[list.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 100.0f * 100.0f / 4.0f, 0.5f);
    // At half scale the gauge covers 100 by 100 pixels from (200, 100), with its centre at (250,
    // 150). A clockwise quarter from the top is the square right of and above that centre. The
    // round shape comes from the picture alone, so the area is a quarter of the square, not of a
    // disc.
    test::ExpectRect(test::VertexBounds(list), {250, 100, 50, 50});
    for (const UiVertex& v : list.vertices) EXPECT_EQ(v.color, Color(1, 0.5f, 0, 1));
}

// A panel's middle is one colour: it goes to the renderer as plain colour
// (no picture to read), tinted as the picture would have tinted it, and the
// panel covers the same pixels as before.
TEST_F(UiImageTest, APanelsPlainMiddleIsDrawnWithoutItsPicture) {
    Screen::Set(960, 540);
    Canvas& canvas = MakeCanvas();
    UiImage& panel = Panel(canvas.transform(), "panel", {100, 100}, {300, 120}, Color(0.2f, 0.4f, 0.6f, 0.8f));
    panel.SetRounded(16.0f);
    engine().StepFrames(1);
    const UiDrawList& list = ui->DrawList();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].image, panel.picture);
    // The eight outer cells still read the picture for their curves and edges; the ninth, the
    // middle, follows as a command of its own.
    EXPECT_EQ(list.commands[0].indexCount, 8u * 6u);
    EXPECT_EQ(list.commands[1].image, nullptr);
    EXPECT_EQ(list.commands[1].indexCount, 6u);
    const UiVertex& middle = list.vertices[list.indices[list.commands[1].firstIndex]];
    EXPECT_EQ(middle.color, Color(0.2f, 0.4f, 0.6f, 0.8f));  // the rounded picture's middle is white
    test::ExpectRect(test::VertexBounds(list), {50, 50, 150, 60});  // the canvas is at half scale here

    // A picture whose middle is not one colour keeps it.
    auto striped = std::make_shared<Image>(*UiPictures::RoundedRectangle(16));
    // Clears the red byte of pixel (16, 16), which lies in the two by two middle of a picture with
    // 16 pixel corners. The change is made on a copy because RoundedRectangle returns the same
    // image for the same radius, and other users of it would see the edit.
    striped->rgba[(static_cast<std::size_t>(16) * striped->width + 16) * 4] = 0;
    panel.picture = striped;
    engine().StepFrames(1);
    ASSERT_EQ(ui->DrawList().commands.size(), 1u);
    EXPECT_EQ(ui->DrawList().commands[0].indexCount, 9u * 6u);
}

}  // namespace
}  // namespace lex
