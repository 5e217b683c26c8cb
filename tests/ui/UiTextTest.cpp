/*
 * Checks text elements through whole frames: a label is put on a canvas, the engine is stepped,
 * and the tests read the draw list or the label's own layout. They cover how markup colours and
 * the text colour combine, which changes force a new layout, and how automatic sizing fits a box.
 * The fixture's 1920 by 1080 screen makes one canvas unit one window pixel, so positions compare
 * directly until a test changes the screen.
 */
#include "engine/core/Scene.h"
#include "engine/text/RichText.h"
#include "engine/ui/UiText.h"
#include "tests/ui/UiFixture.h"

#include <map>

namespace lex {
namespace {

class UiTextTest : public test::UiTest {
protected:
    // Each call makes a canvas of its own, so a test wanting one label calls it once. The size of
    // 48 is only a start; tests may replace it before the first frame.
    UiText& MakeText(const std::string& text, Vec2 topLeft = {100, 100}, Vec2 size = {800, 200}) {
        RectTransform& rect = Element(MakeCanvas().transform(), "text", topLeft, size);
        UiText& label = rect.gameObject().AddComponent<UiText>(text);
        label.fontSize = 48;
        return label;
    }

    // Glyph quads of the draw list by colour.
    std::map<std::array<float, 4>, int> QuadsByColor() const {
        std::map<std::array<float, 4>, int> counts;
        const UiDrawList& list = ui->DrawList();
        for (const UiDrawCommand& command : list.commands) {
            EXPECT_TRUE(command.alphaOnly);
            EXPECT_TRUE(command.image);
            // A glyph is one quad of six indices, so stepping by six and reading the first vertex
            // counts each glyph once. The colour is stored as an array because a map key needs an
            // ordering.
            for (std::uint32_t q = command.firstIndex; q < command.firstIndex + command.indexCount; q += 6) {
                const Color c = list.vertices[list.indices[q]].color;
                ++counts[{c.r, c.g, c.b, c.a}];
            }
        }
        return counts;
    }
};

TEST_F(UiTextTest, MarkupColoursItsGlyphsAndTheRestTakesTheTextColour) {
    UiText& label = MakeText("<color=#FF0000FF>red</color> plain <color=#0000FF80>sea</color>");
    label.color = Color(0, 1, 0, 1);
    engine().StepFrames(1);
    // Spaces make no quads, so " plain " counts five. The keys compare exactly, hence 128 / 255
    // for the tag's alpha of 80 hex; halving the text's alpha below turns it into 64 / 255 while
    // the tag's own red, green and blue stay.
    std::map<std::array<float, 4>, int> expected{{{1, 0, 0, 1}, 3}, {{0, 1, 0, 1}, 5}, {{0, 0, 1, 128 / 255.0f}, 3}};
    EXPECT_EQ(QuadsByColor(), expected);

    // The text's alpha fades every run, tagged or not.
    label.color = Color(0, 1, 0, 0.5f);
    engine().StepFrames(1);
    expected = {{{1, 0, 0, 0.5f}, 3}, {{0, 1, 0, 0.5f}, 5}, {{0, 0, 1, 64 / 255.0f}, 3}};
    EXPECT_EQ(QuadsByColor(), expected);

    // Glyphs sit inside the rectangle, in window pixels.
    const UiRect ink = test::VertexBounds(ui->DrawList());
    EXPECT_GE(ink.x, 100 - 2);
    EXPECT_GE(ink.y, 100 - 2);
    EXPECT_LE(ink.x + ink.width, 900);
}

TEST_F(UiTextTest, LaysOutAgainOnlyWhenTextRectOrStyleChange) {
    UiText& label = MakeText("The lantern flickers");
    RectTransform& rect = *label.GetComponent<RectTransform>();
    engine().StepFrames(3);
    EXPECT_EQ(label.LayoutCount(), 1);

    label.color = Color(1, 0, 0, 1);  // redraws, no layout
    rect.anchoredPosition += Vec2(30, 0);
    engine().StepFrames(2);
    EXPECT_EQ(label.LayoutCount(), 1);

    // The changes build on one another, so their order matters: the size of 40 and the half scale
    // screen are both still in force at the checks after the loop. Each must add exactly one
    // layout over two frames; the second frame would expose a label that lays out again with
    // nothing changed.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"text", [&] { label.text = "The lantern gutters"; }},
        {"size", [&] { label.fontSize = 40; }},
        {"alignment", [&] { label.align = TextAlign::Center; }},
        {"rectangle", [&] { rect.sizeDelta.x = 600; }},
        {"canvas scale", [&] { Screen::Set(960, 540); }},
    };
    int expected = 1;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change();
        engine().StepFrames(2);
        EXPECT_EQ(label.LayoutCount(), ++expected);
    }
    // Laid out at the window's pixel size: 40 canvas units at half scale.
    ASSERT_TRUE(label.Layout());
    EXPECT_NEAR(label.Layout()->fontSize, 20.0f, 1e-3f);
    EXPECT_NEAR(label.UsedFontSize(), 40.0f, 1e-3f);
}

TEST_F(UiTextTest, AutoSizeShrinksALongTextIntoItsBox) {
    // The box starts at the origin, so the ink's right and bottom edges compare with its width and
    // height, plus two pixels of slack for glyph edges.
    UiText& label = MakeText("A long line of text that cannot fit at the largest size in this box", {0, 0}, {300, 60});
    label.autoSize = true;
    // With autoSize on, this is the upper limit of the search, and the strict comparison below
    // proves that the text really shrank.
    label.fontSize = 60;
    label.minFontSize = 8;
    engine().StepFrames(1);
    EXPECT_LT(label.UsedFontSize(), 60.0f);
    EXPECT_GE(label.UsedFontSize(), 8.0f);
    EXPECT_TRUE(label.Layout()->fits);
    const UiRect ink = test::VertexBounds(ui->DrawList());
    EXPECT_LE(ink.x + ink.width, 302);
    EXPECT_LE(ink.y + ink.height, 62);
}

}  // namespace
}  // namespace lex
