// The run's rune manager: the weighted drop table and its upkeep, the first
// drops, late runes, rune loot, the runeless curse, tutorial pages, the
// usage score's notice, and the saved rune state coming back.
#include "engine/core/Random.h"
#include "persistence/GameData.h"
#include "tests/powers/RuneFixture.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lex::test {
namespace {

using Name = Rune::RuneName;

// Each pass adds one drop, so after drop i the runes 0 to i hold one charge each and the later
// ones none. A wrong order or a double charge fails at the exact drop that caused it.
TEST_F(RuneTest, TheFirstFiveDropsGiveTheEarlyRunesInOrder) {
    Build();
    for (int i = 0; i < RuneManager::FIRST_DROPS; ++i) {
        manager->DropRandomRune();
        for (int j = 0; j < RuneManager::RUNE_KINDS; ++j) EXPECT_EQ(R(j).RuneLevel, j <= i ? 1 : 0) << i << " " << j;
    }
    EXPECT_EQ(manager->RunesDroppedAllDay(), 5);
    // The first drop opens its rune's page, then the runes' own, once.
    EXPECT_EQ(std::count(director->pages.begin(), director->pages.end(), RuneTutorial::Runes), 1);
    // Index 0 is the page of the first rune itself, so the general page has to come directly
    // behind it, and the count above shows that the four later drops do not open it again.
    EXPECT_EQ(director->pages[1], RuneTutorial::Runes);
}

// The early runes are compared with their share of the summed rates, the late ones with zero. The
// second half lets the late runes in and looks at the table's size and at what then drops.
TEST_F(RuneTest, TheTableDrawsEachEarlyRuneByItsRateAndNeverALateOne) {
    Build(1000000);  // nothing fills up
    for (int i = 0; i < RuneManager::FIRST_DROPS; ++i) manager->DropRandomRune();
    // The seed comes after the fixed first drops and makes the sequence of draws repeatable, so
    // the statistical bounds below give the same result on every run.
    Random::Seed(2024);
    constexpr int DRAWS = 20000;
    for (int i = 0; i < DRAWS; ++i) manager->DropRandomRune();
    const int early = std::accumulate(RATE, RATE + 5, 0);
    EXPECT_EQ(manager->CheckDropTableCount(), early);
    for (int j = 0; j < RuneManager::RUNE_KINDS; ++j) {
        // The first five drops gave each early rune one charge outside the random draw, so that
        // charge is taken off. Equating charges with draws works only while a drop in this fixture
        // adds a single charge.
        const int drawn = R(j).RuneLevel - (j < 5 ? 1 : 0);
        if (!EARLY[j]) {
            EXPECT_EQ(drawn, 0) << "late rune " << j << " before the late game";
            continue;
        }
        const double p = static_cast<double>(RATE[j]) / early;
        // The number of hits among independent draws has the standard deviation sqrt(n p (1 - p)).
        // For a share of 0.2, 20000 draws give 4000 hits with a sigma of about 57, so four sigma
        // allow about 226 either way.
        const double sigma = std::sqrt(DRAWS * p * (1.0 - p));
        EXPECT_NEAR(drawn, DRAWS * p, 4.0 * sigma) << "rune " << j;
    }
    manager->IncludeLateGameRunes();
    manager->IncludeLateGameRunes();  // only the first call acts
    // The sum over all eight rates would be exceeded if the second call had added the late entries
    // again.
    EXPECT_EQ(manager->CheckDropTableCount(), std::accumulate(RATE, RATE + 8, 0));
    EXPECT_EQ(manager->DropEntries(Name::ReduceDiff), RATE[6]);
    for (int i = 0; i < 2000; ++i) manager->DropRandomRune();
    for (int j = 5; j < 8; ++j) EXPECT_GT(R(j).RuneLevel, 0) << "late rune " << j << " drops now";
}

// Follows one rune from 10 charges to 9 and then to 8. Its entries must go when it fills up,
// return once when it drops below the maximum, and not be added again by a further use.
TEST_F(RuneTest, AFullRuneLeavesTheTableAndComesBackWhenUsed) {
    Build();
    InPlay();
    PlainRune& goal = R(3);  // early, at most 10
    goal.RuneLevel = 9;
    goal.UpgradeRuneRandomly(true);
    engine().StepSeconds(0.5f);  // the slam, then the table's upkeep a frame later
    EXPECT_EQ(goal.RuneLevel, 10);
    EXPECT_EQ(manager->DropEntries(Name::ReduceGoal), 0);
    // This use takes the rune from 10 to 9, which makes it droppable again. The count is read only
    // after two frames because the table is updated later than the use itself.
    goal.Interact();
    engine().StepFrames(2);
    EXPECT_EQ(manager->DropEntries(Name::ReduceGoal), RATE[3]);
    goal.Interact();  // still locked out: the table is not filled twice
    engine().StepSeconds(1.2f);
    // The wait has passed the one-second lock-out, so this use acts and leaves 8 charges. The rune
    // was already below its maximum, so its entries must stay at the rate instead of doubling.
    goal.Interact();
    engine().StepFrames(2);
    EXPECT_EQ(manager->DropEntries(Name::ReduceGoal), RATE[3]);
    // A late rune used before the late game stays out.
    PlainRune& life = R(7);
    life.RuneLevel = 2;
    life.Interact();
    engine().StepFrames(2);
    EXPECT_EQ(manager->DropEntries(Name::ExtraLife), 0);
}

// Fills only the five early runes, since the late ones are not in the table yet and cannot keep it
// from running empty.
TEST_F(RuneTest, WithEveryDroppableRuneFullNothingDrops) {
    Build();
    for (int j = 0; j < 5; ++j) {
        // Starting one below the maximum lets a single upgrade fill the rune through the normal
        // path, which also triggers the removal from the table. Setting the level to the maximum
        // directly would skip that path.
        R(j).RuneLevel = MAX[j] - 1;
        R(j).UpgradeRuneRandomly(true);
    }
    engine().StepSeconds(0.5f);
    EXPECT_EQ(manager->CheckDropTableCount(), 0);
    LogLines log;
    manager->DropRandomRune();
    manager->RandomRuneFromLoot();
    EXPECT_EQ(log.Count("No runes left to drop"), 1);
    EXPECT_EQ(log.Count("we're fully maxed out"), 1);
    // The direct upgrades above are not drops of the manager, and a drop that finds the table
    // empty is not counted either.
    EXPECT_EQ(manager->RunesDroppedAllDay(), 0);
    EXPECT_EQ(manager->GetRuneCount(), std::accumulate(MAX, MAX + 5, 0));
}

TEST_F(RuneTest, RuneLootPicksAKindUniformlyAndIsNotADrop) {
    Build(1000000);
    Random::Seed(99);
    constexpr int DRAWS = 10000;
    for (int i = 0; i < DRAWS; ++i) manager->RandomRuneFromLoot();
    EXPECT_EQ(manager->RunesDroppedAllDay(), 0);
    // With five equally likely kinds, 10000 picks give 2000 each with a sigma of sqrt(10000 x 0.2
    // x 0.8) = 40, so the check accepts 1840 to 2160. Picks weighted by the drop rates would miss
    // that band.
    const double p = 1.0 / 5.0, sigma = std::sqrt(DRAWS * p * (1.0 - p));
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(R(j).RuneLevel, DRAWS * p, 4.0 * sigma) << "weights do not count here";
    for (int j = 5; j < 8; ++j) EXPECT_EQ(R(j).RuneLevel, 0);
}

TEST_F(RuneTest, RuneRainIsSixDropsAFifthOfASecondApart) {
    Build(1000);
    manager->RuneRain();
    engine().StepSeconds(0.5f);
    // Two drops after half a second means that the first also waits its fifth of a second: they
    // fall at about 0.2 and 0.4 s. The sixth is due near 1.2 s, well before the second check at
    // 1.5 s.
    EXPECT_EQ(manager->RunesDroppedAllDay(), 2);
    engine().StepSeconds(1.0f);
    EXPECT_EQ(manager->RunesDroppedAllDay(), 6);
}

TEST_F(RuneTest, TheRunelessCurseDisablesOnlyChargedRunesAndAtMostSix) {
    Build();
    for (int seed = 1; seed <= 40; ++seed) {
        // Seven runes get charges, one more than the curse may disable, so the limit is really put
        // to the test. Rune 2 stays empty to show that it is passed over.
        for (int j = 0; j < 8; ++j) R(j).RuneLevel = j == 2 ? 0 : 3;
        Random::Seed(static_cast<std::uint64_t>(seed));
        // The curse is cast forty times without a reset in between, so the flags of earlier casts
        // must not pile up past the limit.
        manager->DisallowRunes(true);
        int disabled = 0;
        for (int j = 0; j < 8; ++j) disabled += R(j).DisabledByCurse ? 1 : 0;
        EXPECT_LE(disabled, RuneManager::CURSE_MAX_DISABLED) << seed;
        EXPECT_FALSE(R(2).DisabledByCurse) << "no charges, nothing to disable";
    }
    LogLines log;
    manager->ResetDisallowRunes();
    EXPECT_GE(log.Count("Resetting status of : Rune"), 1);
    for (int j = 0; j < 8; ++j) EXPECT_FALSE(R(j).DisabledByCurse);
}

TEST_F(RuneTest, FirstAcquisitionsOpenTheirPagesAndTheUsageScoreNags) {
    Build();
    R(1).UpgradeRuneRandomly(true);  // the second reveal rune has no page of its own
    EXPECT_TRUE(director->pages.empty());
    R(0).UpgradeRuneRandomly(true);
    R(7).UpgradeRuneRandomly(true);
    EXPECT_EQ(director->pages, (std::vector<RuneTutorial>{RuneTutorial::Reveals, RuneTutorial::Reveals,
                                                          RuneTutorial::Survival}));
    EXPECT_TRUE(manager->TutorialRunesAcquired[7]);
    EXPECT_FALSE(manager->AllRunesAcquired);
    // The three upgrades before left five kinds unacquired. This round covers them and also
    // upgrades three known ones, which count for the usage score all the same.
    for (PlainRune* r : runes) r->UpgradeRuneRandomly(true);
    EXPECT_TRUE(manager->AllRunesAcquired);
    // Acquisitions: 3 + 8 = 11; the notice came at 7.
    EXPECT_EQ(manager->RuneUsageScore(), 11);
    // The score went on from 7 to 11 without a second message, so the notice belongs to reaching 7
    // and not to being above it.
    EXPECT_EQ(notice->MessagesShown(), 1);
    // One use takes 7 off the 11 and brings the score below the threshold, which is what lets the
    // notice come a second time on the way up.
    manager->AnyRuneUsed();  // 4
    for (int i = 0; i < 9; ++i) manager->AnyRuneAcquired();  // 5..13: 7 again
    EXPECT_EQ(notice->MessagesShown(), 2);
}

TEST_F(RuneTest, ASavedRunBringsTheRunesBack) {
    Build();
    // One drop more than the fixed first five, so the saved count lies past the opening sequence
    // and the loaded run has to continue from the table.
    for (int i = 0; i < 6; ++i) manager->DropRandomRune();
    R(2).RuneLevel = 10;  // full
    // Unlocked but without charges: after loading, this state can come only from the saved flag,
    // since the level alone would make the rune look never acquired.
    R(6).RuneUnlocked = true;
    GameData data;
    manager->SaveData(data);
    EXPECT_EQ(data.RunesDroppedAllDay, 6);
    ASSERT_EQ(data.RuneSimple.size(), 8u);
    EXPECT_EQ(data.RuneSimple[2], 10);
    EXPECT_TRUE(data.UnlockedRunes[6]);
    EXPECT_FALSE(data.UnlockedRunes[7]);

    // The continue: a fresh scene's runes take the saved state.
    runes.clear();
    // The fixture's rune pointers are cleared first because they would dangle once these objects
    // are gone. The director and the notice are destroyed here too, so both are created anew
    // before the second Build.
    for (GameObject* o : scene().RootObjects()) scene().Destroy(*o);
    engine().StepFrames(1);
    director = &scene().CreateObject("Director").AddComponent<FakeRuneDirector>();
    notice = &scene().CreateObject("Notice").AddComponent<AnnoyingUIBlockController>();
    Build();
    manager->LoadData(data);
    engine().StepFrames(12);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(R(j).RuneLevel, data.RuneSimple[static_cast<std::size_t>(j)]) << j;
        EXPECT_EQ(R(j).RuneUnlocked, data.UnlockedRunes[static_cast<std::size_t>(j)]) << j;
        EXPECT_EQ(R(j).PieceShown(), R(j).RuneLevel > 0 || j == 6) << j;
    }
    EXPECT_EQ(manager->RunesDroppedAllDay(), 6);
    EXPECT_EQ(manager->DropEntries(Name::ExtendTime), 0) << "a loaded full rune is out of the table";
    EXPECT_EQ(manager->DropEntries(Name::RevealFirst), RATE[0]);
    EXPECT_TRUE(R(6).LockSpriteOn()) << "acquired without charges: locked";
    manager->DropRandomRune();
    EXPECT_EQ(manager->RunesDroppedAllDay(), 7) << "past the first five: from the table";
}

