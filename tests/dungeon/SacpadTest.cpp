// The sacrifice pad at its cell: what each sacrifice pays, putting runes on
// it and taking them back (the runes after a taken one move down), the
// clicks it refuses, the arrow held while runes lie on it, and leaving it.
#include "persistence/GameData.h"
#include "powers/PermaBuffBehavior.h"
#include "tests/core/LogLines.h"
#include "tests/dungeon/DungeonFixture.h"

#include <string>

namespace lex {
namespace {

using test::LogLines;
using test::PlanRecord;
using Name = Rune::RuneName;
using Reward = SacpadBehavior::Reward;

// The reward table alone, as the confirm button reads it.
TEST(SacpadRewardTable, EachSacrificePaysAsTheTableSays) {
    // The buff column is compared only in rows whose reward is PermaBuff. What RewardFor leaves in
    // that field for the other rewards is not checked.
    struct Case {
        int count;
        bool oneKind;
        Name kind;
        bool allBuffs, heartCoin;
        Reward reward;
        PermaBuffType buff;
        int symbol;
    };
    // A filler for rows that pay no buff. It is itself a real buff, the one that five RevealRandom
    // pay, so it must not be read as an empty value.
    const PermaBuffType none = PermaBuffType::SuperReveal;
    // The rows go up by count, then by kind. The two flags change the reward only for five of one
    // kind: the mixed five with both flags set still pays two coins and a key.
    const Case cases[] = {
        {2, false, Name::Bonanza, false, false, Reward::Nothing, none, 0},
        {3, false, Name::Bonanza, false, false, Reward::TwoCoins, none, 1},
        {3, true, Name::Bonanza, false, false, Reward::TwoCoins, none, 1},
        {4, false, Name::ExtraLife, false, false, Reward::Key, none, 2},
        {5, false, Name::ExtraLife, false, false, Reward::TwoCoinsAndKey, none, 3},
        {5, false, Name::ExtraLife, true, true, Reward::TwoCoinsAndKey, none, 3},
        {5, true, Name::RevealFirst, false, false, Reward::PermaBuff, PermaBuffType::SuperFirst, 4},
        {5, true, Name::RevealRandom, false, false, Reward::PermaBuff, PermaBuffType::SuperReveal, 4},
        {5, true, Name::ExtendTime, false, false, Reward::PermaBuff, PermaBuffType::SuperLantern, 4},
        {5, true, Name::ReduceGoal, false, false, Reward::PermaBuff, PermaBuffType::SuperScale, 4},
        {5, true, Name::Bonanza, false, false, Reward::PermaBuff, PermaBuffType::SuperBonanza, 4},
        {5, true, Name::CurseBreak, false, false, Reward::PermaBuff, PermaBuffType::SuperCurse, 4},
        {5, true, Name::ReduceDiff, false, false, Reward::RandomPermaBuff, none, 4},
        {5, true, Name::Bonanza, true, false, Reward::RuneRain, none, 4},
        {5, true, Name::ReduceDiff, true, false, Reward::RuneRain, none, 4},
        {5, true, Name::ExtraLife, false, false, Reward::HeartCoin, none, 5},
        {5, true, Name::ExtraLife, true, false, Reward::HeartCoin, none, 5},
        {5, true, Name::ExtraLife, false, true, Reward::RuneRain, none, 5},
    };
    for (const Case& c : cases) {
        // The label names the failing row, since all rows share the same expectations. The kind
        // appears as its enum number.
        const std::string what = std::to_string(c.count) + (c.oneKind ? " of kind " : " mixed ") +
                                 std::to_string(static_cast<int>(c.kind)) + (c.allBuffs ? " all buffs" : "") +
                                 (c.heartCoin ? " heart" : "");
        const SacpadBehavior::Outcome out = SacpadBehavior::RewardFor(c.count, c.oneKind, c.kind, c.allBuffs, c.heartCoin);
        EXPECT_EQ(out.reward, c.reward) << what;
        if (c.reward == Reward::PermaBuff) {
            EXPECT_EQ(out.buff, c.buff) << what;
        }
        // SymbolFor is not given the two ownership flags, so the symbol can stay the same while
        // the reward changes. Five ExtraLife show 5 both for the heart coin and for the rune rain
        // that replaces it; five Bonanza show 4 for the buff and for the rain.
        EXPECT_EQ(SacpadBehavior::SymbolFor(c.count, c.oneKind, c.kind), c.symbol) << what;
    }
}

// The helpers build on each other: Arrive builds the dungeon and brings the desk to the pad, Woken
// also plays the intro, and Put, TakeBack and Confirm click as the player does. Put is for a woken
// pad, because the runes selection opens only when the intro ends.
class SacpadTest : public test::DungeonTest {
protected:
    // The two delays are added because both must have run out before the event is under way; the
    // last tenth of a second is a margin.
    static constexpr float ARRIVAL = TurnEventHandler::TUTORIAL_DELAY + TurnEventHandler::START_DELAY + 0.1f;
    // Slightly longer than the lock-out that follows a click, so the next click is accepted.
    static constexpr float PAUSE = SacpadBehavior::RAPID_CLICK_DELAY + 0.05f;
    // Each event sits three cells after the one before, with two plain cells between, so the fifth
    // is at cell 15.
    static constexpr int CELL = 3 * 5;  // the sacrifice pad is the fifth event

