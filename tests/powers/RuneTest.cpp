// One rune: the checks before a use, the lock-out after it, charges from
// drops and blessings, the lock overlay, the blessing and the sacrifice-pad
// picks, and the curse.
#include "tests/powers/RuneFixture.h"

#include <string>

namespace lex::test {
namespace {

TEST_F(RuneTest, TheChecksBeforeAUse) {
    // One row holds the state before the use, whether the effect is expected, and the log lines
    // that must each appear once.
    struct Case {
        const char* what;
        int level;
        bool lockedOut, outOfPlay, cursed;
        bool acts;
        std::vector<std::string> said;
    };
    // The rows with several obstacles show that the checks do not stop at the first one: each
    // reason is logged, though the refusal as a whole gives a single feedback.
    const std::vector<Case> cases{
        {"usable", 3, false, false, false, true, {}},
        {"no charges", 0, false, false, false, false, {"Not Enough Charges..."}},
        {"locked out", 3, true, false, false, false, {"Hold your horses, we're locked out"}},
        {"between rounds", 3, false, true, false, false, {"Can't use outside of gameplay"}},
        {"cursed", 3, false, false, true, false, {"Disabled by curse!"}},
        {"no charges while locked out", 0, true, false, false, false,
         {"Hold your horses, we're locked out", "Not Enough Charges..."}},
        {"everything at once", 2, true, true, true, false,
         {"Hold your horses, we're locked out", "Can't use outside of gameplay", "Disabled by curse!"}},
    };
    Build();
    int i = 0;
    for (const Case& c : cases) {
        // Seven cases run over five runes, so runes 0 and 1 serve twice. That is why the end of
        // the loop has to clear the effect count, the curse and the lock-out.
        PlainRune& rune = R(i++ % 5);
        rune.RuneLevel = c.level;
        rune.RuneUnlocked = true;
        manager->DisableRunesOutofGamePlay = c.outOfPlay;
        rune.CurseDisable(c.cursed);
        rune.SetLockedOut(c.lockedOut);
        // The counter keeps running over the cases that share a rune, so only its difference
        // across this one use says anything.
        const int fails = rune.FailCount();
        LogLines log;
        rune.Interact();
        EXPECT_EQ(rune.effects, c.acts ? 1 : 0) << c.what;
        EXPECT_EQ(rune.RuneLevel, c.acts ? c.level - 1 : c.level) << c.what << ": a refusal spends nothing";
        EXPECT_EQ(rune.FailCount() - fails, c.acts ? 0 : 1) << c.what << ": one refusal feedback";
        // The line is expected for refused uses as well, so it marks the attempt and not the
        // success.
        EXPECT_EQ(log.Count("Activating Rune"), 1) << c.what;
        for (const std::string& line : c.said) EXPECT_EQ(log.Count(line), 1) << c.what << ": " << line;
        if (c.said.empty()) EXPECT_EQ(log.Count("Not Enough") + log.Count("Hold your") + log.Count("Can't use"), 0);
        rune.effects = 0;
        rune.CurseDisable(false);
        engine().StepSeconds(1.1f);  // past the lock-out of a use
        rune.SetLockedOut(false);
    }
}

TEST_F(RuneTest, AUseLocksTheRuneOutForASecond) {
    Build();
    InPlay();
    PlainRune& rune = R(2);
    rune.RuneLevel = 4;
    rune.Interact();
    EXPECT_EQ(rune.RuneLevel, 3);
    EXPECT_TRUE(rune.IsLockedOut());
    EXPECT_FALSE(rune.Usable());
    rune.Interact();
    EXPECT_EQ(rune.effects, 1) << "refused in the lock-out";
    // The checks at 0.9 s and 1.1 s bracket the one-second lock-out without depending on the exact
    // frame in which it ends.
    engine().StepSeconds(0.9f);
    EXPECT_TRUE(rune.IsLockedOut());
    engine().StepSeconds(0.2f);
    EXPECT_FALSE(rune.IsLockedOut());
    EXPECT_TRUE(rune.Usable());
    rune.Interact();
    EXPECT_EQ(rune.effects, 2);
    EXPECT_EQ(rune.RuneLevel, 2);
    // Two uses acted and make -14. The refused one in between cost nothing, and the score is not
    // held at zero.
    EXPECT_EQ(manager->RuneUsageScore(), -14) << "each use costs the usage score 7";
}

// Compares the two ways to gain charges on a rune with a maximum of 10: a drop at 10 stays at 10,
// while a blessing of 2 at 9 reaches 11.
TEST_F(RuneTest, DropsClampAndBlessingsDoNot) {
    Build();
    PlainRune& rune = R(3);  // at most 10
    EXPECT_FALSE(rune.PieceShown()) << "never acquired: invisible";
    rune.RuneLevel = 10;
    rune.UpgradeRuneRandomly(true);
    EXPECT_EQ(rune.RuneLevel, 10);
    EXPECT_TRUE(rune.RuneUnlocked);
    EXPECT_TRUE(rune.PieceShown());
    rune.RuneLevel = 9;
    rune.BlessRune();  // gains 2
    EXPECT_EQ(rune.RuneLevel, 11) << "a blessing may pass the maximum";
    // Destroying takes the charges but not the fact that the rune was acquired, and the piece's
    // visibility depends on the latter.
    rune.DestroyRune();
    EXPECT_EQ(rune.RuneLevel, 0);
    EXPECT_TRUE(rune.PieceShown()) << "acquired once: shown for the rest of the run";
}

TEST_F(RuneTest, TheLockOverlayFollowsChargesAndTheRoundAndFades) {
    Build();
    PlainRune& rune = R(0);
    rune.RuneUnlocked = true;
    // The check sets the overlay's state at once, while its alpha follows over the next frames.
    // State and alpha are therefore tested separately.
    rune.LockSpriteCheck();
    EXPECT_TRUE(rune.LockSpriteOn()) << "no charges";
    engine().StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(rune.LockAlpha(), Rune::LOCK_SPRITE_GOAL_ALPHA);
    rune.RuneLevel = 2;
    rune.LockSpriteCheck();
    EXPECT_FALSE(rune.LockSpriteOn());
    // A tenth of a second falls inside the fade, so the alpha must lie strictly between its two
    // ends. After 0.4 s in all it has to be exactly zero.
    engine().StepSeconds(0.1f);
    EXPECT_GT(rune.LockAlpha(), 0.0f) << "fading, not snapped";
    EXPECT_LT(rune.LockAlpha(), Rune::LOCK_SPRITE_GOAL_ALPHA);
    engine().StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(rune.LockAlpha(), 0.0f);
    // The rune still has 2 charges here, so only the end of the round can bring the lock back.
    director->roundOver = true;
    rune.LockSpriteCheck();
    EXPECT_TRUE(rune.LockSpriteOn()) << "between rounds";
}

TEST_F(RuneTest, ABlessingLetsThePlayerPickAnyRuneNotExactlyFull) {
    Build();
    R(1).RuneLevel = 15;  // full
    R(2).RuneLevel = 9;   // one below its 10
    for (PlainRune* r : runes) r->RuneUnlocked = true;
    // The blessing item is not needed for the picks: the manager only tells it.
    for (PlainRune* r : runes) {
        // The selection flag must be set before the check, which then judges the rune as a
        // candidate for the blessing. Rune 2 is open with 9 of 10 charges, rune 1 locked at 15 of
        // 15.
        r->BlessSelection = true;
        r->LockSpriteBlessSacpadCheck(false);
    }
    EXPECT_TRUE(R(1).LockSpriteOn()) << "a full rune stays locked";
    EXPECT_FALSE(R(2).LockSpriteOn());
    LogLines log;
    R(1).Interact();
    EXPECT_EQ(log.Count("Rune is already Maxed"), 1);
    EXPECT_EQ(manager->RuneToBless(), nullptr);
    R(2).Interact();
    EXPECT_EQ(manager->RuneToBless(), &R(2));
    EXPECT_TRUE(R(2).IsShining());
    R(0).Interact();
    EXPECT_EQ(manager->RuneToBless(), &R(0)) << "the last pick counts";
    // The pick moves from rune 2 to rune 0 and back, so the confirmation has to bless the last
    // choice only: rune 2 goes from 9 to 11 and rune 0 stays at zero.
    R(2).Interact();
    ASSERT_TRUE(manager->ConfirmBlessing(nullptr));
    EXPECT_EQ(R(2).RuneLevel, 11) << "one above the maximum";
    EXPECT_EQ(R(0).RuneLevel, 0);
    EXPECT_FALSE(manager->BlessEventBusy);
    for (PlainRune* r : runes) EXPECT_FALSE(r->BlessSelection);
    EXPECT_FALSE(manager->ConfirmBlessing(nullptr)) << "nothing picked any more";
    // Above the maximum, it may still take another blessing (only equality is refused).
    R(2).BlessSelection = true;
    R(2).Interact();
    EXPECT_EQ(manager->RuneToBless(), &R(2));
}

TEST_F(RuneTest, ThePadTakesOnlyWhatARuneCanPay) {
    Build();
    FakePad pad;
    R(0).RuneLevel = 5;  // pays 1 a placement in this set
    R(1).RuneLevel = 0;
    for (PlainRune* r : runes) r->RuneUnlocked = true;
    // Setting the pad turns the selection on for the runes and refreshes their locks, so the state
    // is checked before any rune is touched.
    manager->SetSacPad(pad);
    EXPECT_TRUE(manager->SelectionGlowOn());
    EXPECT_FALSE(R(0).LockSpriteOn());
    EXPECT_TRUE(R(1).LockSpriteOn()) << "nothing to give";
    EXPECT_EQ(manager->SelectableRunes(), std::vector<Rune*>{&R(0)});
    LogLines log;
    R(0).Interact();
    // The second placement follows in the same frame and is accepted, since giving a charge to the
    // pad starts no lock-out. The level goes from 5 over 4 to 3.
    R(0).Interact();
    EXPECT_EQ(R(0).RuneLevel, 3);
    EXPECT_EQ(pad.taken.size(), 2u);
    R(1).Interact();
    EXPECT_EQ(log.Count("Can't sac a rune we don't have"), 1);
    // The flag alone makes the manager's pad count as full. The refused placement must leave the 3
    // charges as they are.
    manager->IsSacpadFull = true;
    R(0).Interact();
    EXPECT_EQ(log.Count("Sacpad is full!"), 1);
    EXPECT_EQ(R(0).RuneLevel, 3);
    // A refund returns the price of one placement, here one charge, and works although the pad is
    // marked full.
    R(0).SacpadRefund();
    EXPECT_EQ(R(0).RuneLevel, 4);
    EXPECT_EQ(R(0).effects, 0) << "no effect is used on the pad";
    manager->CancelSacPad();
    EXPECT_EQ(manager->CurrentSacPad(), nullptr);
    EXPECT_FALSE(manager->SelectionGlowOn());
    for (PlainRune* r : runes) EXPECT_FALSE(r->SacpadSelection);
}

TEST_F(RuneTest, ARoundEndCancelsOnlyAPendingEffect) {
    Build();
    // The aura is switched on directly and no use has started an effect, so ending the active
    // runes has nothing of this rune's to end.
    R(4).SetAura(true);
    manager->EndActiveRunes();
    EXPECT_TRUE(R(4).AuraOn()) << "no effect pending: the aura is the kind's own";
}

}  // namespace
}  // namespace lex::test
