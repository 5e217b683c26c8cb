// The run's screen on a phone-shaped window with a notch and a home bar, the
// safe area given through the engine as the configuration's setting gives
// it: the controls, the loot panel and the dropped notice stay inside it.
#include "app/templates/Interface.h"
#include "app/templates/ScreenShell.h"
#include "engine/core/GameObject.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "tests/ui/UiFixture.h"

namespace lex {
namespace {

using ScreenShellSceneTest = test::UiTest;

bool Inside(const UiRect& r, const Vec4& area, float bottomAllowance) {
    return r.x >= area.x - 0.05f && r.y >= area.y - 0.05f && r.x + r.width <= area.x + area.z + 0.05f &&
           r.y + r.height <= area.y + area.w + bottomAllowance + 0.05f;
}

TEST_F(ScreenShellSceneTest, TheRunsScreenFitsAPhonesSafeArea) {
    const struct {
        Vec2 screen;
        Vec4 insets;
    } phones[] = {{{720, 1280}, {0, 88, 0, 40}}, {{1280, 720}, {88, 0, 60, 21}}};
    for (const auto& phone : phones) {
        TearDown();
        SetUp();
        Screen::Set(static_cast<int>(phone.screen.x), static_cast<int>(phone.screen.y));
        Screen::SetSafeInsets(phone.insets);
        const Vec4 area = Screen::SafeArea();
        Interface::Screen ui = Interface::RunScreen(scene());
        Interface::LootPanel loot = Interface::Loot(scene(), ui.hud.topUI->transform());
        AnnoyingUIBlockController* banner = ScreenShell::NoticeBanner(scene(), ui.controls->transform()).Get();
        engine().StepFrames(1);
        const float bottom = phone.screen.y - (area.y + area.w);  // the home bar's strip
        const UiRect controls = ui.controls->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(controls, area, bottom)) << phone.screen.x;
        EXPECT_NEAR(controls.y + controls.height, phone.screen.y - 15.0f, 0.05f);
        const UiRect panel = scene().Find("LootPanel", true)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(panel, area, 0.0f)) << phone.screen.x;
        banner->DisplayMessage(AnnoyingUIBlockController::MessageType::Runeless);
        engine().StepSeconds(3.0f);
        const UiRect notice = scene().Find("NoticeBanner", true)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(notice, area, 0.0f)) << phone.screen.x;
        EXPECT_TRUE(loot.manager);
    }
}

}  // namespace
}  // namespace lex
