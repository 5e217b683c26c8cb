// The runes' effects on the board and the run, in a scene with the board,
// the run director and the eight runes: what each use shows (letters
// revealed, words turned bonanza, curses lifted, the countdown stopped, a
// heart back, the goal lowered, a shorter next word), the edge cases of
// their strength, and each kind's refusals, which spend nothing.
#include "dungeon/CursorBehavior.h"
#include "engine/physics/Collider.h"
#include "tests/round/RoundFixture.h"

#include <functional>

namespace lex::test {
namespace {

using Name = Rune::RuneName;

class RuneEffectsTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        cursor = &scene().CreateObject("Cursor").AddComponent<CursorBehavior>(CursorBehavior::Setup{});
        runes->DisableRunesOutofGamePlay = false;
        engine().StepFrames(1);
    }

    template <class Kind = Rune>
    Kind& Charged(Name name, int level) {
        Rune& rune = *runes->Find(name);
        rune.RuneUnlocked = true;
        rune.RuneLevel = level;
        rune.UpdateRuneEffectStrength();
        return dynamic_cast<Kind&>(rune);
    }
    int ShownLetters() const {
        int shown = 0;
        for (HiddenWord* w : hwm->GetAllHiddenWords()) {
            for (BoardLetter* l : w->BoardLetters()) shown += l->IsRevealed ? 1 : 0;
        }
        return shown;
    }
    static bool ButtonOn(const HiddenWord& w) { return w.transform().Find("RevealButton")->gameObject().GetComponent<Collider>()->Enabled(); }

    CursorBehavior* cursor = nullptr;
};

