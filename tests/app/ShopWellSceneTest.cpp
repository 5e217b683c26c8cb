// The shop and the well as the player meets them in an event chunk of the
// game's own making, through the pointer: wares bought with enough coins
// and refused without, the tip jar, the merchant's moods; coins thrown into
// the well, the first throw's item taken before the next throw; and each
// left undone, which gives its coin and shields it from the pointer.
#include "app/templates/HallCells.h"
#include "dungeon/FixedSeedManager.h"
#include "dungeon/MerchantBehavior.h"
#include "dungeon/PriceTagBehavior.h"
#include "dungeon/TipjarBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "dungeon/WellBehavior.h"
#include "powers/SimpleLootBehavior.h"
#include "tests/app/LootSceneFixture.h"
#include "tests/core/LogLines.h"
#include "tests/dungeon/StepLog.h"

namespace lex {
namespace {

class ShopWellSceneTest : public test::LootSceneTest {
protected:
    void BeforeLoot() override {
        director = &scene().CreateObject("Director").AddComponent<test::StepLog>();
        director->externalLevel = 2;  // past the easy early game: no gifts muddle the counts
        seeds = &scene().CreateObject("Seeds").AddComponent<FixedSeedManager>();
    }

    // The event chunk of a right turn with its event spawned and the desk
    // arrived, the camera before its row as the event camera stands.
    TurnEventHandler& Event(TurnEventName event) {
        GameObject& chunk = scene().Instantiate(HallCells::EventChunk(false), Vec3(0.0f), Quat(1, 0, 0, 0));
        auto* handler = chunk.GetComponent<TurnEventHandler>();
        const Transform& row = chunk.transform().Find("EventPlaces")->gameObject().transform();
        const Vec3 spot = row.Position();
        const Vec3 facing = -row.Forward();  // the row's things face its +Z
        camera->transform().SetPosition(spot + facing * 11.0f + Vec3(0.0f, 6.5f, 0.0f));
        camera->transform().LookAt(spot + Vec3(0.0f, 2.2f, 0.0f));
        handler->SetEventSpawn(EventValue(event), false);
        handler->StartEvent();
        engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + TurnEventHandler::TUTORIAL_DELAY + 0.2f);
        return *handler;
    }
    void GiveCoins(int n) {
        for (int i = 0; i < n; ++i) loot->DropFixed(LootType::Coin);
        engine().StepFrames(2);
    }

