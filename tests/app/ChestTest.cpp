// The chest as the player meets it, through the pointer: a locked chest
// clicked without a key says so, flashes the panel and shakes, and stays
// shut; with a key it spends it, turns the key in its padlock, opens its
// lid, glows in its roll's colour and raises its items, which are taken
// with clicks. The free chest needs no key and gives runes and a coin.
#include "app/templates/Chests.h"
#include "app/templates/LootItems.h"
#include "dungeon/ChestBehavior.h"
#include "dungeon/CursorBehavior.h"
#include "dungeon/PadlockBehavior.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiText.h"
#include "powers/CurseManager.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"
#include "tests/core/LogLines.h"
#include "tests/app/LootSceneFixture.h"

#include <cmath>
#include <memory>

namespace lex {
namespace {

class ChestTest : public test::LootSceneTest {
protected:
    void BeforeLoot() override { curses = &runes->gameObject().AddComponent<CurseManager>(); }

    ChestBehavior& Place(bool locked) {
        GameObject& placed = scene().Instantiate(Chests::Chest(), Vec3(0.0f, -1.6f, -8.0f), Quat(1, 0, 0, 0));
        auto* chest = placed.GetComponent<ChestBehavior>();
        if (locked) {
            chest->SetLocked();
        } else {
            chest->IsEasyChest = true;
        }
        engine().StepFrames(2);
        return *chest;
    }

    // Clicks every raised item once; how many there were.
    int TakeRaised(const ChestBehavior& chest) {
        int taken = 0;
        for (int i = 0; i < ChestBehavior::SLOTS; ++i) {
            GameObject* item = chest.RaisedItem(i);
            auto* behavior = item ? item->GetComponent<SimpleLootBehavior>() : nullptr;
            if (!behavior) continue;
            EXPECT_TRUE(behavior->Takeable());
            ClickAt(behavior->ClickPoint());
            if (behavior->Type() == LootType::RuneBless) {  // begun, a rune picked, then confirmed
                runes->RuneAt(0)->Interact();
                ClickAt(behavior->ClickPoint());
            }
            EXPECT_TRUE(behavior->Poofed()) << "slot " << i << " taken through the pointer";
            ++taken;
        }
        return taken;
    }

    // How near the lid is to wide open: 1 there.
    float LidOpen(const ChestBehavior& chest) {
        const Quat open = Math::Euler(ChestBehavior::LID_OPEN_ANGLE, 0.0f, 0.0f);
        return std::abs(glm::dot(chest.transform().Find("Model/LidHinge")->LocalRotation(), open));
    }

    CurseManager* curses = nullptr;
};

constexpr float OPENED = ChestBehavior::UNLOCK_TIME + ChestBehavior::OPEN_WAIT + ChestBehavior::BURST_WAIT +
                         ChestBehavior::RAISED_WAIT + ChestBehavior::RISE_TIME + 0.3f;

TEST_F(ChestTest, ALockedChestWithoutAKeyShakesAndWithOneOpensAndRaisesItsItems) {
    ChestBehavior& chest = Place(true);
    ASSERT_NE(chest.Padlock(), nullptr);
    const Vec3 rest = chest.transform().LocalPosition();
    test::LogLines log;

    ClickAt(chest.ClickPoint());
    EXPECT_EQ(log.Count("It's Locked..."), 1);
    EXPECT_TRUE(chest.IsShaking());
    EXPECT_TRUE(chest.Closed());
    ClickAt(chest.ClickPoint());  // during the shake: said again, not shaken twice
    EXPECT_EQ(log.Count("It's Locked..."), 2);
    engine().StepSeconds(ChestBehavior::SHAKE_TIME + ChestBehavior::SHAKE_REST + 0.2f);
    EXPECT_FALSE(chest.IsShaking());
    EXPECT_EQ(chest.transform().LocalPosition(), rest) << "the shake puts the chest back";

    loot->DropFixed(LootType::Key);
    ASSERT_EQ(loot->GetKeyCount(), 1);
    ClickAt(chest.ClickPoint());
    EXPECT_EQ(loot->GetKeyCount(), 0);
    EXPECT_EQ(loot->TotalKeysSpent(), 1);
    EXPECT_FALSE(chest.Closed());
    EXPECT_TRUE(chest.Padlock()->IsAlreadyUnlocked);
    EXPECT_NE(chest.Padlock()->Key(), nullptr) << "the key turns in the lock";
    ClickAt(chest.ClickPoint());  // the opening chest takes no more clicks
    EXPECT_EQ(loot->TotalKeysSpent(), 1);

    engine().StepSeconds(OPENED);
    EXPECT_EQ(chest.Padlock(), nullptr) << "the padlock is gone after its puff";
    EXPECT_GT(LidOpen(chest), 0.9999f);
    const int quality = [&] {
        int q = 0;
        for (ChestContent c : chest.Loot()) q += ChestRoll::Value(c);
        return q;
    }();
    EXPECT_EQ(chest.LootColor(), ChestRoll::DetermineLootColor(quality).color);
    const auto* inside = chest.transform().Find("Model/Inside")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_GT(inside->material.GetColor("_EmissionColor").a, 0.5f) << "the inside glows once open";
    int filled = 0;
    for (int i = 0; i < ChestBehavior::SLOTS; ++i) {
        const bool empty = chest.Loot()[static_cast<std::size_t>(i)] == ChestContent::Empty;
        EXPECT_EQ(chest.RaisedItem(i) != nullptr, !empty) << "slot " << i;
        filled += empty ? 0 : 1;
    }
    EXPECT_EQ(TakeRaised(chest), filled);
    EXPECT_EQ(curses->Fills(), quality < ChestRoll::CURSED_BELOW ? 1 : 0);
}

TEST_F(ChestTest, TheFreeChestOpensWithoutAKeyAndGivesRunesAndPerhapsACoin) {
    ChestBehavior& chest = Place(false);
    EXPECT_EQ(chest.Padlock(), nullptr);
    ClickAt(chest.ClickPoint());
    EXPECT_FALSE(chest.Closed());
    engine().StepSeconds(OPENED - ChestBehavior::UNLOCK_TIME);
    EXPECT_EQ(chest.Loot()[0], ChestContent::RandomRune);
    EXPECT_EQ(chest.Loot()[1], ChestContent::RandomRune);
    const bool coin = chest.Loot()[2] == ChestContent::Coin;
    EXPECT_EQ(TakeRaised(chest), 3);
    EXPECT_EQ(runes->RuneUsageScore(), coin ? 2 : 3) << "one point per rune acquired";
    EXPECT_EQ(loot->GetCoinCount(), coin ? 1 : 0);
    EXPECT_EQ(loot->TotalKeysSpent(), 0);
}

}  // namespace
}  // namespace lex
