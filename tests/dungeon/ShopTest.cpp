// The shop as its cell runs it: stocked half a second after its cell is
// placed from the run's stored numbers (drawing and storing new ones when
// none are left), rebuilt the same after a continue while the shops behind
// the desk still take their numbers, one luck charge for a lucky shop; a
// purchase pays, takes the tag away and pleases the merchant, who puts out
// his tip jar; too few coins make him complain and the tag shake; leaving
// without buying angers him and leaves a coin.
#include "tests/core/LogLines.h"
#include "tests/dungeon/DungeonFixture.h"

#include <string>
#include <vector>

namespace lex {
namespace {

using test::PlanRecord;

// A free chest, a shop (its cell is destination 6), a locked chest, a second
// shop (12), a well; the halls of two plain cells each.
GameData TwoShops(int moveIndex) {
    return PlanRecord({1, 3, 2, 3, 4, 1, 2}, {2, 2, 2, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 1, 0}, 5, moveIndex);
}
constexpr int FIRST_SHOP = 6, SECOND_SHOP = 12;

// What a shop offers, as the player reads it: each ware's kind and price, and its tag.
struct Offer {
    LootType type;
    int price;
    std::string tag;
    bool operator==(const Offer& o) const { return type == o.type && price == o.price && tag == o.tag; }
};

class ShopTest : public test::DungeonTest {
protected:
    TurnEventHandler& ShopAt(int cell) {
        TurnEventHandler* handler = Cell(cell).Handler();
        EXPECT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetEventName(), TurnEventName::Shop);
        return *handler;
    }
    std::vector<Offer> Offers(const TurnEventHandler& shop) {
        std::vector<Offer> offers;
        const std::vector<SimpleLootBehavior*> wares = shop.Wares();
        const std::vector<PriceTagBehavior*> tags = shop.PriceTags();
        for (std::size_t i = 0; i < wares.size(); ++i) {
            if (!wares[i]) continue;
            offers.push_back({wares[i]->Type(), wares[i]->Price, tags[i] ? tags[i]->Shown() : std::string()});
        }
        return offers;
    }
    // Arrives past the easy early game, whose gift of coins would muddle the counts.
    void Arrive(int cell) {
        director->externalLevel = 2;
        Cell(cell).PlayerArrived();
        engine().StepSeconds(TurnEventHandler::TUTORIAL_DELAY + TurnEventHandler::START_DELAY + 0.1f);
    }
    void GiveCoins(int n) {
        for (int i = 0; i < n; ++i) loot->DropFixed(LootType::Coin);
    }
    void Again() {
        TearDown();
        SetUp();
    }
};

TEST_F(ShopTest, ShopsAreStockedFromTheStoredNumbersAndTheirTagsShowThePrices) {
    // The first shop's numbers, ware roll first: a key at 2, a blessing at 3, a rune at 2.
    for (float r : {0.6f, 0.9f, 0.75f, 0.1f, 0.2f, 0.4f}) seeds->AddSeed(r);
    test::LogLines log;
    Build(TwoShops(0));
    engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.1f);
    EXPECT_EQ(Offers(ShopAt(FIRST_SHOP)), (std::vector<Offer>{{LootType::Key, 2, "2"}, {LootType::RuneBless, 3, "3"},
                                                              {LootType::RandomRune, 2, "2"}}));
    EXPECT_EQ(log.Count("Shop pulling seed: "), test::SHOP_SLOTS);
    // The second shop found none left: it drew its own and stored them after the first's.
    EXPECT_EQ(Offers(ShopAt(SECOND_SHOP)).size(), static_cast<std::size_t>(test::SHOP_SLOTS));
    EXPECT_EQ(seeds->FixedSeeds.size(), static_cast<std::size_t>(4 * test::SHOP_SLOTS));
    EXPECT_EQ(seeds->SeedIndex, 4 * test::SHOP_SLOTS);
    for (const TurnEventHandler* shop : {&ShopAt(FIRST_SHOP), &ShopAt(SECOND_SHOP)}) {
        for (SimpleLootBehavior* ware : shop->Wares()) EXPECT_EQ(ware->EventHandler(), shop);
        for (PriceTagBehavior* tag : shop->PriceTags()) EXPECT_NE(tag->MyItem(), nullptr);
    }
}

