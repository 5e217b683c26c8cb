// The shop's pieces on their own: the merchant's blink (frames 0 to 4 and
// back), his sound queue (a clip at most once in it, one after another),
// and the lurker, who never stays in a shop, goes half the time elsewhere,
// and shows only after its wait, then blinks.
#include "dungeon/DungeonGuyBehavior.h"
#include "dungeon/MerchantBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/audio/Synth.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "tests/core/TestEngine.h"

#include <vector>

namespace lex {
namespace {

class ShopPiecesTest : public test::EngineTest {
protected:
    // An event chunk of the given event with n lurkers in it.
    std::vector<Ref<DungeonGuyBehavior>> Lurkers(TurnEventName event, int n) {
        GameObject& chunk = scene().CreateObject("Chunk");
        // The event is set before any lurker is made and before a frame runs, so it is in place
        // when they choose whether to stay.
        chunk.AddComponent<TurnEventHandler>()._eventName = event;
        std::vector<Ref<DungeonGuyBehavior>> lurkers;
        for (int i = 0; i < n; ++i) {
            GameObject& o = scene().CreateObject("Lurker", &chunk.transform());
            DungeonGuyBehavior::Setup setup;
            setup.spriteRenderer = o.AddComponent<SpriteRenderer>();
            setup.blinkAnimation = o.AddComponent<Animator>();
            lurkers.emplace_back(&o.AddComponent<DungeonGuyBehavior>(setup));
        }
        // Lets the lurkers start and those who go be removed before the caller looks.
        engine().StepFrames(2);
        return lurkers;
    }
};

TEST_F(ShopPiecesTest, TheMerchantBlinksThroughHisFramesAndBack) {
    MerchantBehavior::Setup setup;
    setup.maxWaitTime = 1.0f;  // a blink every second at most
    auto& merchant = scene().CreateObject("Merchant").AddComponent<MerchantBehavior>(setup);
    std::vector<int> seen;
    for (int frame = 0; frame < 240; ++frame) {
        engine().StepFrames(1);
        // Records only changes, so a frame held for several steps counts once. One full blink then
        // gives nine entries, 0 up to 4 and back to 0, which is the least the check below accepts.
        if (seen.empty() || seen.back() != merchant.AnimIndex()) seen.push_back(merchant.AnimIndex());
    }
    // Every blink runs 0 1 2 3 4 3 2 1 0, never jumping a frame.
    ASSERT_GE(seen.size(), 9u);
    // Neighbouring entries may differ by one in either direction, so both a skipped frame and a
    // jump straight back to 0 would fail.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(std::abs(seen[i] - seen[i - 1]), 1) << i;
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), MerchantBehavior::BLINK_FRAMES - 1);
}

TEST_F(ShopPiecesTest, TheMerchantSaysEachClipOnceInTurn) {
    MerchantBehavior::Setup setup;
    // Silent clips of a known length: only their half second matters to the queue's timing.
    setup.patronizedSound = Synth::Render("pleased", Synth::Silence(0.5f));
    setup.tippedSound = Synth::Render("tipped", Synth::Silence(0.5f));
    auto& merchant = scene().CreateObject("Merchant").AddComponent<MerchantBehavior>(setup);
    engine().StepFrames(1);
    merchant.UpdateAnimationState(MerchantBehavior::PATRONIZED);
    merchant.UpdateAnimationState(MerchantBehavior::PATRONIZED);
    // Three calls, but two waiting clips, because the second PATRONIZED finds its clip already in
    // the queue. The state changes at once to TIPPED, although that sound has yet to play.
    merchant.UpdateAnimationState(MerchantBehavior::TIPPED);
    EXPECT_EQ(merchant.PendingSounds().size(), 2u) << "a clip already waiting is not queued again";
    EXPECT_EQ(merchant.State(), MerchantBehavior::TIPPED);
    // One clip and the gap after it, with a small margin. The first clip has left the queue by
    // then and the second has not finished.
    engine().StepSeconds(0.5f + MerchantBehavior::SOUND_GAP + 0.1f);
    EXPECT_EQ(merchant.PendingSounds().size(), 1u);
    engine().StepSeconds(0.5f + MerchantBehavior::SOUND_GAP + 0.1f);
    EXPECT_TRUE(merchant.PendingSounds().empty());
    // The routine ends once the queue has run empty.
    EXPECT_FALSE(merchant.AudioRoutineActive());
}

TEST_F(ShopPiecesTest, TheLurkerNeverStaysInAShopAndHalfTheTimeElsewhere) {
    int stayed = 0;
    for (const Ref<DungeonGuyBehavior>& lurker : Lurkers(TurnEventName::Shop, 20)) stayed += lurker ? 1 : 0;
    EXPECT_EQ(stayed, 0);
    // The count is still 0 after the shop, so it can be carried on. With even odds about 20 of the
    // 40 stay; the bounds accept 9 to 31, wide enough for chance but not for lurkers who nearly
    // always stay or go.
    for (const Ref<DungeonGuyBehavior>& lurker : Lurkers(TurnEventName::Well, 40)) stayed += lurker ? 1 : 0;
    EXPECT_GT(stayed, 8);
    EXPECT_LT(stayed, 32);
}

TEST_F(ShopPiecesTest, TheLurkerShowsAfterItsWaitAndBlinks) {
    // Eight are made because each may leave. At even odds all eight go once in 256 times, so one
    // is almost sure to be there.
    std::vector<Ref<DungeonGuyBehavior>> lurkers = Lurkers(TurnEventName::LockedChest, 8);
    DungeonGuyBehavior* lurker = nullptr;
    for (const Ref<DungeonGuyBehavior>& l : lurkers) {
        if (l) lurker = l.Get();
    }
    ASSERT_NE(lurker, nullptr);
    EXPECT_GE(lurker->SpawnTime(), DungeonGuyBehavior::MIN_SPAWN_TIME);
    EXPECT_LE(lurker->SpawnTime(), DungeonGuyBehavior::MAX_SPAWN_TIME);
    EXPECT_FALSE(lurker->Shown());
    // Stops half a second short of the wait; the next step of 0.6 seconds carries it just past.
    engine().StepSeconds(lurker->SpawnTime() - 0.5f);
    EXPECT_FALSE(lurker->Shown()) << "still hidden in the dark";
    engine().StepSeconds(0.6f);
    EXPECT_TRUE(lurker->Shown());
    Animator* blink = lurker->gameObject().GetComponent<Animator>();
    bool blinked = false;
    // Looks after each frame and stops at the first blink, since the moment it comes is not fixed.
    // The 600 frames are only an upper limit.
    for (int frame = 0; frame < 60 * 10 && !blinked; ++frame) {
        engine().StepFrames(1);
        blinked = blink->GetBool("BlinkOnce");
    }
    EXPECT_TRUE(blinked);
}

}  // namespace
}  // namespace lex