    test::StepLog* director = nullptr;
    FixedSeedManager* seeds = nullptr;
};

TEST_F(ShopWellSceneTest, AWareIsBoughtWithEnoughCoinsAndRefusedWithTooFew) {
    for (float r : {0.6f, 0.9f, 0.55f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}) seeds->AddSeed(r);  // keys at 2 and 3, two runes at 2
    TurnEventHandler& shop = Event(TurnEventName::Shop);
    MerchantBehavior* merchant = shop.MerchantOf();
    ASSERT_NE(merchant, nullptr);
    ASSERT_EQ(shop.Wares().size(), 4u);
    SimpleLootBehavior* key = shop.Wares()[1];
    PriceTagBehavior* tag = shop.PriceTags()[1];
    EXPECT_EQ(tag->Shown(), "3");

    GiveCoins(2);
    const Quat hanging = tag->transform().Find("Card")->LocalRotation();
    ClickAt(tag->transform().Find("Card")->Position());
    EXPECT_FALSE(key->Poofed());
    EXPECT_EQ(loot->GetCoinCount(), 2);
    EXPECT_EQ(merchant->PendingSounds().size(), 1u) << "a complaint";
    EXPECT_NE(tag->transform().Find("Card")->LocalRotation(), hanging) << "the tag shakes";
    EXPECT_FALSE(shop.EventComplete);

    GiveCoins(1);
    ClickAt(key->ClickPoint());
    EXPECT_TRUE(key->Poofed());
    EXPECT_EQ(loot->GetCoinCount(), 0) << "the coins leave the counter";
    EXPECT_EQ(loot->GetKeyCount(), 1);
    EXPECT_TRUE(shop.EventComplete);
    EXPECT_TRUE(shop.PriceTags()[1] == nullptr) << "its tag goes with the sale";
    EXPECT_EQ(merchant->State(), MerchantBehavior::PATRONIZED);

    // The tip jar is out: a tip through the pointer.
    TipjarBehavior* jar = shop.TipJarOf();
    ASSERT_NE(jar, nullptr);
    engine().StepSeconds(0.6f);  // it has slid in
    GiveCoins(1);
    ClickAt(jar->ClickPoint());
    EXPECT_TRUE(jar->Tipped());
    EXPECT_EQ(loot->GetCoinCount(), 0);
    EXPECT_EQ(director->luck, TipjarBehavior::TIP_LUCK);
    EXPECT_EQ(merchant->State(), MerchantBehavior::TIPPED);
}

TEST_F(ShopWellSceneTest, AShopLeftWithoutAPurchaseAngersTheMerchantAndSellsNoMore) {
    TurnEventHandler& shop = Event(TurnEventName::Shop);
    SimpleLootBehavior* ware = shop.Wares()[0];
    shop.ConsolationPrize();
    EXPECT_EQ(loot->GetCoinCount(), 1) << "the consolation coin";
    EXPECT_EQ(shop.MerchantOf()->State(), MerchantBehavior::ANGRY);
    GiveCoins(9);
    ClickAt(ware->ClickPoint());
    EXPECT_FALSE(ware->Poofed()) << "the cell is shielded from the pointer";
    EXPECT_EQ(loot->GetCoinCount(), 10);
    EXPECT_FALSE(shop.EventComplete);
}

TEST_F(ShopWellSceneTest, TheRunsFirstThrowBringsUpAnItemToTakeBeforeTheNextThrow) {
    // No rune manager here: the rune items answer to none, so every rune can still grow.
    scene().Destroy(runes->gameObject());
    TurnEventHandler& cell = Event(TurnEventName::Well);
    WellBehavior* well = cell.WellOf();
    ASSERT_NE(well, nullptr);
    EXPECT_GT(glm::length(well->FlingDirection()), 0.99f);
    test::LogLines log;
    ClickAt(well->ClickPoint());
    EXPECT_EQ(log.Count("You're broke"), 1);
    EXPECT_TRUE(well->IsWellBusy()) << "the red flash";
    engine().StepSeconds(WellBehavior::COLOR_FLASH_TIME + 0.1f);
    EXPECT_TRUE(well->AcceptsCoin());

    GiveCoins(3);
    ClickAt(well->ClickPoint());
    EXPECT_EQ(loot->GetCoinCount(), 2);
    EXPECT_TRUE(cell.DenyEscape) << "busy while the coin flies";
    engine().StepSeconds(WellBehavior::SPLASH_WAIT + WellBehavior::LOOT_BURST_WAIT + WellBehavior::LOOT_RISE_WAIT + 0.3f);
    EXPECT_EQ(log.Count("VIRGINITY REMOVED!"), 1);
    EXPECT_FALSE(director->wellVirgin);
    EXPECT_TRUE(cell.EventComplete);
    EXPECT_FALSE(cell.DenyEscape);
    GameObject* item = well->ItemDrop();
    ASSERT_NE(item, nullptr) << "the first throw is a good one";
    engine().StepSeconds(WellBehavior::SETTLE_WAIT + 0.5f);

    // Not another coin until the item is taken.
    ClickAt(well->ClickPoint());
    EXPECT_EQ(well->Throws(), 1);
    EXPECT_EQ(loot->GetCoinCount(), 2);
    auto* lootItem = item->GetComponent<SimpleLootBehavior>();
    ClickAt(lootItem->ClickPoint());
    if (lootItem->Type() == LootType::RuneBless) ClickAt(lootItem->ClickPoint());
    EXPECT_TRUE(lootItem->Poofed());
    engine().StepSeconds(WellBehavior::RESET_WAIT + 0.1f);
    ClickAt(well->ClickPoint());
    EXPECT_EQ(well->Throws(), 2);
    EXPECT_EQ(loot->GetCoinCount(), 1);
}

TEST_F(ShopWellSceneTest, AWellLeftWithoutAThrowLeavesACoin) {
    TurnEventHandler& cell = Event(TurnEventName::Well);
    cell.ConsolationPrize();
    EXPECT_EQ(loot->GetCoinCount(), 1);
    EXPECT_FALSE(cell.EventComplete);
    ClickAt(cell.WellOf()->ClickPoint());
    EXPECT_EQ(cell.WellOf()->Throws(), 0) << "the cell is shielded from the pointer";
}

}  // namespace
}  // namespace lex