TEST_F(ShopTest, AContinuedRunOffersTheSameWaresAtTheDeskAndTheShopsBehindItKeepTheirNumbers) {
    Build(TwoShops(0));
    engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.1f);
    const std::vector<Offer> first = Offers(ShopAt(FIRST_SHOP));
    const std::vector<Offer> second = Offers(ShopAt(SECOND_SHOP));
    ASSERT_EQ(second.size(), static_cast<std::size_t>(test::SHOP_SLOTS));
    ASSERT_FALSE(first == second) << "the seeded draws give the two shops different stock";
    GameData saved;
    seeds->SaveData(saved);

    // Continued with the desk at the second shop: the first lies behind it.
    Again();
    seeds->LoadData(saved);
    test::LogLines log;
    Build(TwoShops(SECOND_SHOP));
    engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.1f);
    EXPECT_EQ(ShopAt(FIRST_SHOP).Merchant(), nullptr);
    EXPECT_TRUE(ShopAt(FIRST_SHOP).Wares().empty());
    EXPECT_EQ(Offers(ShopAt(SECOND_SHOP)), second);
    EXPECT_NE(ShopAt(SECOND_SHOP).Merchant(), nullptr);
    EXPECT_EQ(log.Count("Shop pulling seed: "), test::SHOP_SLOTS) << "only the stocked shop says what it pulls";
    EXPECT_EQ(seeds->FixedSeeds.size(), static_cast<std::size_t>(4 * test::SHOP_SLOTS)) << "no number drawn anew";
    EXPECT_EQ(seeds->SeedIndex, 4 * test::SHOP_SLOTS);
}

TEST_F(ShopTest, ALuckyShopSpendsOneChargeWhateverItsSlots) {
    director->luck = 3;
    Build(TwoShops(0));
    engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.1f);
    EXPECT_EQ(director->luck, 1) << "two lucky shops, one charge each";
    // Stocked behind the desk: no luck is spent.
    GameData saved;
    seeds->SaveData(saved);
    Again();
    seeds->LoadData(saved);
    director->luck = 3;
    Build(TwoShops(SECOND_SHOP + 3));
    engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.1f);
    EXPECT_EQ(director->luck, 3);
}

TEST_F(ShopTest, BuyingPaysTakesTheTagAwayAndBringsOutTheTipJarOnce) {
    director->shopKeyAvailable = true;
    for (float r : {0.6f, 0.9f, 0.35f, 0.1f, 0.1f, 0.1f}) seeds->AddSeed(r);  // a key at 2, the shop key at 4, a rune at 2
    Build(TwoShops(FIRST_SHOP));
    Arrive(FIRST_SHOP);
    TurnEventHandler& shop = ShopAt(FIRST_SHOP);
    MerchantBehavior* merchant = shop.MerchantOf();
    ASSERT_NE(merchant, nullptr);
    ASSERT_EQ(Offers(shop), (std::vector<Offer>{{LootType::Key, 2, "2"}, {LootType::ShopEK, 4, "4"}, {LootType::RandomRune, 2, "2"}}));
    SimpleLootBehavior* key = shop.Wares()[0];
    SimpleLootBehavior* escapeKey = shop.Wares()[1];
    const Ref<PriceTagBehavior> keyTag{shop.PriceTags()[0]};
    Animator* escapeKeyShake = shop.PriceTags()[1]->gameObject().GetComponent<Animator>();

    // One coin: too few for the key. Nothing is sold; the merchant complains and the tag shakes.
    GiveCoins(1);
    engine().StepFrames(2);
    ASSERT_TRUE(keyTag);
    keyTag->Interact();
    EXPECT_FALSE(key->Poofed());
    EXPECT_EQ(loot->GetCoinCount(), 1);
    EXPECT_FALSE(shop.EventComplete);
    EXPECT_EQ(merchant->PendingSounds().size(), 1u);
    EXPECT_TRUE(keyTag->gameObject().GetComponent<Animator>()->IsTriggerSet("NotEnoughCash"));
    EXPECT_FALSE(escapeKeyShake->IsTriggerSet("NotEnoughCash"));

    // Enough now: a click on the tag buys its ware.
    GiveCoins(4);
    engine().StepFrames(2);
    keyTag->Interact();
    engine().StepFrames(2);
    EXPECT_TRUE(key->Poofed());
    EXPECT_EQ(loot->GetCoinCount(), 3);
    EXPECT_EQ(loot->GetKeyCount(), 1);
    EXPECT_FALSE(keyTag) << "the tag goes with the sale";
    EXPECT_TRUE(shop.EventComplete);
    EXPECT_EQ(merchant->State(), MerchantBehavior::PATRONIZED);
    ASSERT_NE(shop.TipJarOf(), nullptr);
    const GameObject* jar = shop.TipJar();

    // Three coins for the shop key at four: refused; with a fourth it is bought.
    escapeKey->Interact();
    EXPECT_FALSE(escapeKey->Poofed());
    EXPECT_TRUE(escapeKeyShake->IsTriggerSet("NotEnoughCash"));
    GiveCoins(1);
    engine().StepFrames(2);
    test::LogLines log;
    escapeKey->Interact();
    EXPECT_TRUE(escapeKey->Poofed());
    EXPECT_EQ(loot->GetCoinCount(), 0);
    EXPECT_TRUE(loot->GetPlayerHasShopKey());
    EXPECT_EQ(log.Count("Shop already patronized, thanks"), 1);
    EXPECT_EQ(shop.TipJar(), jar) << "one jar";
    EXPECT_EQ(merchant->PurchasesMade(), 2);
}

