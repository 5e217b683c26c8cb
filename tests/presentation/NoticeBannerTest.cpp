// The notice banner as the run's screen builds it, stepped headless: it drops,
// holds and rises on its timeline; a second notice while it is out changes
// only its words; the review notice is shown once per installation.
#include "app/templates/ScreenShell.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "tests/ui/UiFixture.h"

#include <vector>

namespace lex {
namespace {

using Message = AnnoyingUIBlockController::MessageType;
using Banner = AnnoyingUIBlockController;

class NoticeBannerTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build();
    }

    void Build() {
        Screen::Set(1280, 720);
        Canvas& canvas = MakeCanvas();
        banner = ScreenShell::NoticeBanner(scene(), canvas.transform()).Get();
        engine().StepFrames(1);
    }

    // The banner's height at each of these times (seconds after the first notice).
    std::vector<float> Timeline(const std::vector<float>& times, float secondAt = -1.0f) {
        std::vector<float> heights;
        float now = 0.0f;
        bool second = false;
        for (float t : times) {
            if (secondAt >= 0.0f && !second && t > secondAt) {
                engine().StepSeconds(secondAt - now);
                now = secondAt;
                banner->DisplayMessage(Message::Helpless);
                second = true;
            }
            engine().StepSeconds(t - now);
            now = t;
            heights.push_back(banner->LocalHeight());
        }
        return heights;
    }

    std::string Shown() { return scene().Find("NoticeText", true)->GetComponent<UiText>()->text; }

    Banner* banner = nullptr;
};

TEST_F(NoticeBannerTest, DropsHoldsAndRises) {
    EXPECT_FLOAT_EQ(banner->LocalHeight(), Banner::REST_HEIGHT);
    EXPECT_FALSE(banner->Busy());
    // Out of sight at rest: the plate lies wholly above the top edge.
    EXPECT_LE(scene().Find("NoticeBanner", true)->GetComponent<RectTransform>()->ScreenRect().y +
                  scene().Find("NoticeBanner", true)->GetComponent<RectTransform>()->ScreenRect().height,
              0.0f);
    // Not drawn at rest either: below a notch the edge it hangs from is on screen.
    CanvasGroup* group = scene().Find("NoticeBanner", true)->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    banner->DisplayMessage(Message::Runeless);
    EXPECT_TRUE(banner->Busy());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Shown(), Banner::TextOf(Message::Runeless));
    const std::vector<float> h = Timeline({0.25f, 1.0f, 2.1f, 8.9f, 9.6f, 11.0f, 11.2f});
    EXPECT_LT(h[0], Banner::REST_HEIGHT);                   // on its way down
    EXPECT_GT(h[0], h[1]);
    EXPECT_LT(h[1], -0.8f * Banner::DROP_DIST);             // nearly down after a second
    EXPECT_FLOAT_EQ(h[2], -Banner::DROP_DIST);              // snapped down after two
    EXPECT_FLOAT_EQ(h[3], -Banner::DROP_DIST);              // held for seven
    EXPECT_GT(h[4], -Banner::DROP_DIST);                    // rising
    EXPECT_FLOAT_EQ(h[6], Banner::REST_HEIGHT);             // back out of sight
    EXPECT_FALSE(banner->Busy());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Down, the whole plate is on screen.
    banner->DisplayMessage(Message::Runeless);
    engine().StepSeconds(3.0f);
    const UiRect down = scene().Find("NoticeBanner", true)->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(down.y, 0.0f);
    EXPECT_GE(down.x, 0.0f);
    EXPECT_LE(down.x + down.width, 1280.0f);
    EXPECT_EQ(banner->DropsStarted(), 2);
}

TEST_F(NoticeBannerTest, ASecondNoticeWhileOutChangesOnlyTheWords) {
    const std::vector<float> times{0.5f, 1.5f, 2.5f, 6.0f, 9.5f, 11.5f};
    banner->DisplayMessage(Message::Runeless);
    const std::vector<float> alone = Timeline(times);
    engine().StepSeconds(1.0f);
    ASSERT_FALSE(banner->Busy());

    banner->DisplayMessage(Message::Runeless);
    const std::vector<float> interrupted = Timeline(times, 1.0f);
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(interrupted[i], alone[i], 0.01f) << times[i];
    EXPECT_EQ(Shown(), Banner::TextOf(Message::Helpless));
    EXPECT_EQ(banner->DropsStarted(), 2);  // one a sequence: the second notice started none
}

TEST_F(NoticeBannerTest, TheReviewNoticeShowsOncePerInstallation) {
    ASSERT_EQ(Prefs::GetInt(Banner::REVIEW_PREF, 0), 0);
    banner->DisplayMessage(Message::Review);
    EXPECT_EQ(Shown(), Banner::TextOf(Message::Review));
    EXPECT_EQ(Prefs::GetInt(Banner::REVIEW_PREF, 0), 1);
    engine().StepSeconds(12.0f);
    ASSERT_FALSE(banner->Busy());

    // Asked again in the same run: nothing at all.
    banner->DisplayMessage(Message::Runeless);
    engine().StepSeconds(12.0f);
    banner->DisplayMessage(Message::Review);
    EXPECT_FALSE(banner->Busy());
    EXPECT_EQ(Shown(), Banner::TextOf(Message::Runeless));

    // After a restart (a new engine on the same player's folder): still nothing.
    engine().StepFrames(1);  // the preferences are written at the frame's end
    TearDown();
    UiTest::SetUp();
    Build();
    EXPECT_EQ(Prefs::GetInt(Banner::REVIEW_PREF, 0), 1);
    banner->DisplayMessage(Message::Review);
    EXPECT_FALSE(banner->Busy());
    EXPECT_EQ(banner->DropsStarted(), 0);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace lex
