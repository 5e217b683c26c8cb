// Loot items lying in the world, taken through the pointer: a click on each
// kind gives what it says to the loot counters, once, and the item stops
// taking clicks; the hover brightens it; a blessing takes two clicks.
#include "app/templates/DeskBuffs.h"
#include "app/templates/Interface.h"
#include "app/templates/LootItems.h"
#include "dungeon/CursorBehavior.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frontend/ExtraLootMasker.h"
#include "powers/LootEventCell.h"
#include "powers/LootManager.h"
#include "powers/MobileFloatingLoot.h"
#include "powers/PermaBuffBehavior.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"
#include "presentation/LootPictures.h"
#include "tests/app/LootSceneFixture.h"

#include <memory>

namespace lex {
namespace {

// Adds laying and clicking to the loot scene. The camera, counters and rune manager come from the
// base fixture, whose camera stands at the origin looking down -Z.
class LootItemsTest : public test::LootSceneTest {
protected:
    // Puts the item 1.5 ahead of the camera and a little below its axis, unrotated (the
    // quaternion's w comes first), then steps one frame before anything points at it. The template
    // must carry a SimpleLootBehavior on its root, since the component is dereferenced unchecked.
    // The scene owns the item, so the reference is dead once a taken item's destroy delay has run
    // out.
    SimpleLootBehavior& Lay(const Template& item) {
        GameObject& placed = scene().Instantiate(item, Vec3(0.0f, -0.2f, -1.5f), Quat(1, 0, 0, 0));
        engine().StepFrames(1);
        return *placed.GetComponent<SimpleLootBehavior>();
    }

