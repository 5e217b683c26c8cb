// The eight rune kinds: their constants, the size of a drop for a random
// draw, and the strength of their effect from their charges, as one table.
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneExtendTime.h"
#include "powers/RuneExtraLife.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/RuneReduceThresh.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"
#include "tests/core/TestEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace lex;

namespace {

using Name = Rune::RuneName;

// Draws a drop is sized for, and the levels a strength is read at.
constexpr float DRAWS[] = {0.1f, 0.34f, 0.67f, 0.81f, 0.86f};
constexpr int LEVELS[] = {0, 1, 3, 4, 5, 9, 11};

struct KindRow {
    const char* kind;
    std::function<Rune&(GameObject&)> add;
    Name name;
    int max, blessingGain, sacCost;
    bool early;
    std::vector<int> drops;  // at each of DRAWS
    std::function<int(float)> dropOf;
    std::function<float(Rune&)> strength;  // null: the kind has none
    std::vector<float> strengths;          // at each of LEVELS
};

template <class Kind>
std::function<Rune&(GameObject&)> Adder() {
    return [](GameObject& o) -> Rune& { return o.AddComponent<Kind>(); };
}

std::vector<KindRow> Rows() {
    return {
        {"RevealFirst", Adder<RuneRevealFirst>(), Name::RevealFirst, 30, 6, 4, true, {1, 2, 3, 3, 3},
         RuneRevealFirst::DropIncrement, nullptr, {}},
        // 8 + trunc(L / 2): level 5 reveals 10 letters.
        {"Reveal", Adder<RuneReveal>(), Name::RevealRandom, 15, 3, 2, true, {1, 1, 2, 2, 2}, RuneReveal::DropIncrement,
         [](Rune& r) { return static_cast<float>(dynamic_cast<RuneReveal&>(r).LettersRevealed()); },
         {8, 8, 9, 10, 10, 12, 13}},
        // 20 + trunc(1.5 L) seconds: level 3 stops 24 s, level 11 (a drop past the top) 36 s.
        {"ExtendTime", Adder<RuneExtendTime>(), Name::ExtendTime, 10, 2, 1, true, {1, 1, 1, 2, 2},
         RuneExtendTime::DropIncrement,
         [](Rune& r) { return static_cast<float>(dynamic_cast<RuneExtendTime&>(r).TimeExtendedBy()); },
         {20, 21, 24, 26, 27, 33, 36}},
        {"ExtraLife", Adder<RuneExtraLife>(), Name::ExtraLife, 5, 1, 1, false, {1, 1, 1, 1, 1}, RuneExtraLife::DropIncrement,
         nullptr, {}},
        // 7 + trunc(L / 1.25) goal points: level 4 takes 10 off.
        {"ReduceThresh", Adder<RuneReduceThresh>(), Name::ReduceGoal, 10, 2, 1, true, {1, 1, 1, 2, 2},
         RuneReduceThresh::DropIncrement,
         [](Rune& r) { return static_cast<float>(dynamic_cast<RuneReduceThresh&>(r).ReductionAmount()); },
         {7, 7, 9, 10, 11, 14, 15}},
        // 0.4 + 0.04 L of the candidates.
        {"Bonanza", Adder<RuneBonanza>(), Name::Bonanza, 10, 2, 1, true, {1, 1, 1, 1, 2}, RuneBonanza::DropIncrement,
         [](Rune& r) { return dynamic_cast<RuneBonanza&>(r).ConvertChance(); },
         {0.40f, 0.44f, 0.52f, 0.56f, 0.60f, 0.76f, 0.84f}},
        {"ReduceDifficulty", Adder<RuneReduceDifficulty>(), Name::ReduceDiff, 10, 1, 1, false, {1, 1, 1, 1, 1},
         RuneReduceDifficulty::DropIncrement, nullptr, {}},
        // 4 + L div 3: used at 6 (5 after the use), 5 iterations.
        {"CurseBreaker", Adder<RuneCurseBreaker>(), Name::CurseBreak, 10, 2, 1, false, {1, 1, 1, 1, 2},
         RuneCurseBreaker::DropIncrement,
         [](Rune& r) { return static_cast<float>(dynamic_cast<RuneCurseBreaker&>(r).Iterations()); },
         {4, 4, 5, 5, 5, 7, 7}},
    };
}

class RuneKindsTest : public test::EngineTest {};

}  // namespace

TEST_F(RuneKindsTest, EachKindHasItsConstantsDropsAndStrength) {
    int maxima = 0;
    for (const KindRow& row : Rows()) {
        SCOPED_TRACE(row.kind);
        Rune& rune = row.add(scene().CreateObject(row.kind));
        EXPECT_EQ(rune.GetRuneName(), row.name);
        EXPECT_EQ(rune.RuneLevelMax, row.max);
        EXPECT_EQ(rune.BlessingGain(), row.blessingGain);
        EXPECT_EQ(rune.SacCost(), row.sacCost);
        EXPECT_EQ(rune.IsEarlyGameRune, row.early);
        EXPECT_EQ(rune.RuneLevel, 0);
        maxima += rune.RuneLevelMax;
        for (std::size_t i = 0; i < std::size(DRAWS); ++i) EXPECT_EQ(row.dropOf(DRAWS[i]), row.drops[i]) << "r " << DRAWS[i];
        if (!row.strength) continue;
        for (std::size_t i = 0; i < std::size(LEVELS); ++i) {
            rune.RuneLevel = LEVELS[i];
            rune.UpdateRuneEffectStrength();
            EXPECT_FLOAT_EQ(row.strength(rune), row.strengths[i]) << "level " << LEVELS[i];
        }
    }
    // The shop's rune items stop at exactly this many charges.
    EXPECT_EQ(maxima, 100);
}

// A drop sizes most kinds' strength from the raised level before the clamp
// (+2 on the stop-time rune at 9 stops 36 s, level 11's, though it holds 10);
// the reveal rune's from the clamped level.
TEST_F(RuneKindsTest, ADropPastTheTopSizesTheStrengthBeforeTheClamp) {
    auto& time = scene().CreateObject("Time").AddComponent<RuneExtendTime>();
    auto& reveal = scene().CreateObject("Reveal").AddComponent<RuneReveal>();
    engine().StepFrames(1);
    bool sawTwo = false;
    for (int i = 0; i < 100 && !sawTwo; ++i) {
        time.RuneLevel = 9;
        time.UpgradeRuneRandomly(true);
        ASSERT_EQ(time.RuneLevel, 10);
        sawTwo = time.TimeExtendedBy() == 36;
        if (!sawTwo) ASSERT_EQ(time.TimeExtendedBy(), 35);
    }
    EXPECT_TRUE(sawTwo);
    reveal.RuneLevel = 15;
    reveal.UpgradeRuneRandomly(true);
    EXPECT_EQ(reveal.RuneLevel, 15);
    EXPECT_EQ(reveal.LettersRevealed(), 8 + 7);
}