    // The desk arrived at a pad past the easy early game (no gifts), the pad not yet woken.
    SacpadBehavior& Arrive() {
        // Set before Build and the arrival, so the level is already in place when the event
        // starts.
        director->internalLevel = 7;
        Build(PlanRecord({1, 2, 3, 4, 5, 6, 1, 2}, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 1, 0, -1}, 7, CELL));
        DungeonCellPiece& cell = Cell(CELL);
        EXPECT_EQ(cell.EventName, TurnEventName::Sacrifice);
        cell.PlayerArrived();
        engine().StepSeconds(ARRIVAL);
        // Kept for the tests that check EventComplete, DenyEscape or the arrow.
        handler = cell.Handler();
        SacpadBehavior* pad = handler->SacpadOf();
        EXPECT_NE(pad, nullptr);
        return *pad;
    }
    // Woken: the stone clicked and the intro over.
    SacpadBehavior& Woken() {
        // Interact only starts the intro. The time has to be stepped through before the pad is
        // Active and takes runes.
        SacpadBehavior& pad = Arrive();
        pad.Interact();
        engine().StepSeconds(SacpadBehavior::INTRO_TIME + 0.1f);
        EXPECT_EQ(pad.GetState(), SacpadBehavior::State::Active);
        return pad;
    }
    // This is the manager's own rune, not a copy, so a test can set RuneLevel through it to hand
    // out charges.
    Rune& R(Name name) { return *runes->Find(name); }
    // The player clicks the rune (it goes on the pad), then waits out the lock-out.
    void Put(Name name) {
        R(name).Interact();
        engine().StepSeconds(PAUSE);
    }
    // Slots count from 0. The runes behind a taken one move down, so taking slot 0 twice takes
    // back the first two runes.
    void TakeBack(SacpadBehavior& pad, int slot) {
        pad.SlotObject(slot)->GetComponent<SacSlot>()->Interact();
        engine().StepSeconds(PAUSE);
    }
    // The confirm button carries a SacSlot like the rune slots do. No time is stepped here, so a
    // test sees the payout exactly as the click leaves it.
    void Confirm(SacpadBehavior& pad) { pad.ConfirmButton()->GetComponent<SacSlot>()->Interact(); }
    // A slot takes clicks just while its collider is enabled, which is how empty slots are kept
    // from being clicked.
    bool SlotClickable(SacpadBehavior& pad, int slot) { return pad.SlotObject(slot)->GetComponent<BoxCollider>()->Enabled(); }
    // Gives each case of a loop a fresh dungeon inside one test. Call Arrive or Woken again
    // afterwards and take the pad and runes anew; nothing fetched earlier belongs to the new
    // set-up.
    void Again() {
        TearDown();
        SetUp();
    }

