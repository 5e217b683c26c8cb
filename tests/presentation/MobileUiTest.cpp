/*
 * Drives one panel and its shadow through flashes and fades, stepping the engine between a request
 * and the check of colour, busy state and active flag. One effect runs at a time, and requests
 * made meanwhile are dropped, except that a fade-out asked for during a flash waits for its end
 * and a fade-in withdraws it. A finished fade-out deactivates the panel's object, and a fade-in
 * activates it again. The fixture's panel, image and shadow are shared by the tests, each of which
 * starts from the resting colour.
 */
#include "presentation/MobileUI.h"
#include "tests/ui/UiFixture.h"

namespace lex {
namespace {

class MobileUiTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        shadow = &Panel(canvas.transform(), "shadow", {100, 108}, {600, 200}, Color(0, 0, 0, 1));
        image = &Panel(canvas.transform(), "panel", {100, 100}, {600, 200}, BASE);
        // The component sits on the image's own object, so hiding the panel deactivates the image
        // with it. The shadow is a separate object, known to the panel through the setup.
        panel = &image->gameObject().AddComponent<MobileUI>(MobileUI::Setup{BASE, image, shadow});
        engine().StepFrames(1);
    }

    static inline const Color BASE{0.1f, 0.08f, 0.06f, 1.0f};
    UiImage* image = nullptr;
    UiImage* shadow = nullptr;
    MobileUI* panel = nullptr;
};

TEST_F(MobileUiTest, AFlashRunsFromItsColourBackToTheBase) {
    panel->FlashGreen();
    EXPECT_TRUE(panel->Busy());
    engine().StepFrames(1);
    EXPECT_GT(image->color.g, 0.9f);
    engine().StepSeconds(MobileUI::FLASH_TIME / 2);
    // Half way through, the colour is the plain average of green and base, so the return is
    // linear. The tolerance covers a frame or so of offset.
    EXPECT_NEAR(image->color.g, (MobileUI::GREEN_COLOR.g + BASE.g) / 2, 0.05f);
    // The extra 0.05 seconds carries past the end, where the colour must equal the base exactly
    // and not merely come near it.
    engine().StepSeconds(MobileUI::FLASH_TIME / 2 + 0.05f);
    EXPECT_EQ(image->color, BASE);
    EXPECT_FALSE(panel->Busy());
}

TEST_F(MobileUiTest, AFlashDuringAFlashAndAnythingDuringAFadeAreDropped) {
    panel->FlashGreen();
    engine().StepSeconds(0.2f);
    panel->FlashRed();  // ignored: the green flash goes on
    engine().StepFrames(1);
    EXPECT_GT(image->color.g, image->color.r);
    // More than 0.2 seconds past the green flash's end. Had the red one been queued instead of
    // dropped, it would still tint the panel here.
    engine().StepSeconds(MobileUI::FLASH_TIME);
    EXPECT_EQ(image->color, BASE);

    panel->FadeIn();
    engine().StepSeconds(0.1f);
    panel->FlashRed();  // ignored during the fade
    panel->FadeOut();   // so is this
    // Ends 0.1 seconds after the fade-in does. A queued fade-out would already have lowered the
    // alpha.
    engine().StepSeconds(MobileUI::FADE_TIME);
    EXPECT_EQ(image->color, BASE);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());

    // Once idle, the next request is taken.
    panel->FlashRed();
    engine().StepFrames(1);
    EXPECT_GT(image->color.r, image->color.g);
}

TEST_F(MobileUiTest, AFadeOutAskedForDuringAFlashFollowsIt) {
    panel->FlashGreen();
    engine().StepSeconds(0.2f);
    panel->FadeOut();
    engine().StepFrames(1);
    EXPECT_GT(image->color.g, image->color.r);  // the flash plays out first
    EXPECT_EQ(image->color.a, 1.0f);
    // The rest of the flash plus half the fade: the alpha falls only if the fade-out starts by
    // itself when the flash ends.
    engine().StepSeconds(MobileUI::FLASH_TIME - 0.2f + MobileUI::FADE_TIME / 2);
    EXPECT_LT(image->color.a, 1.0f);
    engine().StepSeconds(MobileUI::FADE_TIME / 2 + 0.05f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->FadeOutPending());

    // Asked back in during the flash, the panel stays.
    panel->FadeIn();
    engine().StepSeconds(MobileUI::FADE_TIME + 0.05f);
    panel->FlashRed();
    panel->FadeOut();
    // Withdraws the waiting fade-out. Left pending, it would have run through the wait below and
    // hidden the panel.
    panel->FadeIn();
    engine().StepSeconds(MobileUI::FLASH_TIME + MobileUI::FADE_TIME);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(image->color, BASE);
}

TEST_F(MobileUiTest, FadeOutHidesThePanelAndFadeInShowsItAgainFromNothing) {
    panel->FadeOut();
    engine().StepSeconds(MobileUI::FADE_TIME / 2);
    EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
    EXPECT_NEAR(shadow->color.a, 0.5f, 0.06f);
    engine().StepSeconds(MobileUI::FADE_TIME / 2 + 0.05f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->Busy());
    EXPECT_EQ(image->color.a, 0.0f);

    panel->FadeIn();
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    // Active again but still fully transparent, so the panel does not appear at full strength for
    // a frame.
    EXPECT_EQ(image->color.a, 0.0f);
    engine().StepSeconds(MobileUI::FADE_TIME + 0.05f);
    EXPECT_EQ(image->color, BASE);
    EXPECT_EQ(shadow->color, Color(0, 0, 0, 1));  // the shadow keeps its own colour
    EXPECT_FALSE(panel->Busy());
}

TEST_F(MobileUiTest, AFlashCutShortByHidingThePanelDoesNotLeaveItBusy) {
    panel->FlashRed();
    engine().StepFrames(2);
    panel->gameObject().SetActive(false);
    // Checked without a step: deactivating must clear the busy state at once, or the fade-in below
    // would be dropped.
    EXPECT_FALSE(panel->Busy());
    // Nor tinted: the panel shows its resting colour when it comes back (a heart hidden mid-flash stays red, not green).
    const Color shown = image->color;
    // Vec3 leaves out the alpha, so just the tint is compared.
    EXPECT_EQ(Vec3(shown), Vec3(panel->BaseColor()));
    panel->FadeIn();
    EXPECT_TRUE(panel->Busy());
}

}  // namespace
}  // namespace lex