TEST_F(RuneTest, AnEmptySaveLeavesTheRunesAsTheyAre) {
    Build();
    // A level other than zero makes it visible if loading a default GameData were to overwrite the
    // runes.
    R(0).RuneLevel = 3;
    GameData fresh;
    manager->LoadData(fresh);
    engine().StepFrames(12);
    EXPECT_EQ(R(0).RuneLevel, 3);
    EXPECT_EQ(manager->RunesDroppedAllDay(), 0);
}

}  // namespace
}  // namespace lex::test

namespace lex::test {
namespace {

// A saved file with fewer entries than runes (hand-edited, or from an older
// game): the runes it names come back, the rest stay as they were.
TEST_F(RuneTest, AShortSavedArrayLoadsWhatItHas) {
    Build();
    R(5).RuneLevel = 2;
    GameData data;
    // The two arrays differ in length on purpose, so each needs its own bound: rune 2 has a saved
    // level but no flag, and rune 5 has neither and must keep its 2 charges.
    data.RuneSimple = {4, 0, 7};
    data.UnlockedRunes = {true, true};
    manager->LoadData(data);
    engine().StepFrames(12);
    EXPECT_EQ(R(0).RuneLevel, 4);
    EXPECT_EQ(R(2).RuneLevel, 7);
    EXPECT_TRUE(R(1).RuneUnlocked);
    EXPECT_FALSE(R(2).RuneUnlocked) << "no flag saved for it";
    EXPECT_EQ(R(5).RuneLevel, 2);
}

}  // namespace
}  // namespace lex::test