    // The click point is asked for anew on each call, so an item moved since it was laid is still
    // hit. The click goes through the pointer and takes several frames, so its effects can be
    // checked on return.
    void Click(const SimpleLootBehavior& item) { ClickAt(item.ClickPoint()); }
};

TEST_F(LootItemsTest, AClickedCoinRaisesTheCounterOnce) {
    SimpleLootBehavior& coin = Lay(LootItems::Item(LootType::Coin));
    ASSERT_TRUE(coin.Takeable());
    Click(coin);
    EXPECT_EQ(loot->GetCoinCount(), 1);
    EXPECT_EQ(coins->text, "1");
    EXPECT_EQ(loot->FloatiesMade(), 1);
    EXPECT_TRUE(coin.Poofed());
    EXPECT_FALSE(coin.Takeable());
    // This has to come before the long wait below, after which the coin is destroyed and the
    // reference no longer valid.
    Click(coin);  // it takes no more clicks
    EXPECT_EQ(loot->GetCoinCount(), 1);
    // Waits out the destroy delay and half a second more, so that both the item and the icon that
    // floated up from it are gone when the scene is searched.
    engine().StepSeconds(SimpleLootBehavior::DESTROY_DELAY + 0.5f);
    EXPECT_EQ(scene().FindObjectOfType<SimpleLootBehavior>(true), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<MobileFloatingLoot>(true), nullptr) << "the icon has risen and gone";
}

TEST_F(LootItemsTest, EveryKindGivesItsLoot) {
    struct Case {
        LootType type;
        int coins, keys, escapeKeys, buffs, runeDrops;  // runes acquired so far
    };
    // The numbers are running totals, not what each item gives, because one loot manager serves
    // the whole loop. The WellEK row expects 2 escape keys, one from TreasureEK before it and one
    // of its own, while coins stay at 1 from the first row on. Moving or adding a row changes the
    // totals of those after it.
    const std::vector<Case> cases{
        {LootType::Coin, 1, 0, 0, 0, 0},        {LootType::Key, 1, 1, 0, 0, 0},
        {LootType::TreasureEK, 1, 1, 1, 0, 0},  {LootType::WellEK, 1, 1, 2, 0, 0},
        {LootType::ShopEK, 1, 1, 3, 0, 0},      {LootType::RandomRune, 1, 1, 3, 0, 1},
        {LootType::Permabuff, 1, 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SimpleLootBehavior& item = Lay(LootItems::Item(c.type));
        EXPECT_EQ(item.Type(), c.type);
        // An assertion rather than an expectation, since taking the front of an empty child list
        // is undefined.
        ASSERT_FALSE(item.transform().Children().empty());
        EXPECT_TRUE(item.transform().Children().front()->gameObject().CompareTag(TAG_INTERACT));
        Click(item);
        const int t = static_cast<int>(c.type);
        EXPECT_TRUE(item.Poofed()) << t;
        EXPECT_EQ(loot->GetCoinCount(), c.coins) << t;
        EXPECT_EQ(loot->GetKeyCount(), c.keys) << t;
        EXPECT_EQ(loot->EscapeKeyCount, c.escapeKeys) << t;
        EXPECT_EQ(static_cast<int>(loot->BuffStack.size()), c.buffs) << t;
        EXPECT_EQ(runes->RuneUsageScore(), c.runeDrops) << t;  // one point per rune acquired
        // The next item is laid on the very same spot, so the taken one is given time to disappear
        // first.
        engine().StepSeconds(SimpleLootBehavior::DESTROY_DELAY + 0.2f);
    }
}

TEST_F(LootItemsTest, TheShopKeyIsLeftWhenOneIsHeldAndAPriceNeedsItsCoins) {
    // Hands over the key directly, with no item in the world, so one is already held when the laid
    // key is clicked. The count staying at 1 shows that the click gave nothing.
    loot->DropFixed(LootType::ShopEK);
    SimpleLootBehavior& key = Lay(LootItems::Item(LootType::ShopEK));
    Click(key);
    EXPECT_FALSE(key.Poofed());
    EXPECT_EQ(loot->EscapeKeyCount, 1);

    SimpleLootBehavior& priced = Lay(LootItems::Item(LootType::Key));
    priced.Price = 2;
    // The refused shop key still lies where items are laid, so the priced one moves half a unit
    // aside to receive its own clicks.
    priced.transform().SetPosition(Vec3(0.5f, -0.2f, -1.5f));
    engine().StepFrames(1);
    Click(priced);
    EXPECT_FALSE(priced.Poofed()) << "no coins: no sale";
    EXPECT_TRUE(loot->Busy()) << "the panel flashes red";
    loot->DropFixed(LootType::Coin);
    loot->DropFixed(LootType::Coin);
    loot->DropFixed(LootType::Coin);
    engine().StepSeconds(1.0f);
    Click(priced);
    EXPECT_TRUE(priced.Poofed());
    // Three coins less the price of 2 leave 1. The total spent is exactly 2, so the refused click
    // before cost nothing.
    EXPECT_EQ(loot->GetCoinCount(), 1);
    EXPECT_EQ(loot->GetKeyCount(), 1);
    EXPECT_EQ(loot->TotalCoinsSpent(), 2);
}

TEST_F(LootItemsTest, ABlessingStartsOnTheFirstClickAndIsTakenOnTheSecond) {
    SimpleLootBehavior& blessing = Lay(LootItems::Item(LootType::RuneBless));
    blessing.Price = 1;
    loot->DropFixed(LootType::Coin);
    Click(blessing);
    EXPECT_TRUE(blessing.BlessingActive());
    EXPECT_FALSE(blessing.Poofed());
    EXPECT_EQ(runes->BlessingWaiting(), &blessing);
    // The price is taken when the blessing begins, not when it is confirmed: the single coin is
    // gone here, and the total spent is still 1 at the end.
    EXPECT_EQ(loot->GetCoinCount(), 0);
    engine().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(blessing.transform().LocalScale().x, SimpleLootBehavior::BLESSING_GROW_SCALE_MAX);
    Click(blessing);
    EXPECT_FALSE(blessing.Poofed()) << "no rune picked yet";
    // Calls the rune directly instead of clicking it, as only the choice matters here and not the
    // pointer's way to it.
    runes->RuneAt(2)->Interact();  // the player picks a rune
    Click(blessing);  // confirmed, and not paid for again
    EXPECT_TRUE(blessing.Poofed());
    EXPECT_EQ(loot->TotalCoinsSpent(), 1);
}

// The cell a blessing lies in: completed and held busy when it begins, let
// go once its rune is chosen (else the player could never leave the cell).
struct BlessingCell : LootEventCell {
    void ShopPatronize() override {}
    void SetComplete() override { complete = true; }
    void DenyEscapeWhileBusy() override { busy = true; }
    void SetBusy(bool b) override { busy = b; }
    void InsufficientFunds() override {}
    bool complete = false, busy = false;
};

TEST_F(LootItemsTest, AChosenBlessingLetsThePlayerLeaveItsCell) {
    BlessingCell cell;
    SimpleLootBehavior& blessing = Lay(LootItems::Item(LootType::RuneBless));
    blessing.SetEventHandler(&cell);
    Click(blessing);
    EXPECT_TRUE(cell.complete);
    EXPECT_TRUE(cell.busy) << "held while the rune is chosen";
    runes->RuneAt(1)->Interact();
    Click(blessing);
    EXPECT_TRUE(blessing.Poofed());
    EXPECT_FALSE(cell.busy);
}

TEST_F(LootItemsTest, TheHoverBrightensAnItem) {
    SimpleLootBehavior& key = Lay(LootItems::Item(LootType::Key));
    // A wall behind it: empty space would leave the hover as it was.
    scene().CreateObject("Wall").AddComponent<BoxCollider>(Vec3(40.0f, 40.0f, 0.5f), Vec3(0.0f, 0.0f, -6.0f));
    const Vec3 p = camera->WorldToScreenPoint(key.ClickPoint());
    engine().Inject().MoveMouse(Vec2(p.x, p.y)).Wait(2);
    engine().StepFrames(4);
    EXPECT_TRUE(key.Hovered());
    // Near the window's corner the pointer is well away from the key, which shows close to the
    // middle, and its ray meets the wall instead.
    engine().Inject().MoveMouse(Vec2(5.0f, 5.0f)).Wait(2);
    engine().StepFrames(4);
    EXPECT_FALSE(key.Hovered());
}

TEST_F(LootItemsTest, AWellCoinGivesNoCoin) {
    SimpleLootBehavior& coin = Lay(LootItems::WellCoin());
    Click(coin);
    EXPECT_TRUE(coin.Poofed());
    EXPECT_EQ(loot->GetCoinCount(), 0);
}

// The panel as the run's scene builds it: every counter and all twelve icons
// are wired to the loot manager, dim until owned, the extra loot's tab hidden
// until the first escape key or buff.
using LootPanelTest = test::UiTest;

TEST_F(LootPanelTest, TheLootPanelWiresEveryCounterAndIcon) {
    Screen::Set(1280, 720);
    Interface::Screen ui = Interface::RunScreen(scene());
    Interface::LootPanel panel = Interface::Loot(scene(), ui.hud.topUI->transform());
    engine().StepFrames(1);
    LootManager* loot = panel.manager.Get();
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(LootManager::Instance(), loot);
    // The second argument lets the search find inactive objects; the tab starts hidden and would
    // otherwise be missed.
    GameObject* tab = scene().Find("ExtraLootButton", true);
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->ActiveSelf());
    std::vector<UiImage*> icons;
    for (const std::string name : {"ExtraEscapeKey0", "ExtraEscapeKey1", "ExtraEscapeKey2", "SkillCoin0", "SkillCoin1",
                                   "SkillCoin2", "Buff0", "Buff1", "Buff2", "Buff3", "Buff4", "Buff5"}) {
        GameObject* o = scene().Find(name, true);
        ASSERT_NE(o, nullptr) << name;
        icons.push_back(o->GetComponent<UiImage>());
        EXPECT_NE(icons.back()->color, LootManager::ICON_LIT) << name << " is dim until owned";
    }
    loot->DropFixed(LootType::Coin);
    loot->DropFixed(LootType::Key);
    for (LootType key : {LootType::TreasureEK, LootType::WellEK, LootType::ShopEK}) loot->DropFixed(key);
    // Casting a counter to the buff type relies on the kinds being numbered from 0 without gaps.
    // Each kind is given once, which makes the stack of 6 checked below.
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) loot->DropPermaBuff(static_cast<PermaBuffType>(t));
    for (int c = 0; c < LootManager::SKILL_COINS; ++c) loot->UpdateSkillCoin(c);
    EXPECT_TRUE(tab->ActiveSelf());
    for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i]->color, LootManager::ICON_LIT) << i;
    // One coin and one key were dropped, and the three escape keys share a single counter, apart
    // from the ordinary key's.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"CoinCount", "1"}, {"KeyCount", "1"}, {"EscapeKeyCount", "3"}}) {
        EXPECT_EQ(scene().Find(name, true)->GetComponent<UiText>()->text, shown) << name;
    }
    EXPECT_TRUE(scene().Find("LootAttention", true)->ActiveSelf());
    EXPECT_EQ(loot->BuffStack.size(), 6u);
    // A touch on the tab: the new loot has been seen, and the panel opens.
    const UiRect r = tab->GetComponent<RectTransform>()->ScreenRect();
    engine().Inject().MoveMouse(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f)).Wait(1).MouseDown().MouseUp();
    engine().StepFrames(4);
    EXPECT_FALSE(scene().Find("LootAttention", true)->ActiveSelf());
    EXPECT_TRUE(panel.extraLoot->LootUIEnabled());
}

