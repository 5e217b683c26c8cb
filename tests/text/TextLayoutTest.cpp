/*
 * Checks how text is broken into lines, sized, aligned and turned into quads. The tests lay out a
 * string with a style and a rectangle, then read the lines, glyphs, size and scale of the result,
 * or hand it to Draw, DrawLocal or AppendQuads and measure the vertices. Expected values are
 * mostly relations taken from the font or from a second measurement, so few of them depend on
 * exact glyph widths. LineText and Words compare a layout as text, while InkOf compares it as
 * drawn geometry.
 */
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "tests/text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lex {
namespace {

// Single spaces, no markup and no newlines: joining the results of Words() with one space rebuilds
// it exactly, which the wrapping test relies on.
const std::string SENTENCE =
    "The torches gutter as you spell your way deeper into the dungeon, one stubborn word at a time.";

// Starts inside out, so the first vertex replaces all four sides. With no vertices it stays
// inverted, with left greater than right.
struct Bounds {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
};

// Spans the corners of the drawn quads, not the advance widths that line.width is made of, so the
// two can differ slightly at the edges.
Bounds InkOf(const UiDrawList& list) {
    Bounds b;
    for (const UiVertex& v : list.vertices) {
        b.left = std::min(b.left, v.position.x), b.right = std::max(b.right, v.position.x);
        b.top = std::min(b.top, v.position.y), b.bottom = std::max(b.bottom, v.position.y);
    }
    return b;
}

// A line is a range of indices into text.glyphs. Spaces have no glyph, so the result is the line's
// words run together: "one stubborn" comes back as "onestubborn".
std::string LineText(const LaidOutText& text, const TextLine& line) {
    std::u32string letters;
    for (int i = line.first; i < line.first + line.count; ++i) letters += text.glyphs[static_cast<std::size_t>(i)].codepoint;
    return Utf8::Encode(letters);
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Must stay above layout, which is constructed from it: members are built in order of
    // declaration and destroyed in reverse.
    FontCache fonts;
    TextLayout layout{fonts, test::GARAMOND};

    // The font's ascent is multiplied by text.scale to bring it to the laid-out size. Subtracting
    // it from a baseline gives the top of that line.
    float Ascent(const LaidOutText& text) const { return text.atlas->GetFont().Ascent() * text.scale; }
    // Works on a copy with wrapping off, so the width is that of the unbroken string even when the
    // caller's style wraps.
    float OneLineWidth(const std::string& text, const TextStyle& style) const {
        TextStyle unwrapped = style;
        unwrapped.wordWrap = false;
        return layout.Measure(text, unwrapped).x;
    }
};

// Lines stay inside the width, words are whole and in order, and no line
// could have taken the next word.
TEST_F(TextLayoutTest, WrapPutsALongSentenceOnLinesWithinTheWidth) {
    TextStyle style;
    style.fontSize = 24;
    // The height is far more than needed, so only the width can limit the layout.
    const UiRect rect{20, 10, 200, 1000};
    const LaidOutText text = layout.Layout(SENTENCE, rect, style);
    ASSERT_GT(text.lines.size(), 2u);
    EXPECT_TRUE(text.fits);

    const std::vector<std::string> words = Words(SENTENCE);
    // The first word not yet found on a line. It runs on across lines, which is what proves that
    // no word is lost, repeated or moved.
    std::size_t next = 0;
    for (std::size_t n = 0; n < text.lines.size(); ++n) {
        const TextLine& line = text.lines[n];
        EXPECT_LE(line.width, rect.width + 0.01f) << "line " << n;
        std::string lineWords, joined;
        // Takes whole words until they have at least as many letters as the line. A word split
        // across lines would make lineWords longer than the line's text, and the comparison below
        // would fail.
        while (next < words.size() && lineWords.size() < LineText(text, line).size()) {
            lineWords += words[next];
            joined += (joined.empty() ? "" : " ") + words[next];
            ++next;
        }
        ASSERT_EQ(lineWords, LineText(text, line)) << "line " << n << " is not made of whole words";
        // The width includes the spaces between words but none after the last one, since joined
        // has no trailing space.
        EXPECT_NEAR(line.width, OneLineWidth(joined, style), 0.01f);
        if (next < words.size()) {
            EXPECT_GT(OneLineWidth(joined + " " + words[next], style), rect.width) << "line " << n << " broke early";
        }
    }
    EXPECT_EQ(next, words.size());

    UiDrawList list;
    TextLayout::Draw(text, list);
    const Bounds ink = InkOf(list);
    // Two pixels of slack, because a glyph's quad may reach a little beyond its advance box.
    EXPECT_GE(ink.left, rect.x - 2);
    EXPECT_LE(ink.right, rect.x + rect.width + 2);
}

TEST_F(TextLayoutTest, WithoutWrapTheSentenceStaysOnOneLineAndOverflows) {
    TextStyle style;
    style.wordWrap = false;
    const LaidOutText text = layout.Layout(SENTENCE, UiRect{0, 0, 200, 100}, style);
    EXPECT_EQ(text.lines.size(), 1u);
    EXPECT_FALSE(text.fits);
}

TEST_F(TextLayoutTest, NewlinesStartLinesSpacedByTheLineHeight) {
    TextStyle style;
    style.lineSpacing = 1.5f;
    const LaidOutText text = layout.Layout("one\ntwo\n\nfour", UiRect{0, 0, 500, 500}, style);
    ASSERT_EQ(text.lines.size(), 4u);
    // The two newlines in a row leave a line with no glyphs, which still takes up its full height.
    EXPECT_EQ(text.lines[2].count, 0);
    const float lineHeight = text.atlas->GetFont().LineHeight() * text.scale * 1.5f;
    // From the first baseline to the fourth there are three steps, the empty line included.
    EXPECT_NEAR(text.lines[3].baseline - text.lines[0].baseline, 3 * lineHeight, 1.5f);
}

struct AlignCase {
    TextAlign align;
    TextVerticalAlign verticalAlign;
    const char* name;
};

// Five combinations that use each horizontal and each vertical setting at least once, with a
// single line in a rectangle much larger than it.
TEST_F(TextLayoutTest, AlignsTheBlockInTheRectangle) {
    const UiRect rect{100, 50, 300, 120};
    const std::vector<AlignCase> cases = {
        {TextAlign::Left, TextVerticalAlign::Top, "left top"},
        {TextAlign::Center, TextVerticalAlign::Middle, "centre middle"},
        {TextAlign::Right, TextVerticalAlign::Bottom, "right bottom"},
        {TextAlign::Center, TextVerticalAlign::Top, "centre top"},
        {TextAlign::Right, TextVerticalAlign::Middle, "right middle"},
    };
    for (const AlignCase& c : cases) {
        TextStyle style;
        style.fontSize = 24;
        style.align = c.align;
        style.verticalAlign = c.verticalAlign;
        const LaidOutText text = layout.Layout("Stone walls", rect, style);
        ASSERT_EQ(text.lines.size(), 1u) << c.name;
        const TextLine& line = text.lines[0];
        const float leftGap = line.x - rect.x, rightGap = rect.x + rect.width - (line.x + line.width);
        // The block's top is the first baseline less the ascent, and its bottom lies text.size.y
        // below that.
        const float topGap = line.baseline - Ascent(text) - rect.y;
        const float bottomGap = rect.y + rect.height - (line.baseline - Ascent(text) + text.size.y);
        switch (c.align) {
            case TextAlign::Left: EXPECT_NEAR(leftGap, 0, 0.5f) << c.name; break;
            // Moving the line by d changes one gap by +d and the other by -d, so a difference of 1
            // allows half a pixel off centre, as strict as the other cases.
            case TextAlign::Center: EXPECT_NEAR(leftGap, rightGap, 1.0f) << c.name; break;
            case TextAlign::Right: EXPECT_NEAR(rightGap, 0, 0.5f) << c.name; break;
        }
        switch (c.verticalAlign) {
            case TextVerticalAlign::Top: EXPECT_NEAR(topGap, 0, 0.5f) << c.name; break;
            case TextVerticalAlign::Middle: EXPECT_NEAR(topGap, bottomGap, 1.0f) << c.name; break;
            case TextVerticalAlign::Bottom: EXPECT_NEAR(bottomGap, 0, 0.5f) << c.name; break;
        }
    }
}

TEST_F(TextLayoutTest, CentredTextIsCentredOnScreen) {
    TextStyle style;
    style.fontSize = 30;
    style.align = TextAlign::Center;
    const UiRect rect{0, 0, 600, 100};
    UiDrawList list;
    TextLayout::Draw(layout.Layout("Next round", rect, style), list);
    // The middle of a 600-wide rectangle. The slack is wider here because the line is centred by
    // its advance width while the quads are what is measured.
    EXPECT_NEAR(InkOf(list).CentreX(), 300, 3);
}

// With alignInk the drawn box is centred, not the advance width and line height. The letters
// differ in shape on purpose: "g", "Q" and "j" reach below the baseline, "A" does not.
TEST_F(TextLayoutTest, InkAlignmentPutsASingleLetterInTheMiddleOfItsPlate) {
    TextStyle style;
    style.fontSize = 80;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    style.alignInk = true;
    const UiRect plate{0, 0, 100, 100};
    for (const char* letter : {"A", "g", "Q", "j"}) {
        const LaidOutText text = layout.Layout(letter, plate, style);
        UiDrawList list;
        TextLayout::Draw(text, list);
        const Bounds ink = InkOf(list);
        EXPECT_NEAR(ink.CentreX(), 50, 0.5f) << letter;
        EXPECT_NEAR(ink.CentreY(), 50, 0.5f) << letter;

        // The same letter in the plate's own space: centred on the origin, y up, 1 unit per plate.
        std::vector<TextQuad> quads;
        // The factor 0.01 turns the 100-pixel plate into 1 unit, so the tolerance of 0.005 below
        // is again half a pixel.
        TextLayout::AppendQuads(text, quads, 0.01f);
        ASSERT_EQ(quads.size(), 1u) << letter;
        const TextQuad& q = quads[0];
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre of the quad.
        EXPECT_NEAR((q.corners[0].x + q.corners[2].x) * 0.5f, 0, 0.005f) << letter;
        EXPECT_NEAR((q.corners[0].y + q.corners[2].y) * 0.5f, 0, 0.005f) << letter;
        EXPECT_GT(q.corners[0].y, q.corners[3].y) << "top corner above the bottom one";
        EXPECT_EQ(q.image, text.atlas->Page(text.atlas->Get(letter[0]).page));
        UiDrawList local;
        TextLayout::DrawLocal(text, local, 0.01f);
        ASSERT_EQ(local.vertices.size(), 4u);
        EXPECT_EQ(local.vertices[2].position, q.corners[2]);
    }
}

TEST_F(TextLayoutTest, AutoSizeShrinksALongWordUntilItFits) {
    TextStyle style;
    style.fontSize = 48;
    style.minFontSize = 6;
    style.autoSize = true;
    style.align = TextAlign::Center;
    const UiRect box{0, 0, 80, 40};
    const LaidOutText text = layout.Layout("Extraordinarily", box, style);
    EXPECT_LT(text.fontSize, 48);
    EXPECT_TRUE(text.fits);
    ASSERT_EQ(text.lines.size(), 1u) << "the word must shrink, not break";
    EXPECT_LE(text.size.x, box.width + 0.01f);

    // The same box one size larger, with auto-size off, has to overflow; otherwise the search
    // stopped too early.
    TextStyle oneLarger = style;
    oneLarger.autoSize = false;
    oneLarger.fontSize = text.fontSize + 1;
    EXPECT_FALSE(layout.Layout("Extraordinarily", box, oneLarger).fits) << "auto-size did not pick the largest size";
}

TEST_F(TextLayoutTest, AutoSizeShrinksManyLinesToTheHeight) {
    TextStyle style;
    style.fontSize = 40;
    style.autoSize = true;
    const UiRect box{0, 0, 300, 90};
    const LaidOutText text = layout.Layout(SENTENCE, box, style);
    EXPECT_TRUE(text.fits);
    EXPECT_LE(text.size.y, box.height + 0.01f);
    // Shrinking must end once the wrapped lines fit the height, not carry on until the sentence
    // fits on one line.
    EXPECT_GT(text.lines.size(), 1u);
}

TEST_F(TextLayoutTest, AutoSizeStopsAtTheMinimumWhenNothingFits) {
    TextStyle style;
    style.fontSize = 40;
    style.minFontSize = 10;
    style.autoSize = true;
    // At the minimum size of 10 the word is still too big for 20 x 10, so fits stays false and the
    // caller gets the overflowing text.
    const LaidOutText text = layout.Layout("Incomprehensibilities", UiRect{0, 0, 20, 10}, style);
    EXPECT_EQ(text.fontSize, 10);
    EXPECT_FALSE(text.fits);
    EXPECT_EQ(text.glyphs.size(), 21u) << "every letter is still shown";
}

TEST_F(TextLayoutTest, CharacterSpacingWidensEachGap) {
    TextStyle plain, spaced;
    plain.fontSize = spaced.fontSize = 20;
    spaced.characterSpacing = 0.1f;
    const float extra = layout.Measure("rune", spaced).x - layout.Measure("rune", plain).x;
    // Spacing is a fraction of the font size and goes between letters only: four letters have
    // three gaps, so 3 * 0.1 * 20 = 6 pixels.
    EXPECT_NEAR(extra, 3 * 0.1f * 20, 0.01f);
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
    TextStyle style;
    style.fontSize = 32;
    // Measured alone, each letter has no neighbour to kern with, so the sum is the width without
    // kerning.
    EXPECT_LT(layout.Measure("AV", style).x, layout.Measure("A", style).x + layout.Measure("V", style).x);
}

TEST_F(TextLayoutTest, ScaledSizesMeasureInProportion) {
    TextStyle atlasSize, scaled;
    atlasSize.fontSize = 32;
    scaled.fontSize = 30;  // drawn from the 32-pixel atlas
    // Widths scale by 30 / 32 with no rounding per glyph; over a sentence this long such rounding
    // could add up to more than the tolerance.
    EXPECT_NEAR(layout.Measure(SENTENCE, scaled).x, layout.Measure(SENTENCE, atlasSize).x * 30 / 32, 0.5f);
}

TEST_F(TextLayoutTest, GlyphsCarryRunColoursTimesTheTint) {
    TextStyle style;
    style.color = Color(0.5f, 0.5f, 1, 1);
    const LaidOutText text = layout.Layout("<color=#FF0000>R</color>G", UiRect{0, 0, 200, 50}, style);
    UiDrawList list;
    TextLayout::Draw(text, list, Color(1, 1, 1, 0.5f));
    // Four vertices per glyph: 0 to 3 belong to "R", 4 to 7 to "G".
    ASSERT_EQ(list.vertices.size(), 8u);
    // The tag's colour replaces the style's colour instead of multiplying it, or red would be 0.5
    // here. The tint then halves the alpha.
    EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(list.vertices[4].color, Color(0.5f, 0.5f, 1, 0.5f));
    // Both glyphs come from the same atlas page, so they share one command.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].alphaOnly);
    EXPECT_EQ(list.commands[0].image, text.atlas->Page(0));
}

TEST_F(TextLayoutTest, MarkupCanBeShownAsTyped) {
    TextStyle style;
    style.richText = false;
    EXPECT_EQ(layout.Layout("<color=red>x</color>", UiRect{0, 0, 500, 50}, style).glyphs.size(), 20u);
}

TEST_F(TextLayoutTest, BrokenTextStillLaysOut) {
    const LaidOutText text = layout.Layout("\xFF\xFE ab\x01\r" "c", UiRect{0, 0, 200, 50}, TextStyle{});
    // Each of the two invalid bytes becomes one replacement glyph; the space and the two control
    // characters give none, which leaves those two plus a, b and c.
    ASSERT_EQ(text.glyphs.size(), 5u);
    EXPECT_EQ(text.glyphs[0].codepoint, Utf8::REPLACEMENT);
    EXPECT_EQ(text.glyphs[4].codepoint, U'c');

    const LaidOutText empty = layout.Layout("", UiRect{0, 0, 200, 50}, TextStyle{});
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_TRUE(empty.fits);
    EXPECT_EQ(empty.size, Vec2(0, 0));
}

TEST_F(TextLayoutTest, MeasureGivesThePreferredSize) {
    TextStyle style;
    style.fontSize = 24;
    const Vec2 oneLine = layout.Measure(SENTENCE, style);
    // Wide enough that wrapping cannot take place, so it must agree with Measure called without a
    // width.
    const LaidOutText laidOut = layout.Layout(SENTENCE, UiRect{0, 0, 5000, 100}, style);
    EXPECT_NEAR(oneLine.x, laidOut.size.x, 0.01f);
    const Vec2 wrapped = layout.Measure(SENTENCE, style, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GT(wrapped.y, oneLine.y * 2);
}

}  // namespace
}  // namespace lex