TEST_F(ShopTest, ATipCostsACoinGivesLuckAndPleasesTheMerchantOnce) {
    Build(TwoShops(FIRST_SHOP));
    Arrive(FIRST_SHOP);
    TurnEventHandler& shop = ShopAt(FIRST_SHOP);
    shop.ShopPatronize();
    TipjarBehavior* jar = shop.TipJarOf();
    ASSERT_NE(jar, nullptr);
    engine().StepSeconds(2.0f * TipjarBehavior::JingleTime + 0.1f);
    EXPECT_EQ(jar->Jingles(), 2) << "it begs every few seconds";

    test::LogLines log;
    jar->Interact();
    EXPECT_EQ(log.Count("You're broke dude"), 1);
    EXPECT_FALSE(jar->Tipped());
    EXPECT_EQ(director->luck, 0);

    GiveCoins(2);
    engine().StepFrames(2);
    jar->Interact();
    EXPECT_TRUE(jar->Tipped());
    EXPECT_EQ(loot->GetCoinCount(), 1);
    EXPECT_EQ(director->luck, TipjarBehavior::TIP_LUCK);
    EXPECT_EQ(shop.MerchantOf()->State(), MerchantBehavior::TIPPED);
    jar->Interact();
    EXPECT_EQ(loot->GetCoinCount(), 1) << "one tip per jar";
    const int jingles = jar->Jingles();
    engine().StepSeconds(2.0f * TipjarBehavior::JingleTime);
    EXPECT_EQ(jar->Jingles(), jingles) << "a tipped jar stops begging";
}

TEST_F(ShopTest, TheFifthPurchaseOrTipInOneShopIsTheAchievement) {
    Build(TwoShops(FIRST_SHOP));
    Arrive(FIRST_SHOP);
    TurnEventHandler& shop = ShopAt(FIRST_SHOP);
    test::LogLines log;
    for (int i = 0; i < 4; ++i) shop.ShopPatronize();
    EXPECT_EQ(log.Count("ACHIEVEMENT_19_EQUITY"), 0);
    GiveCoins(1);
    engine().StepFrames(2);
    shop.TipJarOf()->Interact();
    EXPECT_EQ(log.Count("ACHIEVEMENT_19_EQUITY"), 1);
}

TEST_F(ShopTest, LeavingWithoutBuyingAngersTheMerchantAndLeavesACoin) {
    Build(TwoShops(FIRST_SHOP));
    Arrive(FIRST_SHOP);
    TurnEventHandler& shop = ShopAt(FIRST_SHOP);
    shop.ConsolationPrize();
    EXPECT_EQ(shop.MerchantOf()->State(), MerchantBehavior::ANGRY);
    EXPECT_EQ(loot->GetCoinCount(), 1);
    EXPECT_FALSE(shop.EventComplete);
}

TEST_F(ShopTest, TheTipJarFallsSilentWhenTheDeskLeaves) {
    Build(TwoShops(FIRST_SHOP));
    Arrive(FIRST_SHOP);
    TurnEventHandler& shop = ShopAt(FIRST_SHOP);
    shop.ShopPatronize();
    TipjarBehavior* jar = shop.TipJarOf();
    shop.CleanUp();
    EXPECT_TRUE(jar->Skipped());
    const int jingles = jar->Jingles();
    engine().StepSeconds(2.0f * TipjarBehavior::JingleTime);
    EXPECT_EQ(jar->Jingles(), jingles);
}

}  // namespace
}  // namespace lex
