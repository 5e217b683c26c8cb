// An event cell from the desk's arrival to its departure: the gifts of the
// easy early game, the event arrow's states and shakes, leaving a completed
// event, and leaving one undone with its consolation prize and curse mark.
#include "engine/scene/SpriteRenderer.h"
#include "tests/core/LogLines.h"
#include "tests/dungeon/DungeonFixture.h"

#include <string>

namespace lex {
namespace {

// A mark cut into the curse meter holds the desk this long.
constexpr float MARK_TIME = CurseManager::MARK_WAIT + CurseManager::MARK_SETTLE;

using test::PlanRecord;

// The events 1 to 6 in order, and two more halls for the desk to leave the last to.
std::vector<int> SixEvents() { return {1, 2, 3, 4, 5, 6, 1, 2}; }

class TurnEventHandlerTest : public test::DungeonTest {
protected:
    static constexpr float ARRIVAL = TurnEventHandler::TUTORIAL_DELAY + TurnEventHandler::START_DELAY + 0.1f;

    // Halls of two plain cells each, ending in the events 1 to 6 in order (a
    // free chest on destination 3, ..., the escape door on 18) and one more,
    // with the desk loaded on the event's cell and arrived there.
    TurnEventHandler& ArriveAt(TurnEventName event, int internal = 1, int external = 1) {
        director->internalLevel = internal;
        director->externalLevel = external;
        cellIndex = 3 * EventValue(event);
        Build(PlanRecord(SixEvents(), {2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 1, 0, -1}, 7, cellIndex));
        DungeonCellPiece& cell = Cell(cellIndex);
        EXPECT_EQ(cell.EventName, event);
        EXPECT_NE(cell.Handler(), nullptr);
        cell.PlayerArrived();
        engine().StepSeconds(ARRIVAL);
        return *cell.Handler();
    }
    ContinueButton& ArrowOf(TurnEventHandler& handler) {
        EXPECT_NE(handler.Arrow(), nullptr);
        return *handler.Arrow();
    }
    Color ArrowColor(TurnEventHandler& handler) {
        return handler.Arrow()->transform().Find("ArrowPicture")->gameObject().GetComponent<SpriteRenderer>()->color;
    }
    bool Blocked(TurnEventHandler& handler) {
        return handler.transform().Find("InteractBlocker")->gameObject().ActiveSelf();
    }
    // Starts a new scene for the next case of a table.
    void Again() {
        TearDown();
        SetUp();
    }

