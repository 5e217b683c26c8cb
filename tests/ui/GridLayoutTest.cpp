/*
 * Checks where a grid puts its children and how large it reports itself to be. A table of settings
 * is run through one test that builds a grid per row, lets a frame lay it out and compares each
 * child's screen rectangle with the expected cell. The other tests change the children between
 * frames, and cover layout on demand when nothing is drawn. Expected positions are compared
 * directly with window positions, so the canvas scale has to be 1.
 */
#include "engine/core/Scene.h"
#include "engine/ui/GridLayout.h"
#include "tests/ui/UiFixture.h"

#include <vector>

namespace lex {
namespace {

// Columns are 100 + 10 = 110 apart and rows 50 + 5 = 55, so from the padding of 5 the columns
// start at 5, 115 and 225. A fourth would end at 435, beyond the container.
struct GridCase {
    const char* name;
    GridConstraint constraint;
    // 0 in the Flexible rows, where the number of columns follows from the width.
    int count;  // constraintCount
    // The corner where filling starts. It reorders the cells within the block that is used,
    // without moving the block: from LowerLeft five children start at y 60 and go on at 5.
    GridCorner corner;
    GridAxis axis;
    // Moves the block as a whole inside the padding. Three columns are 320 wide, so centred they
    // start at 5 + (390 - 320) / 2 = 40, and one row at 5 + (290 - 50) / 2 = 125.
    ChildAlignment alignment;
    int children;
    // Listed in sibling order, one entry for each child.
    std::vector<Vec2> expected;  // top-left of each child in the 400 x 300 container
};

// Cells 100 x 50, spacing 10 x 5, padding 5 all round: three columns fit across.
const std::vector<GridCase> CASES = {
    {"flexible rows from the top-left", GridConstraint::Flexible, 0, GridCorner::UpperLeft, GridAxis::Horizontal,
     ChildAlignment::UpperLeft, 5, {{5, 5}, {115, 5}, {225, 5}, {5, 60}, {115, 60}}},
    {"two columns from the top-right", GridConstraint::FixedColumnCount, 2, GridCorner::UpperRight,
     GridAxis::Horizontal, ChildAlignment::UpperLeft, 3, {{115, 5}, {5, 5}, {115, 60}}},
    {"from the bottom-left, rows upward", GridConstraint::Flexible, 0, GridCorner::LowerLeft, GridAxis::Horizontal,
     ChildAlignment::UpperLeft, 5, {{5, 60}, {115, 60}, {225, 60}, {5, 5}, {115, 5}}},
    {"two rows filled down first", GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, GridAxis::Vertical,
     ChildAlignment::UpperLeft, 3, {{5, 5}, {5, 60}, {115, 5}}},
    {"one centred row", GridConstraint::FixedColumnCount, 3, GridCorner::UpperLeft, GridAxis::Horizontal,
     ChildAlignment::MiddleCenter, 3, {{40, 125}, {150, 125}, {260, 125}}},
    {"aligned to the bottom-right", GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft,
     GridAxis::Horizontal, ChildAlignment::LowerRight, 3, {{185, 190}, {295, 190}, {185, 245}}},
};

class GridLayoutTest : public test::UiTest {
protected:
    // Makes a new canvas on each call, with the grid's container as its child.
    GridLayout& MakeGrid(const GridCase& c) {
        RectTransform& container = Element(MakeCanvas().transform(), "grid", {0, 0}, {400, 300});
        GridLayout& grid = container.gameObject().AddComponent<GridLayout>();
        grid.cellSize = {100, 50};
        grid.spacing = {10, 5};
        grid.padding = Vec4(5);
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.childAlignment = c.alignment;
        return grid;
    }

