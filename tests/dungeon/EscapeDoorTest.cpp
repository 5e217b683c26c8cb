// The escape door on its cell, stepped frame by frame: the click without and
// with the three keys and while busy, the unlock's timeline (keys, dissolve,
// ajar), the finale's (rewards, then the flight), and leaving the door
// through the event arrow (keys given back, the sapphire check).
#include "powers/LootDirector.h"
#include "tests/core/LogLines.h"
#include "tests/dungeon/DungeonFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lex {
namespace {

// The loot record as the run director would keep it.
class LootBook : public Component, public LootDirector {
public:
    void AddLootToIndex(LootType loot) override { codes.push_back(static_cast<int>(loot)); }
    void AddLootToIndex(PermaBuffType buff) override { codes.push_back(static_cast<int>(buff) + 7); }
    void AddLootToIndex(int code) override { codes.push_back(code); }
    void RewardCoin(int) override {}
    void EscapeKeyFound(LootType) override {}
    void SetReadyToEscape() override {}
    int Luck() const override { return 0; }
    void ConsumeLuck() override {}
    void AddTutorialPage(LootTutorial) override {}
    int Count(LootType type) const { return static_cast<int>(std::count(codes.begin(), codes.end(), static_cast<int>(type))); }
    std::vector<int> codes;
};

using test::PlanRecord;

// From the click to the end of the dissolve, and to the door standing ajar.
constexpr float KEYS_IN = EscapeDoorBehavior::KEYS * EscapeDoorBehavior::KEY_GAP;
constexpr float DISSOLVE_START = KEYS_IN + EscapeDoorBehavior::KEYS_TURN_WAIT + EscapeDoorBehavior::DISSOLVE_DELAY;
constexpr float LOCK_GONE = DISSOLVE_START + EscapeDoorBehavior::DISSOLVE_TIME + EscapeDoorBehavior::DISSOLVED_WAIT;
constexpr float AJAR = LOCK_GONE + EscapeDoorBehavior::AJAR_WAIT;

class EscapeDoorTest : public test::DungeonTest {
protected:
    static constexpr float ARRIVAL = TurnEventHandler::TUTORIAL_DELAY + TurnEventHandler::START_DELAY + 0.1f;
    static constexpr int DOOR_CELL = 18;  // the sixth event of the plan: the escape door

    void SetUp() override {
        DungeonTest::SetUp();
        book = &director->gameObject().AddComponent<LootBook>();
    }
    // The desk loaded and arrived on the door's cell, past the easy early game.
    TurnEventHandler& ArriveAtDoor() {
        director->internalLevel = 7;
        Build(PlanRecord({1, 2, 3, 4, 5, 6, 1, 2}, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 1, 0, -1}, 7, DOOR_CELL));
        DungeonCellPiece& cell = Cell(DOOR_CELL);
        EXPECT_EQ(cell.EventName, TurnEventName::Escape);
        cell.PlayerArrived();
        engine().StepSeconds(ARRIVAL);
        handler = cell.Handler();
        EXPECT_NE(handler, nullptr);
        door = handler ? handler->EscapeDoorOf() : nullptr;
        EXPECT_NE(door, nullptr);
        return *handler;
    }
    void GiveKeys(int n) {
        const LootType keys[] = {LootType::TreasureEK, LootType::WellEK, LootType::ShopEK};
        for (int i = 0; i < n; ++i) loot->DropFixed(keys[i]);
    }
    std::string Hinge() const {
        return door->transform().Find("Hinge")->gameObject().GetComponent<Animator>()->CurrentState();
    }
    AudioSource& Ambience() const { return *door->transform().Find("Ambience")->gameObject().GetComponent<AudioSource>(); }
    int KeysInLock() const {
        int n = 0;
        for (int i = 0; i < EscapeDoorBehavior::KEYS; ++i) n += door->KeyInLock(i) ? 1 : 0;
        return n;
    }
    // Unlocks the door with the three keys and waits until it stands ajar.
    void Unlock() {
        GiveKeys(3);
        door->Interact();
        engine().StepSeconds(AJAR + 0.1f);
        ASSERT_TRUE(door->IsAjar());
    }
    // Leaves through the event arrow and lets the desk go on and the cell tidy up.
    void Leave() {
        handler->Arrow()->Interact();
        engine().StepSeconds(ContinueButton::CONSOLATION_WAIT + ContinueButton::AFTER_CURSE_WAIT + 4.0f);
        EXPECT_EQ(mover->MoveIndex(), DOOR_CELL + 1);
    }
    void Again() {
        TearDown();
        SetUp();
    }

