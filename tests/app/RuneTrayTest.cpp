// The runes on the desk as the player meets them: a rune never acquired is
// not there, a drop shows its stone with its count, the number keys and the
// pointer use a rune, a refusal shakes it, the hover names it.
#include "app/templates/Runes.h"
#include "engine/core/Key.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/WorldText.h"
#include "frontend/KeyboardInterface.h"
#include "powers/RuneTooltip.h"
#include "powers/SimpleLootBehavior.h"
#include "tests/app/LootSceneFixture.h"

namespace lex::test {
namespace {

class RuneTrayTest : public LootSceneTest {
protected:
    void BeforeLoot() override {
        // The fixture's bare manager makes way for the tray's runes.
        scene().Destroy(runes->gameObject());
        tray = Runes::RuneTray(scene(), scene().CreateObject("Table").transform(), Vec3(0.0f, -0.35f, -2.2f), 0.0f, 1.0f);
        RuneManager::Setup setup;
        setup.allRunes = tray.runes;
        setup.blessingEventFx = tray.selectionGlow;
        runes = &scene().CreateObject("TrayRunes").AddComponent<RuneManager>(std::move(setup));
        KeyboardInterface::Setup keys;
        for (const Ref<Rune>& rune : tray.runes) keys.allRunes.emplace_back(rune.Get());
        scene().CreateObject("Keys").AddComponent<KeyboardInterface>(std::move(keys));
    }

    Rune& At(int i) { return *tray.runes[static_cast<std::size_t>(i)].Get(); }
    std::string Count(int i) { return At(i).GetLooks().chargeText->Text(); }
    bool Shown(int i) { return At(i).GetLooks().renderer->visible; }
    void Key(int n) {
        engine().Inject().Tap(KeyboardInterface::ALPHA_CODES[static_cast<std::size_t>(n - 1)]);
        engine().StepFrames(3);
    }
    Vec3 Face(int i) { return At(i).GetLooks().collider->transform().Position(); }

    Runes::Tray tray;
};

TEST_F(RuneTrayTest, EightRunesInTheManagersOrderEachWithItsGlyph) {
    ASSERT_EQ(tray.runes.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At(i).GetRuneName(), RuneManager::ORDER[static_cast<std::size_t>(i)]) << i;
        EXPECT_NE(At(i).Icon(), nullptr) << i;
        EXPECT_FALSE(Shown(i)) << "never acquired: not on the desk";
        EXPECT_FALSE(At(i).GetLooks().collider->Enabled()) << i;
        for (int j = 0; j < i; ++j) EXPECT_NE(At(i).GetFXColor(), At(j).GetFXColor()) << i << " " << j;
    }
}

TEST_F(RuneTrayTest, ADropShowsTheStoneAndItsCountAndTheKeysUseIt) {
    runes->DropRandomRune();  // the first drop: rune 1
    runes->DropRandomRune();  // rune 2
    engine().StepSeconds(0.5f);
    At(1).RuneLevel = 3;
    At(1).UpdateVisualsInstant();
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Count(0), "1");
    EXPECT_EQ(Count(1), "3");
    EXPECT_FALSE(Shown(2));

    Key(2);
    EXPECT_EQ(Count(1), "3") << "between rounds nothing is spent";
    EXPECT_EQ(At(1).FailCount(), 1);
    EXPECT_TRUE(At(1).IsAnimating()) << "the refusal shakes it";

    runes->DisableRunesOutofGamePlay = false;
    engine().StepSeconds(2.2f);
    // The stand-in kinds act on nothing yet, so the use is the kind's to
    // make; what the player sees of the base is the count and the refusals.
    const int fails = At(2).FailCount();
    Key(3);  // a rune never acquired has no charges
    EXPECT_EQ(At(2).FailCount(), fails + 1);
    At(1).UpgradeRuneRandomly(true);
    engine().StepSeconds(0.5f);
    EXPECT_EQ(Count(1), "4");
}

TEST_F(RuneTrayTest, ThePointerPicksTheRuneABlessingGoesTo) {
    runes->DropRandomRune();
    runes->DropRandomRune();
    engine().StepSeconds(0.5f);
    GameObject& item = scene().Instantiate(LootItems::Item(LootType::RuneBless), Vec3(0.9f, 0.0f, -2.5f), Quat(1, 0, 0, 0));
    SimpleLootBehavior& blessing = *item.GetComponent<SimpleLootBehavior>();
    engine().StepFrames(2);
    ClickAt(blessing.ClickPoint());
    ASSERT_TRUE(runes->BlessEventBusy);
    EXPECT_TRUE(runes->SelectionGlowOn());
    ClickAt(Face(1));
    EXPECT_EQ(runes->RuneToBless(), &At(1));
    ClickAt(blessing.ClickPoint());
    EXPECT_TRUE(blessing.Poofed());
    engine().StepSeconds(0.5f);
    EXPECT_EQ(Count(1), std::to_string(1 + At(1).BlessingGain()));
}

TEST_F(RuneTrayTest, HoveringARuneNamesIt) {
    runes->DropRandomRune();
    engine().StepSeconds(1.5f);  // past the gain's slam and swell
    const Vec3 p = camera->WorldToScreenPoint(Face(0));
    engine().Inject().MoveMouse(Vec2(p.x, p.y)).Wait(3);
    engine().StepFrames(6);
    EXPECT_EQ(runes->HoveredRune(), &At(0));
    EXPECT_EQ(RuneTooltip::HeaderOf(At(0)), At(0).DisplayName() + "  1 charge");
    EXPECT_NE(RuneTooltip::BodyOf(At(0), runes).find("Only during a round."), std::string::npos);
    engine().StepSeconds(0.5f);
    EXPECT_GT(At(0).transform().LocalScale().x, 1.1f) << "it grows under the pointer";
}

}  // namespace
}  // namespace lex::test