    // Sets neither position nor size, since the grid has to supply both.
    RectTransform& Child(GridLayout& grid, int n, Vec2 pivot = Vec2(0.5f)) {
        RectTransform& rect =
            scene().CreateObject("cell" + std::to_string(n), &grid.transform()).AddComponent<RectTransform>();
        rect.pivot = pivot;
        return rect;
    }
};

TEST_F(GridLayoutTest, PlacesChildrenInCellsByCornerAxisConstraintAndAlignment) {
    for (const GridCase& c : CASES) {
        SCOPED_TRACE(c.name);
        GridLayout& grid = MakeGrid(c);
        std::vector<RectTransform*> children;
        // Pivots run from 0 to 0.8 across the children. The expected corners ignore them, so the
        // grid must allow for the pivot when it places a child.
        for (int i = 0; i < c.children; ++i) children.push_back(&Child(grid, i, Vec2(0.2f * i, 0.5f)));
        engine().StepFrames(1);
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE(i);
            const UiRect r = children[i]->ScreenRect();
            test::ExpectRect(r, {c.expected[i].x, c.expected[i].y, 100, 50});
        }
        // The container's parent is the canvas made for this case; destroying it removes the grid
        // and its cells as well.
        scene().Destroy(grid.gameObject().transform().Parent()->gameObject());
        engine().StepFrames(1);
    }
}

TEST_F(GridLayoutTest, SkipsInactiveAndIgnoredChildrenAndFollowsSiblingOrder) {
    GridLayout& grid = MakeGrid(CASES[0]);
    RectTransform& a = Child(grid, 0);
    RectTransform& hidden = Child(grid, 1);
    RectTransform& b = Child(grid, 2);
    RectTransform& flying = Child(grid, 3);
    RectTransform& c = Child(grid, 4);
    hidden.gameObject().SetActive(false);
    // Takes no cell and is not moved, so c gets the third column although it is the fifth child.
    flying.ignoreLayout = true;
    flying.anchoredPosition = {333, 222};
    engine().StepFrames(1);
    EXPECT_EQ(a.ScreenRect().x, 5);
    EXPECT_EQ(b.ScreenRect().x, 115);
    EXPECT_EQ(c.ScreenRect().x, 225);
    EXPECT_EQ(flying.anchoredPosition, Vec2(333, 222));

    // The guess row reorders its tiles by moving them among their siblings.
    c.transform().SetAsFirstSibling();
    engine().StepFrames(1);
    EXPECT_EQ(c.ScreenRect().x, 5);
    EXPECT_EQ(a.ScreenRect().x, 115);
    EXPECT_EQ(b.ScreenRect().x, 225);

    // A tile moved into another grid takes that grid's next cell.
    RectTransform& other = Element(grid.transform().Parent()->gameObject().transform(), "other", {0, 400}, {400, 60});
    GridLayout& otherGrid = other.gameObject().AddComponent<GridLayout>();
    otherGrid.cellSize = {50, 50};
    // The size of 1 x 1 is overwritten by the grid's cell size.
    RectTransform& there = Element(other.transform(), "there", {0, 0}, {1, 1});
    a.SetParent(&other, true);
    engine().StepFrames(1);
    test::ExpectRect(there.ScreenRect(), {0, 400, 50, 50});
    test::ExpectRect(a.ScreenRect(), {50, 400, 50, 50});
    // The grid that lost the tile closes the gap: b moves from the third column to the second.
    EXPECT_EQ(b.ScreenRect().x, 115);

    EXPECT_EQ(otherGrid.PreferredSize(), Vec2(100, 50));
    otherGrid.constraint = GridConstraint::FixedColumnCount;
    otherGrid.constraintCount = 1;
    otherGrid.spacing = {4, 4};
    // Worked out from the current settings without a frame in between: one column of two cells is
    // 50 wide and 50 + 4 + 50 = 104 high.
    EXPECT_EQ(otherGrid.PreferredSize(), Vec2(50, 104));
}

// Where nothing draws the interface, frames without pointer activity skip the
// layout; asking where an element is brings it up to date first.
TEST_F(GridLayoutTest, AnUndrawnInterfaceLaysOutWhenAPositionIsAsked) {
    ui->drawEachFrame = false;
    GridLayout& grid = MakeGrid(CASES[0]);
    RectTransform& a = Child(grid, 0);
    RectTransform& b = Child(grid, 1);
    engine().StepFrames(1);
    b.transform().SetAsFirstSibling();
    engine().StepFrames(1);  // no pointer activity: nothing laid out yet
    EXPECT_EQ(b.ScreenRect().x, 5);
    EXPECT_EQ(a.ScreenRect().x, 115);
    // Asking for a position brings the layout up to date but builds nothing to draw.
    EXPECT_TRUE(ui->DrawList().vertices.empty());
}

}  // namespace
}  // namespace lex