    // Null until Arrive has run, directly or through Woken.
    TurnEventHandler* handler = nullptr;
};

TEST_F(SacpadTest, WakingThePadOpensTheRunesSelection) {
    SacpadBehavior& pad = Arrive();
    EXPECT_EQ(pad.GetState(), SacpadBehavior::State::Idle);
    EXPECT_EQ(runes->CurrentSacPad(), nullptr);
    for (int i = 0; i < SacpadBehavior::SLOTS; ++i) EXPECT_FALSE(SlotClickable(pad, i)) << i;
    pad.Interact();
    EXPECT_TRUE(pad.IsLockedOut());
    EXPECT_FALSE(pad.Stone()->CompareTag(TAG_INTERACT));
    // The two steps fall on either side of the intro's end: at half time the selection is still
    // closed, and a tenth of a second after the full time it is open and the lock-out is over.
    engine().StepSeconds(SacpadBehavior::INTRO_TIME * 0.5f);
    EXPECT_EQ(runes->CurrentSacPad(), nullptr);  // still glowing up
    engine().StepSeconds(SacpadBehavior::INTRO_TIME * 0.5f + 0.1f);
    EXPECT_EQ(runes->CurrentSacPad(), &pad);
    EXPECT_FALSE(pad.IsLockedOut());
    EXPECT_TRUE(R(Name::Bonanza).SacpadSelection);
}

TEST_F(SacpadTest, ConfirmingPaysOutAndUsesThePadUp) {
    struct Case {
        std::vector<Name> put;
        int coins, keys, buffs;
        PermaBuffType buff;
        int symbol;
        bool achievement;
    };
    // The third row has four Bonanza and one CurseBreak. One odd rune makes the five count as
    // mixed, so it pays two coins and a key instead of a buff.
    const Case cases[] = {
        {{Name::Bonanza, Name::ExtendTime, Name::Bonanza}, 2, 0, 0, PermaBuffType::SuperReveal, 1, false},
        {{Name::Bonanza, Name::ExtendTime, Name::Bonanza, Name::CurseBreak}, 0, 1, 0, PermaBuffType::SuperReveal, 2, false},
        {{Name::Bonanza, Name::Bonanza, Name::Bonanza, Name::Bonanza, Name::CurseBreak}, 2, 1, 0, PermaBuffType::SuperReveal, 3, false},
        {{Name::CurseBreak, Name::CurseBreak, Name::CurseBreak, Name::CurseBreak, Name::CurseBreak}, 0, 0, 1, PermaBuffType::SuperCurse, 4, true},
    };
    for (const Case& c : cases) {
        Again();
        SacpadBehavior& pad = Woken();
        // Six levels cover the largest need, five CurseBreak, with one to spare. They are set
        // before the count below is taken, so that the count falls by just the runes put on the
        // pad.
        for (Name n : {Name::Bonanza, Name::ExtendTime, Name::CurseBreak}) R(n).RuneLevel = 6;
        const int before = runes->GetRuneCount();
        LogLines log;
        for (Name n : c.put) Put(n);
        const std::string what = std::to_string(c.put.size()) + " runes, symbol " + std::to_string(c.symbol);
        EXPECT_EQ(runes->GetRuneCount(), before - static_cast<int>(c.put.size())) << what;
        EXPECT_EQ(pad.ConfirmSymbol(), c.symbol) << what;
        // Symbols 4 and 5 stand for five of one kind, so a full match is expected from 4 upwards.
        EXPECT_EQ(pad.FullMatch(), c.symbol >= 4) << what;
        Confirm(pad);
        EXPECT_EQ(loot->GetCoinCount(), c.coins) << what;
        EXPECT_EQ(loot->GetKeyCount(), c.keys) << what;
        // An assertion that stops the test, because the next check reads the first buff in the
        // stack.
        ASSERT_EQ(loot->BuffStack.size(), static_cast<std::size_t>(c.buffs)) << what;
        if (c.buffs > 0) {
            EXPECT_EQ(loot->BuffStack[0]->BuffType, c.buff) << what;
        }
        EXPECT_EQ(log.Count("ACHIEVEMENT_20_ENHANCEMENT"), c.achievement ? 1 : 0) << what;
        // The levels are not given back; the event is done and the pad used up.
        EXPECT_EQ(runes->GetRuneCount(), before - static_cast<int>(c.put.size())) << what;
        // From here on the pad must look spent: the event is complete, the desk may leave, the
        // slots and symbol are back to zero, and the runes selection is closed.
        EXPECT_TRUE(handler->EventComplete) << what;
        EXPECT_FALSE(handler->DenyEscape) << what;
        EXPECT_EQ(pad.GetState(), SacpadBehavior::State::Used) << what;
        EXPECT_EQ(pad.SacIndex(), 0) << what;
        EXPECT_EQ(pad.ConfirmSymbol(), 0) << what;
        EXPECT_FALSE(pad.ConfirmButton()->CompareTag(TAG_INTERACT)) << what;
        EXPECT_FALSE(runes->IsSacpadFull) << what;
        EXPECT_FALSE(R(Name::Bonanza).SacpadSelection) << what;
    }
}

// Five extra-life charges: the heart skill coin, then (once owned) a rune rain;
// any other five once every buff is owned: a rune rain.
TEST_F(SacpadTest, FiveOfAKindWithNothingLeftToGiveRainsRunes) {
    struct Case {
        Name kind;
        bool heartOwned, allBuffs;
        bool heartGiven, rain;
    };
    const Case cases[] = {
        {Name::ExtraLife, false, false, true, false},
        {Name::ExtraLife, true, false, false, true},
        {Name::RevealRandom, false, true, false, true},
    };
    for (const Case& c : cases) {
        Again();
        SacpadBehavior& pad = Woken();
        // Set after waking but before Confirm, as the payout depends on whether the coin is owned
        // at that moment.
        director->heartCoin = c.heartOwned;
        if (c.allBuffs) {
            // Dropping one of every kind leaves no buff to give, which turns the buff for five of
            // a kind into a rain.
            for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) loot->DropPermaBuff(static_cast<PermaBuffType>(t));
        }
        // SacCost is the number of levels one put takes. At two a put the reveal rune needs 5 * 2
        // = 10 levels to fill the pad.
        R(c.kind).RuneLevel = 5 * R(c.kind).SacCost();  // the reveal rune takes two a put
        for (int i = 0; i < 5; ++i) Put(c.kind);
        EXPECT_EQ(pad.ConfirmSymbol(), c.kind == Name::ExtraLife ? 5 : 4);
        // Counted after the puts and before Confirm, so the spent runes are already gone and any
        // rise comes from the payout.
        const int before = runes->GetRuneCount();
        const std::size_t buffs = loot->BuffStack.size();
        Confirm(pad);
        const std::string what = std::to_string(static_cast<int>(c.kind)) + (c.heartOwned ? " heart owned" : "");
        EXPECT_EQ(director->Count("skill coin 1"), c.heartGiven ? 1 : 0) << what;
        EXPECT_EQ(loot->BuffStack.size(), buffs) << what;
        // Steps through the whole rain, one wait for each drop, with a small margin for the last
        // one.
        engine().StepSeconds(RuneManager::RUNE_RAIN_DROPS * RuneManager::RUNE_RAIN_WAIT + 0.2f);
        if (c.rain) {
            // Each drop brings at least one rune, so this is a lower bound. Without rain the count
            // must not move at all.
            EXPECT_GE(runes->GetRuneCount(), before + RuneManager::RUNE_RAIN_DROPS) << what;
        } else {
            EXPECT_EQ(runes->GetRuneCount(), before) << what;
        }
    }
}

