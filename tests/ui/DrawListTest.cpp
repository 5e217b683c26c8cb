/*
 * Checks the order, clipping and opacity of what the interface draws. Each test builds canvases
 * and panels, runs a frame so that the draw list is rebuilt, then finds panels in it by the red
 * value of their vertices. Lower vertex indices are drawn first, so order is tested by comparing
 * indices, and -1 means the panel was not drawn. After any change to the scene another frame must
 * run before the list is read again.
 */
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/ui/UiFixture.h"

namespace lex {
namespace {

// Panels are told apart in the draw list by their red channel.
const float A = 0.1f, B = 0.2f, C = 0.3f, D = 0.4f;

class DrawListTest : public test::UiTest {};

TEST_F(DrawListTest, ParentsDrawBeforeChildrenAndSiblingsInTransformOrder) {
    Canvas& canvas = MakeCanvas();
    UiImage& a = Panel(canvas.transform(), "a", {0, 0}, {100, 100}, Color(A, 0, 0, 1));
    UiImage& child = Panel(a.transform(), "child", {10, 10}, {20, 20}, Color(C, 0, 0, 1));
    UiImage& b = Panel(canvas.transform(), "b", {50, 50}, {100, 100}, Color(B, 0, 0, 1));
    Transform& otherRow = Element(canvas.transform(), "row", {0, 500}, {400, 100}).transform();
    engine().StepFrames(1);
    // The walk goes depth first: a, then its child, and only then its sibling b.
    EXPECT_LT(DrawIndexOf(A), DrawIndexOf(C));
    EXPECT_LT(DrawIndexOf(C), DrawIndexOf(B));

    a.transform().SetAsLastSibling();  // a and its child now draw over b
    engine().StepFrames(1);
    EXPECT_LT(DrawIndexOf(B), DrawIndexOf(A));
    EXPECT_LT(DrawIndexOf(A), DrawIndexOf(C));

    // The order before this is b, row, a. Moving b to index 2 leaves a's child drawn before it.
    b.transform().SetSiblingIndex(2);  // row, a, b
    engine().StepFrames(1);
    EXPECT_LT(DrawIndexOf(C), DrawIndexOf(B));

    // Moved into another container: drawn with that container's children, after them.
    Panel(otherRow, "d", {0, 0}, {10, 10}, Color(D, 0, 0, 1));
    // The child is appended after d. The row is now the first sibling, so both of its panels come
    // before a.
    child.GetComponent<RectTransform>()->SetParent(&otherRow, true);
    engine().StepFrames(1);
    EXPECT_LT(DrawIndexOf(D), DrawIndexOf(C));
    EXPECT_LT(DrawIndexOf(C), DrawIndexOf(A));

    // Inactive branches are not drawn.
    otherRow.gameObject().SetActive(false);
    engine().StepFrames(1);
    EXPECT_EQ(DrawIndexOf(C), -1);
    EXPECT_EQ(DrawIndexOf(D), -1);
    EXPECT_NE(DrawIndexOf(A), -1);
}

// The canvas with the higher order is made first, so creation order alone would give the opposite
// result.
TEST_F(DrawListTest, CanvasesDrawBySortOrder) {
    Canvas& high = MakeCanvas(2, "high");
    Panel(high.transform(), "a", {0, 0}, {10, 10}, Color(A, 0, 0, 1));
    Canvas& low = MakeCanvas(1, "low");
    Panel(low.transform(), "b", {0, 0}, {10, 10}, Color(B, 0, 0, 1));
    engine().StepFrames(1);
    EXPECT_LT(DrawIndexOf(B), DrawIndexOf(A));
    // Read anew in the next frame, where 3 puts this canvas above the one with 2.
    low.sortOrder = 3;
    engine().StepFrames(1);
    EXPECT_LT(DrawIndexOf(A), DrawIndexOf(B));
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndNestedMasksIntersect) {
    Screen::Set(960, 540);  // canvas scale 0.5
    Canvas& canvas = MakeCanvas();
    UiImage& outer = Panel(canvas.transform(), "outer", {200, 200}, {400, 400}, Color(A, 0, 0, 1));
    outer.gameObject().AddComponent<RectMask>();
    // At window (250, 250) to (450, 450) it is partly inside the outer mask, so it is kept and
    // clipped rather than dropped.
    Panel(outer.transform(), "spills", {300, 300}, {400, 400}, Color(B, 0, 0, 1));
    UiImage& inner = Panel(outer.transform(), "inner", {200, -100}, {400, 300}, Color(C, 0, 0, 1));
    inner.gameObject().AddComponent<RectMask>();
    UiImage& deep = Panel(inner.transform(), "deep", {0, 0}, {800, 800}, Color(D, 0, 0, 1));
    Panel(outer.transform(), "gone", {-500, 0}, {100, 100}, Color(0.5f, 0, 0, 1));  // wholly outside
    UiImage& free = Panel(canvas.transform(), "free", {0, 0}, {2000, 2000}, Color(0.6f, 0, 0, 1));
    free.transform().SetAsFirstSibling();  // underneath
    engine().StepFrames(1);

    const UiDrawList& list = ui->DrawList();
    // Finds the command that holds a panel's vertex, taking the command's first and last index as
    // the ends of its range. If the panel was not drawn, -1 becomes the largest unsigned value,
    // which lies in no range, so the test fails here and the first command is returned just to
    // have a valid reference.
    const auto commandOf = [&](float red) -> const UiDrawCommand& {
        const auto index = static_cast<std::uint32_t>(DrawIndexOf(red));
        for (const UiDrawCommand& c : list.commands) {
            if (list.indices[c.firstIndex] <= index && index <= list.indices[c.firstIndex + c.indexCount - 1]) return c;
        }
        ADD_FAILURE() << "no command for " << red;
        return list.commands.front();
    };
    // The mask's own picture is not clipped by it.
    EXPECT_FALSE(commandOf(A).clipped);
    ASSERT_TRUE(commandOf(B).clipped);
    // The outer panel's 200, 200, 400, 400 in canvas units, halved by the scale.
    test::ExpectRect(commandOf(B).clip, {100, 100, 200, 200});
    // Inner mask: window (200, 50)-(400, 200), within the outer (100, 100)-(300, 300).
    ASSERT_TRUE(commandOf(C).clipped);
    test::ExpectRect(commandOf(C).clip, {100, 100, 200, 200});
    ASSERT_TRUE(commandOf(D).clipped);
    // A child of the inner mask is cut by both: (200, 50)-(400, 200) and (100, 100)-(300, 300)
    // share (200, 100)-(300, 200).
    test::ExpectRect(commandOf(D).clip, {200, 100, 100, 100});
    EXPECT_EQ(DrawIndexOf(0.5f), -1);
    EXPECT_FALSE(commandOf(0.6f).clipped);

    // Clipped-away parts take no hits: deep reaches (500, 450) but the masks stop at (300, 200).
    EXPECT_EQ(ui->Raycast({350, 250}), &free);
    EXPECT_EQ(ui->Raycast({250, 150}), &deep);
}

TEST_F(DrawListTest, GroupAlphaMultipliesEverythingBelow) {
    Canvas& canvas = MakeCanvas();
    UiImage& outer = Panel(canvas.transform(), "outer", {0, 0}, {100, 100}, Color(A, 0, 0, 0.8f));
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    UiImage& inner = Panel(outer.transform(), "inner", {0, 0}, {50, 50}, Color(B, 0, 0, 1));
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    engine().StepFrames(1);
    const UiDrawList& list = ui->DrawList();
    // A group's alpha multiplies its own panel too: 0.8 * 0.5 = 0.4. The inner panel is under both
    // groups: 1 * 0.5 * 0.5 = 0.25. Red is left alone, so the lookup still works.
    EXPECT_NEAR(list.vertices[DrawIndexOf(A)].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(list.vertices[DrawIndexOf(B)].color.a, 0.25f, 1e-5f);

    outer.GetComponent<CanvasGroup>()->alpha = 0;  // nothing left to see: nothing drawn
    engine().StepFrames(1);
    EXPECT_TRUE(ui->DrawList().vertices.empty());
}

}  // namespace
}  // namespace lex