// The buffs stand on the desk in the order they were gained, each in a place
// of its own and each showing its own badge, whatever their kinds.
TEST_F(LootPanelTest, OwnedBuffsStandOnTheDeskInTheOrderGained) {
    Screen::Set(1280, 720);
    Interface::Screen ui = Interface::RunScreen(scene());
    GameObject& desk = scene().CreateObject("Desk");
    Interface::LootPanel panel = Interface::Loot(scene(), ui.hud.topUI->transform(), {&desk.transform(), Vec3(1, 0, 2), 1.5f});
    engine().StepFrames(1);
    LootManager* loot = panel.manager.Get();
    ASSERT_NE(loot, nullptr);
    const PermaBuffType order[] = {PermaBuffType::SuperCurse, PermaBuffType::SuperReveal, PermaBuffType::SuperLantern,
                                   PermaBuffType::SuperFirst, PermaBuffType::SuperScale, PermaBuffType::SuperBonanza};
    for (PermaBuffType t : order) loot->DropPermaBuff(t);
    // The loop below indexes the stack up to 5, so a shorter one must stop the test here.
    ASSERT_EQ(loot->BuffStack.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        PermaBuffBehavior& buff = *loot->BuffStack[static_cast<std::size_t>(i)];
        EXPECT_EQ(buff.BuffType, order[i]) << i;
        EXPECT_EQ(buff.transform().Parent()->gameObject().Name(), "PermaBuffSpawn") << i;
        // Places are compared in the spawn object's own space, so where the desk puts that object
        // and how large it is do not matter.
        EXPECT_LT(glm::length(buff.transform().LocalPosition() - DeskBuffs::Place(i)), 1e-5f) << i;
        // Looking only at earlier places compares each pair once, 15 pairs for six buffs.
        for (int j = 0; j < i; ++j) EXPECT_GT(glm::length(DeskBuffs::Place(i) - DeskBuffs::Place(j)), 0.3f) << i << " " << j;
        const Transform* badge = buff.transform().Find("Model/Badge");
        ASSERT_NE(badge, nullptr) << i;
        // The picture goes by the buff's kind while the place goes by its turn: the first gained,
        // SuperCurse, stands at place 0 but shows the SuperCurse picture.
        EXPECT_EQ(badge->gameObject().GetComponent<SpriteRenderer>()->sprite, LootPictures::Buff(static_cast<int>(order[i]))) << i;
    }
}

}  // namespace
}  // namespace lex