TEST_F(SacpadTest, TakingBackARuneMovesTheRunesAfterItDown) {
    SacpadBehavior& pad = Woken();
    const Name order[] = {Name::Bonanza, Name::ExtendTime, Name::CurseBreak, Name::RevealRandom};
    // Two levels are just enough for RevealRandom, which costs two a put; the other three keep one
    // each.
    for (Name n : order) R(n).RuneLevel = 2;
    for (Name n : order) Put(n);
    ASSERT_EQ(pad.SacIndex(), 4);
    EXPECT_EQ(R(Name::ExtendTime).RuneLevel, 1);
    // Slot 1 holds ExtendTime. Its level returns to 2, CurseBreak moves from slot 2 to 1 and
    // RevealRandom from 3 to 2, leaving slot 3 empty and closed to clicks.
    TakeBack(pad, 1);
    EXPECT_EQ(R(Name::ExtendTime).RuneLevel, 2);
    EXPECT_EQ(pad.SacIndex(), 3);
    EXPECT_EQ(pad.RuneAt(0), &R(Name::Bonanza));
    EXPECT_EQ(pad.RuneAt(1), &R(Name::CurseBreak));
    EXPECT_EQ(pad.RuneAt(2), &R(Name::RevealRandom));
    EXPECT_EQ(pad.RuneAt(3), nullptr);
    EXPECT_TRUE(SlotClickable(pad, 2));
    EXPECT_FALSE(SlotClickable(pad, 3));
    EXPECT_EQ(pad.ConfirmSymbol(), 1);  // three again
    // A new rune fills the next slot after the closed gap.
    Put(Name::ExtendTime);
    EXPECT_EQ(pad.RuneAt(3), &R(Name::ExtendTime));
    EXPECT_EQ(pad.ConfirmSymbol(), 2);
}

