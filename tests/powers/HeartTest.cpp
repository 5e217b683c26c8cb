// The hearts: full for the lives left, empty for those lost, one in HardCore.
#include "powers/HeartBehavior.h"
#include "tests/ui/UiFixture.h"

#include <string>

using namespace lex;

namespace {

class HeartTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        panel = &Panel(canvas.transform(), "hearts", {20, 20}, {300, 100}, BASE);
        HeartBehavior::Setup setup;
        setup.panel = MobileUI::Setup{BASE, panel, nullptr};
        setup.heartFilled = full;
        setup.heartEmpty = empty;
        for (int i = 0; i < HeartBehavior::HEART_COUNT; ++i) {
            // Hearts 80 wide at a pitch of 90 start at x = 10, 100 and 190, so they keep gaps of
            // 10 and end at 270, inside the 300 wide panel.
            UiImage& heart = Panel(panel->transform(), "heart" + std::to_string(i), {10.0f + 90.0f * i, 10}, {80, 80}, Color(1.0f));
            heart.picture = full;
            setup.heartSpriteRenderers[static_cast<std::size_t>(i)] = heart;
            hearts[i] = &heart;
        }
        behavior = &panel->gameObject().AddComponent<HeartBehavior>(std::move(setup));
        engine().StepFrames(1);
    }

    // "F" full, "E" empty, "-" no picture.
    std::string Shown() const {
        std::string s;
        // Compares pointers, not pixels: full and empty are equally sized images and differ only
        // by being separate objects.
        for (const UiImage* h : hearts) s += h->picture == full ? 'F' : h->picture == empty ? 'E' : '-';
        return s;
    }

    // The panel's resting colour. Its channels are all well below the 0.9 that the flash checks
    // ask for, so those cannot pass without a flash.
    static inline const Color BASE{0.1f, 0.07f, 0.05f, 0.8f};
    ImagePtr full = std::make_shared<Image>(4, 4);
    ImagePtr empty = std::make_shared<Image>(4, 4);
    UiImage* panel = nullptr;
    UiImage* hearts[HeartBehavior::HEART_COUNT] = {};
    HeartBehavior* behavior = nullptr;
};

TEST_F(HeartTest, HeartsShowTheLivesLeftAndFlashTheChange) {
    struct Case {
        int lives;
        bool positive;
        const char* shown;
    };
    // The cases run on one lantern of state, each starting from the hearts the last one left. The
    // final step from 0 to 2 shows that emptied hearts fill again.
    for (const Case c : {Case{3, true, "FFF"}, Case{2, false, "FFE"}, Case{1, false, "FEE"}, Case{0, false, "EEE"},
                         Case{2, true, "FFE"}}) {
        SCOPED_TRACE(c.lives);
        behavior->UpdateLives(c.lives, 3, c.positive);
        EXPECT_EQ(Shown(), c.shown);
        engine().StepFrames(1);
        EXPECT_GT(c.positive ? panel->color.g : panel->color.r, 0.9f);  // flashing green or red
        // The extra 0.05 s carries the clock past the end of the flash; the colour must then equal
        // BASE exactly, not just come near it.
        engine().StepSeconds(MobileUI::FLASH_TIME + 0.05f);
        EXPECT_EQ(panel->color, BASE);
    }
}

TEST_F(HeartTest, HardCoreShowsOneHeart) {
    behavior->HardCoreMode();
    behavior->UpdateLives(1, 1, true);
    EXPECT_EQ(Shown(), "F--");
    // An unused heart has no picture and is also fully transparent.
    EXPECT_EQ(hearts[1]->color.a, 0.0f);
    EXPECT_EQ(hearts[2]->color.a, 0.0f);
    EXPECT_EQ(hearts[0]->color.a, 1.0f);
    engine().StepSeconds(1.0f);
    behavior->UpdateLives(0, 1, false);
    EXPECT_EQ(Shown(), "E--");
    engine().StepFrames(1);
    EXPECT_GT(panel->color.r, 0.9f);
    // Low green tells a red flash from a white or yellow one, which would pass the check on red
    // alone.
    EXPECT_LT(panel->color.g, 0.6f);
}

}  // namespace