// Every refusal logs its reason (some kinds none), shakes the rune and keeps its charges.
TEST_F(RuneEffectsTest, EachKindRefusesWhenItCannotActAndSpendsNothing) {
    struct Row {
        const char* why;
        Name name;
        std::function<void()> arrange;
        const char* message;  // empty: refused without a word
    };
    const Row rows[] = {
        {"every word shown", Name::RevealFirst,
         [this] { for (BoardLetter* l : Word("TON")->BoardLetters()) l->SoftReveal(); },
         "It's all revealed already"},
        {"a pick already waits", Name::RevealFirst,
         [this] {
             Charged(Name::RevealFirst, 3).Interact();
             engine().StepSeconds(1.1f);  // past the lock-out
         },
         "Already looking for letter to reveal"},
        {"every letter shown", Name::RevealRandom,
         [this] { for (BoardLetter* l : Word("TON")->BoardLetters()) l->SoftReveal(); },
         "Everything is revealed"},
        {"time stopped already", Name::ExtendTime, [this] { gm->StopTime(10.0f); },
         "It's already Extended Time"},
        {"every heart full", Name::ExtraLife, [] {}, "You're either dead, or really alive"},
        {"the goal met", Name::ReduceGoal, [this] { gm->PlayerSafe = true; }, "You've already beaten the level"},
        {"the goal at its lowest", Name::ReduceGoal, [] {}, "Is this not easy enough for you already?"},
        {"no plain word", Name::Bonanza, [this] { Word("TON")->MakeLootWord(); }, "No available candidates"},
        {"a conversion running", Name::Bonanza,
         [this] {
             Generate(Words(30, 4));  // three seconds of conversion
             Charged(Name::Bonanza, 3).Interact();
             engine().StepSeconds(1.1f);
         },
         "Hold your horses, busy converting"},
        {"only the easy arrow uses it", Name::ReduceDiff, [] {}, ""},
        {"nothing cursed", Name::CurseBreak, [] {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        hwm->DestroyHiddenWords();
        gm->StopTime(0.0f);
        gm->PlayerSafe = false;
        engine().StepSeconds(1.2f);  // past any lock-out and conversion
        Generate({"TON"});
        row.arrange();
        Rune& rune = Charged(row.name, 3);
        const int level = rune.RuneLevel;
        const int fails = rune.FailCount();
        LogLines log;
        rune.Interact();
        EXPECT_EQ(rune.RuneLevel, level);
        EXPECT_EQ(rune.FailCount(), fails + 1);
        if (*row.message) EXPECT_EQ(log.Count(row.message), 1);
    }
}

// Level 5 shows ten letters across the board, one every eighth of a second;
// with fewer left it shows those and stops.
TEST_F(RuneEffectsTest, TheRevealRuneShowsItsLettersOneAtATime) {
    Generate(Words(6, 5));
    auto& reveal = Charged<RuneReveal>(Name::RevealRandom, 5);
    reveal.Interact();
    EXPECT_EQ(reveal.RuneLevel, 4);
    EXPECT_TRUE(reveal.BusyRevealing);
    engine().StepSeconds(0.5f);
    const int early = ShownLetters();
    EXPECT_GT(early, 2);
    EXPECT_LT(early, 10);
    engine().StepSeconds(1.5f);
    EXPECT_EQ(ShownLetters(), 10);
    EXPECT_FALSE(reveal.BusyRevealing);

    hwm->DestroyHiddenWords();
    engine().StepFrames(2);
    Generate({"STONE"});
    for (int i = 0; i < 1; ++i) Word("STONE")->BoardLetters()[static_cast<std::size_t>(i)]->SoftReveal();
    reveal.RuneLevel = 5;
    reveal.UpdateRuneEffectStrength();
    engine().StepSeconds(1.2f);
    reveal.Interact();
    engine().StepSeconds(2.0f);
    EXPECT_TRUE(Word("STONE")->IsFullySoftRevealed);  // the four left, and no more owed
    EXPECT_FALSE(reveal.BusyRevealing);
}

// A use lights the words still missing letters and waits for the player's
// pick; the picked word shows its next letter and the wait ends. A pick
// still waiting when the round ends is lost with its charge.
TEST_F(RuneEffectsTest, TheRevealFirstRuneWaitsForAPickAndARoundEndLosesIt) {
    Generate({"TON", "NOTE"});
    for (BoardLetter* l : Word("TON")->BoardLetters()) l->SoftReveal();
    auto& first = Charged<RuneRevealFirst>(Name::RevealFirst, 2);
    first.Interact();
    EXPECT_EQ(first.RuneLevel, 1);
    EXPECT_TRUE(first.IsAlreadyActive());
    EXPECT_TRUE(first.AuraOn());
    EXPECT_TRUE(cursor->RevealActive);
    EXPECT_TRUE(ButtonOn(*Word("NOTE")));
    EXPECT_FALSE(ButtonOn(*Word("TON")));  // nothing left to show there
    Word("NOTE")->Interact();
    EXPECT_TRUE(Word("NOTE")->BoardLetters()[0]->IsRevealed);
    EXPECT_FALSE(Word("NOTE")->BoardLetters()[1]->IsRevealed);
    EXPECT_FALSE(first.IsAlreadyActive());
    EXPECT_FALSE(first.AuraOn());
    EXPECT_FALSE(cursor->RevealActive);

    engine().StepSeconds(1.2f);
    first.Interact();
    ASSERT_TRUE(first.IsAlreadyActive());
    gm->RoundOver = true;
    runes->EndActiveRunes();
    EXPECT_FALSE(first.IsAlreadyActive());
    EXPECT_FALSE(first.AuraOn());
    EXPECT_FALSE(cursor->RevealActive);
    EXPECT_EQ(first.RuneLevel, 0);
}

// Level 3 stops the countdown for 24 seconds (rounded to the half second);
// the aura goes when it runs again.
TEST_F(RuneEffectsTest, TheStopTimeRuneHoldsTheCountdownForItsSeconds) {
    Generate({"TON"});
    auto& time = Charged<RuneExtendTime>(Name::ExtendTime, 3);
    EXPECT_EQ(time.TimeExtendedBy(), 24);
    time.Interact();
    EXPECT_EQ(time.RuneLevel, 2);
    EXPECT_EQ(time.TimeExtendedBy(), 23);  // the next use, at level 2
    EXPECT_TRUE(gm->TimeStopped);
    EXPECT_TRUE(time.AuraOn());
    engine().StepSeconds(23.8f);
    EXPECT_TRUE(gm->TimeStopped);
    engine().StepSeconds(0.5f);
    EXPECT_FALSE(gm->TimeStopped);
    EXPECT_FALSE(time.AuraOn());
}

TEST_F(RuneEffectsTest, TheExtraLifeRuneGivesBackALostHeart) {
    Generate({"TON"});
    gm->LoseLife();
    ASSERT_EQ(gm->GetLives(), 2);
    auto& life = Charged(Name::ExtraLife, 2);
    life.LockSpriteCheck();
    EXPECT_FALSE(life.LockSpriteOn());
    life.Interact();
    EXPECT_EQ(gm->GetLives(), 3);
    EXPECT_EQ(life.RuneLevel, 1);
    EXPECT_TRUE(life.LockSpriteOn());  // every heart full again
}

// Level 4 takes 10 points off the goal.
TEST_F(RuneEffectsTest, TheReduceGoalRuneLowersTheGoal) {
    Generate({"TON"});
    gm->DetermineScoreGoal(3);
    gm->IncreaseGoal(30);
    const float goal = gm->GetCurrentGoalThreshold();
    ASSERT_GT(goal, 30.0f);
    auto& lower = Charged<RuneReduceThresh>(Name::ReduceGoal, 4);
    EXPECT_EQ(lower.ReductionAmount(), 10);
    lower.Interact();
    EXPECT_FLOAT_EQ(gm->GetCurrentGoalThreshold(), goal - 10.0f);
    EXPECT_EQ(lower.RuneLevel, 3);
}

// A short list of plain words turns bonanza almost wholly; loot and cursed
// words are passed over.
TEST_F(RuneEffectsTest, TheBonanzaRuneTurnsPlainWordsToBonanzaWords) {
    Generate({"TON", "NOTE", "STONE", "ONE", "NET"});
    Word("ONE")->MakeLootWord();
    Word("NET")->MakeCursedWord(true);
    auto& bonanza = Charged<RuneBonanza>(Name::Bonanza, 2);
    ASSERT_EQ(bonanza.Candidates().size(), 3u);
    bonanza.Interact();
    engine().StepSeconds(0.5f);
    EXPECT_TRUE(Word("TON")->IsBonanzaWord);
    EXPECT_TRUE(Word("NOTE")->IsBonanzaWord);
    EXPECT_TRUE(Word("STONE")->IsBonanzaWord);
    EXPECT_FALSE(Word("ONE")->IsBonanzaWord);
    EXPECT_FALSE(Word("NET")->IsBonanzaWord);
    EXPECT_FALSE(bonanza.BusyConverting());
}

// A found word of n letters shows n - 3 letters of the board, kept within the
// call's bounds; letters that run out are owed no more.
TEST_F(RuneEffectsTest, AFoundBonanzaWordShowsLettersByItsLength) {
    struct Row {
        int letters, low, high, shown;
    } rows[] = {{5, 1, 3, 2}, {7, 1, 3, 3}, {3, 1, 3, 1}, {3, 0, 2, 0}, {6, 0, 2, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.letters);
        hwm->DestroyHiddenWords();
        engine().StepFrames(2);
        Generate(Words(3, 5));
        bonanza->BonanzaReveal(row.letters, row.low, row.high);
        EXPECT_EQ(ShownLetters(), row.shown);
    }
    hwm->DestroyHiddenWords();
    engine().StepFrames(2);
    Generate({"TO"});  // too short for the board: nothing to show
    Generate({"TON"});
    for (int i = 0; i < 2; ++i) Word("TON")->BoardLetters()[static_cast<std::size_t>(i)]->SoftReveal();
    LogLines log;
    bonanza->BonanzaReveal(6);
    EXPECT_TRUE(Word("TON")->IsFullySoftRevealed);
    EXPECT_EQ(log.Count("Phew, dodged a bullet there..."), 2);
}

// Used at level 6 (5 after the use): 5 iterations; the meter's 2 marks take
// two, the other three lift up to six cursed words.
TEST_F(RuneEffectsTest, TheCurseBreakerEmptiesTheMeterAndLiftsCursedWords) {
    Generate(Words(8, 4));
    for (HiddenWord* w : hwm->GetAllHiddenWords()) w->MakeCursedWord(true);
    curses->FillCurseMeter();
    curses->FillCurseMeter();
    engine().StepSeconds(2.0f);  // the meter carves its marks one after another
    ASSERT_EQ(curses->GetCurseMeter(), 2);
    auto& breaker = Charged<RuneCurseBreaker>(Name::CurseBreak, 6);
    breaker.Interact();
    EXPECT_EQ(breaker.Iterations(), 5);
    EXPECT_EQ(curses->GetCurseMeter(), 0);
    EXPECT_TRUE(breaker.BusyRemovingCurses);
    engine().StepSeconds(1.0f);
    EXPECT_FALSE(breaker.BusyRemovingCurses);
    EXPECT_EQ(hwm->GetNumberCurseWords(), 2);
}

// The easy arrow's use: the shorter word is asked for and the charge spent;
// a charge makes a shorter word possible, none takes it away.
TEST_F(RuneEffectsTest, TheEasyArrowSpendsTheReduceDifficultyRune) {
    auto& easy = Charged<RuneReduceDifficulty>(Name::ReduceDiff, 0);
    easy.UpgradeRuneRandomly(true);
    EXPECT_EQ(easy.RuneLevel, 1);
    EXPECT_TRUE(gm->ReduceDifficultyAvailable);
    easy.ButtonActivate();
    EXPECT_EQ(easy.RuneLevel, 0);
    EXPECT_FALSE(gm->ReduceDifficultyAvailable);
    EXPECT_TRUE(easy.ReduceDifficultyEffectReady);
    easy.ResetStatus(6);
    EXPECT_FALSE(easy.ReduceDifficultyEffectReady);
}

}  // namespace
}  // namespace lex::test