TEST_F(SacpadTest, RefusedClicksChangeNothing) {
    SacpadBehavior& pad = Woken();
    R(Name::Bonanza).RuneLevel = 6;
    LogLines log;
    // Two puts inside the lock-out: the second is refused.
    R(Name::Bonanza).Interact();
    // No time passes between the two clicks, so this one falls inside the lock-out. Just one level
    // is spent, 6 to 5.
    R(Name::Bonanza).Interact();
    EXPECT_EQ(log.Count("Hold your horses..."), 1);
    EXPECT_EQ(pad.SacIndex(), 1);
    EXPECT_EQ(R(Name::Bonanza).RuneLevel, 5);
    engine().StepSeconds(PAUSE);
    // One rune lies in slot 0, so slot 3 is empty and there is nothing to give back.
    pad.TryRefund(3);
    EXPECT_EQ(log.Count("No rune assigned here"), 1);
    engine().StepSeconds(PAUSE);
    Put(Name::Bonanza);
    Confirm(pad);  // two runes are not enough
    EXPECT_EQ(log.Count("NOT ENOUGH SACK... stranger"), 1);
    EXPECT_EQ(pad.SacIndex(), 2);
    EXPECT_EQ(pad.GetState(), SacpadBehavior::State::Active);
    EXPECT_FALSE(handler->EventComplete);
    EXPECT_EQ(loot->GetCoinCount(), 0);
    // Full: a sixth charge stays with its rune.
    for (int i = 0; i < 3; ++i) Put(Name::Bonanza);
    EXPECT_TRUE(runes->IsSacpadFull);
    // Five of the six levels are on the pad and one is left. A refused click must not spend that
    // last one.
    R(Name::Bonanza).Interact();
    EXPECT_EQ(pad.SacIndex(), 5);
    EXPECT_EQ(R(Name::Bonanza).RuneLevel, 1);
}