    LootBook* book = nullptr;
    TurnEventHandler* handler = nullptr;
    EscapeDoorBehavior* door = nullptr;
};

TEST_F(EscapeDoorTest, TheClickRattlesALockedDoorUnlocksWithTheKeysAndIsRefusedWhileBusy) {
    struct Case {
        int keys;
        bool ignoreKeys;
        bool unlocks;
    };
    for (const Case c : {Case{0, false, false}, Case{2, false, false}, Case{3, false, true}, Case{0, true, true}}) {
        Again();
        ArriveAtDoor();
        const std::string what = std::to_string(c.keys) + (c.ignoreKeys ? " ignoring keys" : "");
        GiveKeys(c.keys);
        door->IgnoreKeyCount = c.ignoreKeys;
        test::LogLines log;
        door->Interact();
        engine().StepFrames(2);
        EXPECT_EQ(door->IsBusy(), c.unlocks) << what;
        EXPECT_EQ(handler->DenyEscape, c.unlocks) << what;
        EXPECT_EQ(log.Count("You didn't get all the keys"), c.unlocks ? 0 : 1) << what;
        EXPECT_EQ(Hinge(), c.unlocks ? "Closed" : "Rattle") << what;
        EXPECT_EQ(KeysInLock(), c.unlocks ? 1 : 0) << what;
        // A second click: refused while the door works, another rattle when it is locked.
        door->Interact();
        EXPECT_EQ(log.Count("Door is very busy!"), c.unlocks ? 1 : 0) << what;
        EXPECT_EQ(log.Count("You didn't get all the keys"), c.unlocks ? 0 : 2) << what;
        EXPECT_EQ(loot->EscapeKeyCount, c.keys) << what;
    }
}

TEST_F(EscapeDoorTest, TheUnlockSlidesTheKeysInDissolvesTheLockAndLeavesTheDoorAjar) {
    ArriveAtDoor();
    GiveKeys(3);
    const auto lockRenderer = Ref<MeshRenderer>(door->transform().Find("BigLock")->gameObject().GetComponent<MeshRenderer>());
    door->Interact();
    // The keys one by one, a quarter of a second apart.
    const struct {
        float at;
        int keys;
    } entering[] = {{0.05f, 1}, {0.3f, 2}, {0.55f, 3}};
    float now = 0.0f;
    for (const auto& step : entering) {
        engine().StepSeconds(step.at - now);
        now = step.at;
        EXPECT_EQ(KeysInLock(), step.keys) << step.at << " s";
    }
    engine().StepSeconds(DISSOLVE_START - 0.1f - now);
    EXPECT_FLOAT_EQ(door->DissolveAmount(), 0.0f);
    const auto* sparks = door->transform().Find("DissolveSparks")->gameObject().GetComponent<ParticleEffect>();
    EXPECT_TRUE(sparks->IsPlaying()) << "the dissolve's effect starts with its sound";
    // Halfway through the dissolve, lock, keys and effect stand at the same amount.
    engine().StepSeconds(0.1f + EscapeDoorBehavior::DISSOLVE_TIME * 0.5f);
    const float half = EscapeDoorBehavior::DISSOLVE_RATE * EscapeDoorBehavior::DISSOLVE_TIME * 0.5f;
    EXPECT_NEAR(door->DissolveAmount(), half, 0.03f);
    EXPECT_NEAR(lockRenderer->material.GetFloat(EscapeDoorBehavior::DISSOLVE_AMOUNT), half, 0.03f);
    EXPECT_NEAR(sparks->GetFloat(EscapeDoorBehavior::DISSOLVE_PERIOD), half, 0.03f);
    for (int i = 0; i < EscapeDoorBehavior::KEYS; ++i) {
        const auto* key = door->KeyInLock(i)->GetComponent<MeshRenderer>();
        EXPECT_NEAR(key->material.GetFloat(EscapeDoorBehavior::DISSOLVE_AMOUNT), half, 0.03f) << i;
    }
    EXPECT_FALSE(door->LockGone());
    EXPECT_EQ(Ambience().PlayingClip()->Name(), "muffled");

    engine().StepSeconds(LOCK_GONE - 0.02f - DISSOLVE_START - EscapeDoorBehavior::DISSOLVE_TIME * 0.5f);
    constexpr float LOOP_AT = 1.25f;  // where the muffled loop has got to as the door swings
    Ambience().Core().SetTime(LOOP_AT);
    engine().StepSeconds(0.07f);
    EXPECT_TRUE(door->LockGone());
    EXPECT_FALSE(lockRenderer);
    EXPECT_FLOAT_EQ(door->DissolveAmount(), EscapeDoorBehavior::DISSOLVE_RATE * EscapeDoorBehavior::DISSOLVE_TIME);
    EXPECT_EQ(Hinge(), "Ajar");
    // The ambience comes through clear, from where the muffled one had got to.
    ASSERT_NE(Ambience().PlayingClip(), nullptr);
    EXPECT_EQ(Ambience().PlayingClip()->Name(), "unmuffled");
    EXPECT_NEAR(Ambience().PlaybackTime(), LOOP_AT, 0.15f);
    EXPECT_TRUE(door->IsBusy());
    EXPECT_TRUE(handler->DenyEscape);

    engine().StepSeconds(EscapeDoorBehavior::AJAR_WAIT);
    EXPECT_TRUE(door->IsAjar());
    EXPECT_FALSE(door->IsBusy());
    EXPECT_FALSE(handler->DenyEscape);
    EXPECT_EQ(loot->EscapeKeyCount, 3) << "the keys are not used up";
}