    int cellIndex = 0;
};

TEST_F(TurnEventHandlerTest, TheEasyEarlyGameGivesEachEventsGiftOnEveryVisit) {
    struct Case {
        TurnEventName event;
        int internal, external;
        int keys, coins, runes;
    };
    const Case cases[] = {
        {TurnEventName::FreeChest, 1, 1, 0, 0, 0},   {TurnEventName::LockedChest, 1, 1, 1, 0, 0},
        {TurnEventName::LockedChest, 4, 1, 1, 0, 0}, {TurnEventName::Shop, 2, 1, 0, 2, 0},
        {TurnEventName::Well, 3, 1, 0, 1, 0},        {TurnEventName::Sacrifice, 1, 1, 0, 0, 5},
        {TurnEventName::Escape, 1, 1, 0, 0, 0},      {TurnEventName::LockedChest, 5, 1, 0, 0, 0},
        {TurnEventName::Shop, 1, 2, 0, 0, 0},        {TurnEventName::Sacrifice, 1, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Again();
        TurnEventHandler& handler = ArriveAt(c.event, c.internal, c.external);
        const std::string what = std::to_string(EventValue(c.event)) + " at " + std::to_string(c.internal) + "/" +
                                 std::to_string(c.external);
        EXPECT_FALSE(Blocked(handler)) << what;
        EXPECT_EQ(loot->GetKeyCount(), c.keys) << what;
        EXPECT_EQ(loot->GetCoinCount(), c.coins) << what;
        // The pad's first page tops the runes up past four charges (a drop may give more than one).
        if (c.runes > 0) EXPECT_GT(runes->GetRuneCount(), 4) << what;
        else EXPECT_EQ(runes->GetRuneCount(), 0) << what;
        EXPECT_TRUE(tutorial->IsUnlocked(TutorialType::Events)) << what;
    }
}

TEST_F(TurnEventHandlerTest, TheSacrificePadsRunesComeOnlyWithItsFirstPage) {
    ArriveAt(TurnEventName::Sacrifice);
    const int topped = runes->GetRuneCount();
    ASSERT_GT(topped, 4);
    // A second pad later in the run: its page is no longer new.
    builder->IncrementIndexBuild();
    DungeonCellPiece& later = Cell(mover->DestinationCount() - 1);
    later.SetTurnEvent(EventValue(TurnEventName::Sacrifice), 1, false);
    later.PlayerArrived();
    engine().StepSeconds(ARRIVAL);
    EXPECT_EQ(runes->GetRuneCount(), topped);
    EXPECT_TRUE(tutorial->IsUnlocked(TutorialType::Sacpad));
}

// Leaving undone: the prize at once, the move after the consolation's wait
// and the curse's mark (3.45 seconds later).
TEST_F(TurnEventHandlerTest, LeavingAnEventUndoneGivesItsConsolationPrize) {
    struct Case {
        TurnEventName event;
        int luck, keys, coins, runes, padCancels, sapphireChecks;
    };
    const Case cases[] = {
        {TurnEventName::FreeChest, 3, 0, 0, 0, 0, 0}, {TurnEventName::LockedChest, 0, 1, 0, 0, 0, 0},
        {TurnEventName::Shop, 0, 0, 1, 0, 0, 0},      {TurnEventName::Well, 0, 0, 1, 0, 0, 0},
        {TurnEventName::Sacrifice, 0, 0, 0, 1, 1, 0}, {TurnEventName::Escape, 3, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Again();
        // Past the easy early game: no gifts on arrival to tell apart from the prize.
        TurnEventHandler& handler = ArriveAt(c.event, 7, 1);
        const std::string what = std::to_string(EventValue(c.event));
        director->steps.clear();
        ContinueButton& arrow = ArrowOf(handler);
        arrow.Interact();
        EXPECT_TRUE(Blocked(handler)) << what;
        EXPECT_EQ(director->luck, c.luck) << what;
        EXPECT_EQ(loot->GetKeyCount(), c.keys) << what;
        EXPECT_EQ(loot->GetCoinCount(), c.coins) << what;
        EXPECT_EQ(runes->GetRuneCount(), c.runes) << what;
        EXPECT_EQ(runes->SacPadCancels(), c.padCancels) << what;
        EXPECT_EQ(director->Count("sapphire check"), c.sapphireChecks) << what;
        EXPECT_LT(glm::length(ArrowColor(handler) - ContinueButton::CURSED_COLOR), 1e-5f) << what;
        EXPECT_EQ(mover->MoveIndex(), cellIndex) << what;
        engine().StepSeconds(ContinueButton::CONSOLATION_WAIT + MARK_TIME + ContinueButton::AFTER_CURSE_WAIT + 0.1f);
        EXPECT_EQ(mover->MoveIndex(), cellIndex + 1) << what;
        EXPECT_EQ(director->Count("save"), 1) << what;
        EXPECT_EQ(builder->MaxBuildIndex(), 8) << what;
    }
}

// The curse mark comes past the easy early game, after the consolation's wait,
// and the desk waits for the curse's cinematic.
TEST_F(TurnEventHandlerTest, PastTheEasyEarlyGameLeavingUndoneFillsTheCurseMeter) {
    struct Case {
        int internal, external;
        bool cursed;
    };
    const Case cases[] = {{1, 1, false}, {4, 1, false}, {5, 1, true}, {1, 2, true}, {3, 3, true}};
    for (const Case& c : cases) {
        Again();
        TurnEventHandler& handler = ArriveAt(TurnEventName::Shop, c.internal, c.external);
        const std::string what = std::to_string(c.internal) + "/" + std::to_string(c.external);
        GameData nearlyFull;  // so the mark is the eighth: the whole curse cinematic, 2.25 s
        nearlyFull.CurseMeterLevel = 7;
        curses->LoadData(nearlyFull);
        ArrowOf(handler).Interact();
        engine().StepSeconds(ContinueButton::CONSOLATION_WAIT - 0.2f);
        EXPECT_EQ(curses->Fills(), 0) << what;
        engine().StepSeconds(0.3f);
        EXPECT_EQ(curses->Fills(), c.cursed ? 1 : 0) << what;
        EXPECT_EQ(curses->CinematicPlaying, c.cursed) << what;
        engine().StepSeconds(ContinueButton::AFTER_CURSE_WAIT + 0.3f);
        EXPECT_EQ(mover->MoveIndex(), c.cursed ? cellIndex : cellIndex + 1) << what;
        engine().StepSeconds(2.25f);
        EXPECT_FALSE(curses->CinematicPlaying) << what;
        EXPECT_EQ(curses->GetCurseMeter(), c.cursed ? 0 : 7) << what;
        engine().StepSeconds(ContinueButton::AFTER_CURSE_WAIT);
        EXPECT_EQ(mover->MoveIndex(), cellIndex + 1) << what;
        EXPECT_EQ(director->Count("save"), 1) << what;
    }
}

TEST_F(TurnEventHandlerTest, ACompletedEventIsLeftAtOnceAndSavedWithTheNextCell) {
    TurnEventHandler& handler = ArriveAt(TurnEventName::Well, 7, 2);
    ContinueButton& arrow = ArrowOf(handler);
    handler.SetComplete();
    handler.SetComplete();  // once is enough
    EXPECT_EQ(director->Count("status=2"), 1);
    EXPECT_LT(glm::length(ArrowColor(handler) - ContinueButton::COMPLETE_COLOR), 1e-5f);
    EXPECT_TRUE(arrow.ShakesContinuously());
    director->steps.clear();
    const int levelsBefore = builder->MaxBuildIndex();
    arrow.Interact();
    // The move, the next hall and the save, all in the frame of the press.
    EXPECT_EQ(mover->MoveIndex(), cellIndex + 1);
    EXPECT_EQ(builder->MaxBuildIndex(), levelsBefore + 1);
    EXPECT_EQ(director->steps.back(), "save");
    GameData saved;
    mover->SaveData(saved);
    EXPECT_EQ(saved.DungeonMoveIndex, cellIndex + 1);
    EXPECT_EQ(director->luck, 0);
    engine().StepSeconds(3.0f);
    EXPECT_EQ(curses->Fills(), 0);
    EXPECT_EQ(mover->MoveIndex(), cellIndex + 1);
}

TEST_F(TurnEventHandlerTest, TheArrowTakesOnePressAndNoneBeforeTheDeskArrives) {
    director->internalLevel = 7;
    Build(PlanRecord(SixEvents(), {2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 1, 0, -1}, 7, 2));
    TurnEventHandler& handler = *Cell(3).Handler();
    ContinueButton& arrow = ArrowOf(handler);
    // The cell ahead of the desk: its arrow only shakes.
    arrow.Interact();
    engine().StepFrames(2);
    EXPECT_EQ(mover->MoveIndex(), 2);
    EXPECT_TRUE(arrow.IsShaking());
    Move();
    engine().StepSeconds(ARRIVAL);
    handler.SetComplete();
    arrow.Interact();
    arrow.Interact();
    engine().StepFrames(2);
    arrow.Interact();
    engine().StepSeconds(3.0f);
    EXPECT_EQ(mover->MoveIndex(), 4);
    EXPECT_EQ(director->Count("save"), 1);
}

TEST_F(TurnEventHandlerTest, ClicksAreRefusedWhileTheEventIsBusyAndDroppedWhileTheTraySlides) {
    TurnEventHandler& handler = ArriveAt(TurnEventName::Well, 7, 2);
    ContinueButton& arrow = ArrowOf(handler);
    director->movingRunesLoots = true;
    arrow.Interact();
    EXPECT_FALSE(arrow.IsShaking());  // silently
    director->movingRunesLoots = false;
    handler.SetBusy(true);
    EXPECT_LT(glm::length(ArrowColor(handler) - ContinueButton::DISABLED_COLOR), 1e-5f);
    engine().StepSeconds(ContinueButton::SHAKE_TIME + 0.1f);
    arrow.Interact();
    EXPECT_TRUE(arrow.IsShaking());
    engine().StepSeconds(ContinueButton::CONSOLATION_WAIT + 1.0f);
    EXPECT_EQ(mover->MoveIndex(), cellIndex);
    handler.SetBusy(false);
    EXPECT_LT(glm::length(ArrowColor(handler) - ContinueButton::DEFAULT_COLOR), 1e-5f);
    arrow.Interact();
    engine().StepSeconds(ContinueButton::CONSOLATION_WAIT + MARK_TIME + 1.0f);
    EXPECT_EQ(mover->MoveIndex(), cellIndex + 1);
}

TEST_F(TurnEventHandlerTest, RepeatedClicksRestartTheShakeInsteadOfStackingShakes) {
    director->internalLevel = 7;
    Build(PlanRecord(SixEvents(), {2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 1, 0, -1}, 7, 2));
    ContinueButton& arrow = ArrowOf(*Cell(3).Handler());  // ahead of the desk: a click only shakes
    const Quat rest = arrow.transform().LocalRotation();
    arrow.Interact();
    engine().StepSeconds(0.01f);
    EXPECT_GT(std::abs(glm::dot(arrow.transform().LocalRotation(), rest)), 0.0f);
    engine().StepSeconds(1.5f);
    arrow.Interact();
    EXPECT_LT(arrow.ShakeTime(), 0.05f);
    // One shake, two seconds from the last click: the first one's end does not stop it.
    engine().StepSeconds(1.0f);
    EXPECT_TRUE(arrow.IsShaking());
    EXPECT_GT(arrow.ShakeTime(), 0.9f);
    EXPECT_LT(arrow.ShakeTime(), 1.1f);
    engine().StepSeconds(1.1f);
    EXPECT_FALSE(arrow.IsShaking());
}

TEST_F(TurnEventHandlerTest, ACompletedEventsArrowShakesEveryFewSecondsUnlessBusy) {
    TurnEventHandler& handler = ArriveAt(TurnEventName::Well, 7, 2);
    ContinueButton& arrow = ArrowOf(handler);
    handler.SetComplete();
    engine().StepSeconds(ContinueButton::SHAKE_TIME + 0.05f);
    EXPECT_FALSE(arrow.IsShaking());
    engine().StepSeconds(ContinueButton::SHAKE_PERIOD - ContinueButton::SHAKE_TIME);
    EXPECT_TRUE(arrow.IsShaking());
    handler.DenyEscape = true;  // as a chest does while it opens
    engine().StepSeconds(ContinueButton::SHAKE_TIME + 0.05f);
    EXPECT_FALSE(arrow.IsShaking());
    engine().StepSeconds(2.0f * ContinueButton::SHAKE_PERIOD);
    EXPECT_FALSE(arrow.IsShaking());
}

TEST_F(TurnEventHandlerTest, TheCellIsTidiedAwayAfterTheDeskHasLeft) {
    TurnEventHandler& handler = ArriveAt(TurnEventName::Shop, 1, 2);
    const Ref<TurnEventHandler> chunk(&handler);
    ArrowOf(handler).Interact();
    // Marks already queued: the consolation's mark waits behind them, past the chunk's clean-up time.
    const int queued = static_cast<int>(TurnEventHandler::CLEAN_UP_DELAY / MARK_TIME) + 2;
    for (int i = 0; i < queued; ++i) curses->FillCurseMeter();
    engine().StepSeconds(TurnEventHandler::CLEAN_UP_DELAY + 1.0f);
    EXPECT_TRUE(chunk);
    EXPECT_EQ(mover->MoveIndex(), cellIndex);
    for (int i = 0; i < 100 && curses->CinematicPlaying; ++i) engine().StepSeconds(0.1f);
    EXPECT_FALSE(curses->CinematicPlaying);
    engine().StepSeconds(ContinueButton::AFTER_CURSE_WAIT + 0.1f);
    EXPECT_EQ(mover->MoveIndex(), cellIndex + 1);
    engine().StepFrames(2);
    EXPECT_FALSE(chunk);
}

TEST_F(TurnEventHandlerTest, TheShopIsPatronizedOnceAndOffersItsTipJar) {
    TurnEventHandler& handler = ArriveAt(TurnEventName::Shop, 7, 2);
    EXPECT_NE(handler.Merchant(), nullptr);
    test::LogLines log;
    handler.ShopPatronize();
    EXPECT_TRUE(handler.EventComplete);
    EXPECT_NE(handler.TipJar(), nullptr);
    handler.ShopPatronize();
    EXPECT_EQ(log.Count("Shop already patronized, thanks"), 1);
    EXPECT_EQ(director->Count("status=2"), 1);
}

TEST_F(TurnEventHandlerTest, TheEscapeDoorSpawnsNothingOfItsOwn) {
    test::LogLines log;
    TurnEventHandler& handler = ArriveAt(TurnEventName::Escape);
    EXPECT_EQ(log.Count("Nothing special to spawn for escape"), 1);
    EXPECT_NE(handler.EscapeDoor(), nullptr);
}

}  // namespace
}  // namespace lex