TEST_F(SacpadTest, ConfirmingAnIdlePadWakesItInstead) {
    SacpadBehavior& pad = Arrive();
    // On an idle pad the confirm click acts as a click on the stone: the intro starts and nothing
    // is paid.
    Confirm(pad);
    EXPECT_EQ(pad.GetState(), SacpadBehavior::State::Intro);
    EXPECT_FALSE(handler->EventComplete);
}

// The arrow holds the desk while runes lie on the pad; taking them all back frees it.
TEST_F(SacpadTest, TheArrowWaitsWhileRunesLieOnThePad) {
    SacpadBehavior& pad = Woken();
    R(Name::Bonanza).RuneLevel = 3;
    Put(Name::Bonanza);
    Put(Name::Bonanza);
    EXPECT_TRUE(handler->DenyEscape);
    handler->Arrow()->Interact();
    // A second is given for any move to show, so the unchanged index means the arrow really was
    // held.
    engine().StepSeconds(1.0f);
    EXPECT_EQ(mover->MoveIndex(), CELL);
    TakeBack(pad, 0);
    EXPECT_TRUE(handler->DenyEscape);
    // Slot 0 again: the second rune moved down when the first was taken. Only now is the pad empty
    // and the desk free.
    TakeBack(pad, 0);
    EXPECT_FALSE(handler->DenyEscape);
    EXPECT_EQ(R(Name::Bonanza).RuneLevel, 3);
    // Leaving now: the consolation's rune, the selection handed back, the pad done.
    handler->Arrow()->Interact();
    EXPECT_EQ(runes->SacPadCancels(), 1);
    EXPECT_EQ(runes->CurrentSacPad(), nullptr);
    EXPECT_GT(runes->GetRuneCount(), 3);
    EXPECT_EQ(pad.GetState(), SacpadBehavior::State::Used);
    // Leaving uses the pad up without completing the event; only a confirmed sacrifice does that.
    EXPECT_FALSE(handler->EventComplete);
}

// The cell's clean-up takes the pad away: a used pad leaves the runes alone,
// one still choosing hands the selection back.
TEST_F(SacpadTest, APadThatGoesHandsBackOnlyASelectionItStillHolds) {
    // With confirm the pad has already closed the selection, so destroying it must count no
    // cancel. Without it the pad still holds the selection and must cancel exactly once.
    for (bool confirm : {true, false}) {
        Again();
        SacpadBehavior& pad = Woken();
        R(Name::Bonanza).RuneLevel = 3;
        for (int i = 0; i < 3; ++i) Put(Name::Bonanza);
        if (confirm) Confirm(pad);
        scene().Destroy(pad.gameObject());
        // Gives the destruction time to take effect before the runes are checked.
        engine().StepFrames(2);
        EXPECT_EQ(runes->SacPadCancels(), confirm ? 0 : 1) << confirm;
        EXPECT_FALSE(R(Name::Bonanza).SacpadSelection) << confirm;
    }
}

// Should the cell be left with runes still on the pad, they go back to their runes.
TEST_F(SacpadTest, CancellingGivesBackWhatStillLiesOnThePad) {
    SacpadBehavior& pad = Woken();
    R(Name::Bonanza).RuneLevel = 2;
    R(Name::CurseBreak).RuneLevel = 1;
    Put(Name::Bonanza);
    Put(Name::CurseBreak);
    // The kinds are interleaved and both runes are now at level 0, so the cancel has to return
    // each charge to its own rune: two to Bonanza and one to CurseBreak.
    Put(Name::Bonanza);
    pad.ConsolationCancel();
    EXPECT_EQ(R(Name::Bonanza).RuneLevel, 2);
    EXPECT_EQ(R(Name::CurseBreak).RuneLevel, 1);
    EXPECT_EQ(pad.SacIndex(), 0);
    EXPECT_EQ(pad.RuneAt(0), nullptr);
}

}  // namespace
}  // namespace lex
