// The extra-loot panel as the run's screen builds it: its tab and key open
// and close it, it slides (its mask's bottom inset follows the goal
// smoothly), opening it closes the dictionary, closing it clears the
// tooltip, and a click into the scene closes it while a click on it does not.
#include "app/templates/ScreenShell.h"
#include "dungeon/CursorBehavior.h"
#include "engine/core/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "frontend/DictionaryController.h"
#include "frontend/ExtraLootMasker.h"
#include "frontend/KeyboardInterface.h"
#include "frontend/ToolTipManager.h"
#include "tests/ui/UiFixture.h"

#include <memory>

namespace lex {
namespace {

using Masker = ExtraLootMasker;

class ExtraLootMaskerTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::Set(1280, 720);
        engine().AddModule(std::make_unique<PhysicsWorld>());
        dictionary = &scene().CreateObject("Dictionary").AddComponent<DictionaryController>();
        tips = &scene().CreateObject("ToolTips").AddComponent<ToolTipManager>();
        Canvas& canvas = MakeCanvas();
        loot = ScreenShell::ExtraLootPanel(scene(), canvas.transform(), Vec2(-32.0f, 228.0f), Vec2(264.0f, 112.0f));
        CursorBehavior::Setup cursor;
        cursor.camera = &scene().CreateObject("Camera").AddComponent<Camera>();
        ScreenShell::CloseOnSceneClick(scene().CreateObject("Pointer").AddComponent<CursorBehavior>(cursor), *loot.masker);
        KeyboardInterface::Setup keys;
        keys.extraLootController = loot.masker;
        scene().CreateObject("Keyboard").AddComponent<KeyboardInterface>(keys);
        loot.button->SetActive(true);  // as the loot manager shows it with the first escape key
        loot.attention->SetActive(true);
        engine().StepFrames(1);
    }

    Masker& masker() { return *loot.masker; }
    float MaskHeight() { return scene().Find("ExtraLootMask", true)->GetComponent<RectTransform>()->sizeDelta.y; }
    Vec2 Middle(const char* name) {
        const UiRect r = scene().Find(name, true)->GetComponent<RectTransform>()->ScreenRect();
        return Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
    void ClickAt(Vec2 at) {
        engine().Inject().MoveMouse(at).Wait(1).MouseDown().MouseUp();
        engine().StepFrames(4);
    }

    ScreenShell::ExtraLoot loot;
    DictionaryController* dictionary = nullptr;
    ToolTipManager* tips = nullptr;
};

TEST_F(ExtraLootMaskerTest, StartsHiddenAndSlidesOpenAndShut) {
    const float full = 300.0f;
    EXPECT_FALSE(masker().LootUIEnabled());
    EXPECT_FLOAT_EQ(masker().CurrentMaskDist(), Masker::DISABLED_MASK_DIST);
    EXPECT_FLOAT_EQ(MaskHeight(), 0.0f);

    masker().ToggleUI();
    EXPECT_TRUE(masker().LootUIEnabled());
    EXPECT_FLOAT_EQ(masker().GoalMaskDist(), Masker::ENABLED_MASK_DIST);
    EXPECT_EQ(dictionary->Closes(), 1);
    engine().StepFrames(4);
    const float part = masker().CurrentMaskDist();
    EXPECT_GT(part, Masker::ENABLED_MASK_DIST);  // on its way, not there at once
    EXPECT_LT(part, Masker::DISABLED_MASK_DIST);
    engine().StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(masker().CurrentMaskDist(), Masker::ENABLED_MASK_DIST);
    EXPECT_FLOAT_EQ(MaskHeight(), full);

    masker().ToggleUI();
    EXPECT_FALSE(masker().LootUIEnabled());
    EXPECT_FLOAT_EQ(masker().GoalMaskDist(), Masker::DISABLED_MASK_DIST);
    EXPECT_EQ(tips->MessagesCleared(), 1);
    engine().StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(masker().CurrentMaskDist(), Masker::DISABLED_MASK_DIST);
    EXPECT_FLOAT_EQ(MaskHeight(), 0.0f);
    EXPECT_EQ(dictionary->Closes(), 1);  // closing leaves the dictionary be
}

TEST_F(ExtraLootMaskerTest, TheTabAndTheKeyToggleIt) {
    ClickAt(Middle("ExtraLootButton"));
    EXPECT_TRUE(masker().LootUIEnabled());
    EXPECT_FALSE(loot.attention->ActiveSelf());  // the new loot has been seen
    engine().Inject().Tap(KeyboardInterface::EXTRA_LOOT_KEY);
    engine().StepFrames(3);
    EXPECT_FALSE(masker().LootUIEnabled());
    engine().Inject().Tap(KeyboardInterface::EXTRA_LOOT_KEY);
    engine().StepFrames(3);
    EXPECT_TRUE(masker().LootUIEnabled());
    ClickAt(Middle("ExtraLootButton"));
    EXPECT_FALSE(masker().LootUIEnabled());
}

TEST_F(ExtraLootMaskerTest, AClickIntoTheSceneClosesItAndAClickOnItDoesNot) {
    masker().ToggleUI();
    engine().StepSeconds(1.0f);
    ClickAt(Middle("ExtraLootPanel"));
    EXPECT_TRUE(masker().LootUIEnabled());
    ClickAt(Vec2(300.0f, 400.0f));  // the dungeon, no interface there
    EXPECT_FALSE(masker().LootUIEnabled());
    EXPECT_FLOAT_EQ(masker().GoalMaskDist(), Masker::DISABLED_MASK_DIST);
    EXPECT_EQ(tips->MessagesCleared(), 1);
    // Closed, another click into the scene changes nothing.
    ClickAt(Vec2(300.0f, 400.0f));
    EXPECT_FALSE(masker().LootUIEnabled());
}

}  // namespace
}  // namespace lex
