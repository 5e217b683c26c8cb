/*
 * Checks how colour markup is split into runs of text, each with one colour, and how it is
 * stripped or written. A table pairs markup with the runs expected from it, and one test walks it
 * through both Parse and StripMarkup, so the two cannot disagree about what counts as a tag. The
 * remaining tests cover the base colour, the round trip through hex and a very long input.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lex {
namespace {

const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

// The tolerance is below one step of a hex channel (1/255, about 0.0039), so it forgives float
// rounding but not a wrong digit.
void ExpectSameColor(const Color& actual, const Color& expected, const std::string& where) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-3f) << where << " channel " << c;
}

struct MarkupCase {
    const char* name;
    std::string markup;
    std::vector<TextRun> runs;
};

// Must stay below the colours, which it copies while being initialised. A tag that cannot be read
// is kept as text, character for character, and takes no part in the nesting.
const std::vector<MarkupCase> MARKUP_CASES = {
    {"plain text", "hello there", {{"hello there", WHITE}}},
    {"empty text", "", {}},
    {"one colour with alpha", "a<color=#FF000080>b</color>c", {{"a", WHITE}, {"b", {1, 0, 0, 128 / 255.0f}}, {"c", WHITE}}},
    {"six digits are opaque", "<color=#00ff00>g</color>", {{"g", {0, 1, 0, 1}}}},
    {"nested tags restore the outer colour", "<color=red>r<color=blue>b</color>r</color>w",
     {{"r", RED}, {"b", BLUE}, {"r", RED}, {"w", WHITE}}},
    {"names and tags ignore case", "<COLOR=Red>x</Color>", {{"x", RED}}},
    {"quoted value", "<color=\"#0000FF\">x</color>", {{"x", BLUE}}},
    {"neighbours of one colour merge", "<color=red>a</color><color=#FF0000>b</color>", {{"ab", RED}}},
    {"unclosed colour runs to the end", "a<color=red>bc", {{"a", WHITE}, {"bc", RED}}},
    {"bad hex stays literal", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", WHITE}}},
    {"five hex digits stay literal", "<color=#12345>x", {{"<color=#12345>x", WHITE}}},
    {"empty value stays literal", "<color=>x", {{"<color=>x", WHITE}}},
    {"unknown colour name stays literal", "<color=sparkly>x", {{"<color=sparkly>x", WHITE}}},
    {"tag without its bracket stays literal", "a <color=red b", {{"a <color=red b", WHITE}}},
    {"closing tag with nothing open stays literal", "x</color>y", {{"x</color>y", WHITE}}},
    {"unknown tag kept as text", "<b>bold</b> <size=20>big</size>", {{"<b>bold</b> <size=20>big</size>", WHITE}}},
    {"comparison signs are text", "3 < 4 > 2 <>", {{"3 < 4 > 2 <>", WHITE}}},
    {"literal '<' before a real tag", "<<color=red>x</color>", {{"<", WHITE}, {"x", RED}}},
    {"extra closing tag after a pair", "<color=red>x</color></color>", {{"x", RED}, {"</color>", WHITE}}},
    {"utf-8 passes through", "caf\xC3\xA9 <color=blue>\xE2\x80\x94</color>", {{"caf\xC3\xA9 ", WHITE}, {"\xE2\x80\x94", BLUE}}},
};

TEST(RichText, ParsesMarkupIntoColouredRuns) {
    for (const MarkupCase& c : MARKUP_CASES) {
        const std::vector<TextRun> runs = RichText::Parse(c.markup);
        // Stops here on a mismatch, because the loop indexes the expected runs by the parsed
        // count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        std::string plain;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.name << " run " << i;
            ExpectSameColor(runs[i].color, c.runs[i].color, std::string(c.name) + " run " + std::to_string(i));
            plain += c.runs[i].text;
        }
        EXPECT_EQ(RichText::StripMarkup(c.markup), plain) << c.name;
    }
}

TEST(RichText, TextOutsideTagsTakesTheBaseColour) {
    const Color gold{1, 0.8f, 0.2f, 1};
    // The closing tag must return to the base colour passed in, not to the default white.
    const auto runs = RichText::Parse("score <color=red>12</color> pts", gold);
    ASSERT_EQ(runs.size(), 3u);
    ExpectSameColor(runs[0].color, gold, "before");
    ExpectSameColor(runs[1].color, RED, "inside");
    ExpectSameColor(runs[2].color, gold, "after");
}

TEST(RichText, ColouredTextReadsBackAsItsColour) {
    const Color colour{0.2f, 0.4f, 0.6f, 0.8f};
    // Each channel times 255 in hex: 0.2 gives 51, which is 33, and 0.8 gives 204, which is CC.
    EXPECT_EQ(RichText::ToHex(colour), "#336699CC");
    const auto runs = RichText::Parse(RichText::Colored("gem", colour));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "gem");
    ExpectSameColor(runs[0].color, colour, "round trip");
}

TEST(RichText, ManyOpenBracketsStayText) {
    // Every bracket could open a tag. Searching the whole rest of the text from each would take
    // about 5 billion steps.
    const std::string brackets(100000, '<');
    EXPECT_EQ(RichText::StripMarkup(brackets), brackets);
}

}  // namespace
}  // namespace lex