TEST_F(EscapeDoorTest, TheSecondClickOpensTheDoorAndEndsTheRunWithItsRewardsOnce) {
    for (const bool sapphire : {false, true}) {
        Again();
        director->sapphirePassed = sapphire;
        ArriveAtDoor();
        EXPECT_EQ(door->IsSapphireDoor(), sapphire);
        Unlock();
        director->steps.clear();
        door->Interact();
        engine().StepFrames(2);
        EXPECT_EQ(Hinge(), "Open");
        EXPECT_TRUE(handler->DenyEscape);
        EXPECT_EQ(director->steps, std::vector<std::string>{"hide controls"});
        engine().StepSeconds(EscapeDoorBehavior::FULL_OPEN_WAIT - 0.1f);
        EXPECT_EQ(director->Count("finale"), 0);
        engine().StepSeconds(0.2f);
        std::vector<std::string> expected{"hide controls", "status=2", "event=6", "reward Emerald", "reward Amber"};
        if (sapphire) expected.emplace_back("reward Sapphire");
        expected.emplace_back("finale");
        EXPECT_EQ(director->steps, expected) << "sapphire " << sapphire;
        // More clicks once the finale runs grant nothing more.
        test::LogLines log;
        door->Interact();
        door->Interact();
        engine().StepSeconds(3.0f);
        EXPECT_EQ(log.Count("Door is very busy!"), 2);
        EXPECT_EQ(director->Count("reward Emerald"), 1);
        EXPECT_EQ(director->Count("finale"), 1);
    }
}

TEST_F(EscapeDoorTest, LeavingTheDoorGivesBackKeysInItsLockAndChecksForTheSapphire) {
    struct Case {
        int keys;
        bool unlocked;
        int keysAnnouncedAgain;
    };
    for (const Case c : {Case{3, true, 1}, Case{3, false, 0}, Case{2, false, 0}}) {
        Again();
        ArriveAtDoor();
        const std::string what = std::to_string(c.keys) + (c.unlocked ? " unlocked" : " locked");
        if (c.unlocked) {
            Unlock();
        } else {
            GiveKeys(c.keys);
        }
        const int wellBefore = book->Count(LootType::WellEK);
        const int shopBefore = book->Count(LootType::ShopEK);
        director->steps.clear();
        Leave();
        EXPECT_EQ(loot->EscapeKeyCount, c.keys) << what;
        EXPECT_EQ(book->Count(LootType::WellEK) - wellBefore, c.keysAnnouncedAgain) << what;
        EXPECT_EQ(book->Count(LootType::ShopEK) - shopBefore, c.keysAnnouncedAgain) << what;
        EXPECT_EQ(director->Count("sapphire check"), 1) << what;
        EXPECT_FALSE(Ambience().IsPlaying()) << what << ": the ambience fades out";
    }
}

}  // namespace
}  // namespace lex
