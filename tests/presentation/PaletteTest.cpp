/*
 * Checks the list of named colours as a whole, then pins six of its entries to literal values.
 * Both tests read the list through the same static call and change nothing in it, so neither
 * depends on the other having run.
 */
#include "presentation/ColorConsistency.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lex {
namespace {

TEST(PaletteTest, SixteenNamedOpaqueColours) {
    const auto& all = ColorConsistency::All();
    ASSERT_EQ(all.size(), 16u);
    std::set<std::string> names;
    for (const auto& [name, color] : all) {
        SCOPED_TRACE(std::string(name));
        names.insert(std::string(name));
        EXPECT_EQ(color.a, 1.0f);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(color[c], 0.0f);
            EXPECT_LE(color[c], 1.0f);
        }
    }
    // A name used twice would fall together in the set, which the list's own size can't show.
    EXPECT_EQ(names.size(), 16u);
}

TEST(PaletteTest, ColoursOtherPartsLeanOn) {
    const struct {
        Color actual, expected;
    } cases[] = {
        {ColorConsistency::LootGold, {1.0f, 0.45f, 0.15f, 1.0f}},
        {ColorConsistency::Sacrifice, {0.75f, 0.05f, 0.0f, 1.0f}},
        {ColorConsistency::Blessing, {0.1f, 0.35f, 0.75f, 1.0f}},
        {ColorConsistency::Curse, {0.55f, 0.05f, 0.75f, 1.0f}},
        {ColorConsistency::FogEnd, {0.85f, 0.75f, 1.0f, 1.0f}},
        {ColorConsistency::VictoryRed, {1.0f, 0.2f, 0.2f, 1.0f}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    // The first and last names pin the list's order at both ends.
    EXPECT_EQ(ColorConsistency::All().front().name, "LootWhite");
    EXPECT_EQ(ColorConsistency::All().back().name, "VictoryRed");
}

}  // namespace
}  // namespace lex
