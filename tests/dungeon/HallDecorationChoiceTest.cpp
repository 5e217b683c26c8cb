// One seed chooses a plain cell's ten decorations as the digits of a
// mixed-radix number: slot 0 the least significant, empty lists skipped.
#include "dungeon/HallDecorationChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace lex {
namespace {

using Lengths = HallDecorationChoice::Lengths;
using Choices = HallDecorationChoice::Choices;

// Each case works the same sum: the product of the non-empty lengths, less one, times the seed,
// cut to a whole number and split into digits from slot 0 up.
TEST(HallDecorationChoiceTest, TheSeedsDigitsChooseEachSlotsEntry) {
    struct Case {
        float seed;
        Lengths lengths;  // 0: an empty list
        Choices choices;
        const char* why;
    };
    const Lengths ten2{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // The half-seed row relies on float rounding: 10^10 - 1 becomes 10^10, so the index is
    // 5000000000 and slot 9 gets 5. Exact arithmetic would cut 4999999999.5 and give nines with a
    // 4 on top.
    const Lengths ten10{10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    // Short lists are filled up with zeros, so {2, 3} leaves slots 2 to 9 empty and expects 0
    // there.
    const Case cases[] = {
        {0.7f, {}, {}, "every list empty: nothing to choose"},
        {0.0f, {2, 3}, {0, 0}, "seed 0: every first entry"},
        {1.0f, {2, 3}, {1, 2}, "seed 1: every last entry"},
        {0.5f, {2, 3}, {0, 1}, "(6 - 1) x 0.5 = 2.5 -> 2 = 0 + 1 x 2"},
        {0.7f, {2, 3}, {1, 1}, "3.5 -> 3 = 1 + 1 x 2"},
        {0.99f, {10}, {8}, "8.91 is cut to 8, not rounded to 9"},
        {1.0f, {3, 0, 2}, {2, 0, 1}, "an empty list in between is a digit of one value: 5 = 2 + 1 x 3"},
        {0.45f, {3, 0, 2}, {2, 0, 0}, "2.25 -> 2 stays in slot 0"},
        {0.34f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "slot 9 alone: 3 x 0.34 -> 1"},
        {0.5f, ten2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, "1023 x 0.5 -> 511: slot 9 is the most significant"},
        {1.0f, ten2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "the last combination"},
        {0.5f, ten10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "ten billion combinations do not overflow"},
        {1.0f, ten10, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, "the float rounds up to the count; still the last entries"},
        {1.5f, {2, 3}, {1, 2}, "a seed past 1 is taken as 1"},
        {-0.2f, {2, 3}, {0, 0}, "a seed below 0 is taken as 0"},
        {std::nanf(""), {2, 3}, {0, 0}, "no number at all is taken as 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(HallDecorationChoice::Choose(c.seed, c.lengths), c.choices) << c.why;
}

TEST(HallDecorationChoiceTest, EveryCombinationHasItsOwnSeeds) {
    const Lengths lengths{2, 3, 0, 1, 4};  // 24 combinations
    const int n = 24;
    std::set<Choices> seen;
    for (int k = 0; k < n; ++k) {
        // The extra quarter keeps rounding from dropping the product below k: k = 5 gives 5.25 /
        // 23, which scales back to about 5.25 and is cut to 5. The last k takes exactly 1, as
        // 23.25 / 23 would lie past the range.
        const float seed = k == n - 1 ? 1.0f : (static_cast<float>(k) + 0.25f) / static_cast<float>(n - 1);
        const Choices c = HallDecorationChoice::Choose(seed, lengths);
        // Slots 2 and 3 add no factor, so slot 4 weighs 2 x 3 = 6: 17 = 1 + 2 x 2 + 6 x 2.
        EXPECT_EQ(c[0] + 2 * c[1] + 6 * c[4], k) << "seed " << seed;
        for (int j = 0; j < HallDecorationChoice::SLOT_COUNT; ++j) {
            EXPECT_LT(c[j], lengths[j] > 0 ? lengths[j] : 1) << "slot " << j;
        }
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), std::size_t(n));
}

}  // namespace
}  // namespace lex
