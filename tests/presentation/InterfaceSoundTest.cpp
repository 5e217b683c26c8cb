// Interface sounds through the class-wide instance, and sounds played by
// animation events.
#include "engine/core/FxRandom.h"
#include "presentation/AnimationSoundController.h"
#include "presentation/UISoundManager.h"
#include "tests/presentation/SoundFixture.h"

#include <set>

using namespace lex;

namespace {

using Bite = UISoundManager::SoundBite;

class InterfaceSoundTest : public test::SoundTest {
protected:
    // Without clicks the click list stays empty while the other two are filled. The three clips of
    // a list share one name, so tests can tell which list was used but not which clip was drawn.
    UISoundManager& BuildUi(bool withClicks = true) {
        UISoundManager::Setup setup;
        setup.audioSource = &Source("ui");
        for (int i = 0; i < 3; ++i) {
            if (withClicks) setup.clickClips.push_back(Tone("click"));
            setup.menuOpenClips.push_back(Tone("open"));
            setup.menuFlipClips.push_back(Tone("flip"));
        }
        return scene().CreateObject("uiSound").AddComponent<UISoundManager>(std::move(setup));
    }
};

TEST_F(InterfaceSoundTest, TheLastManagerCreatedIsTheInstanceUntilItGoes) {
    UISoundManager& first = BuildUi();
    EXPECT_EQ(UISoundManager::Instance(), &first);
    UISoundManager& second = BuildUi();
    EXPECT_EQ(UISoundManager::Instance(), &second);
    // The first manager is still alive here, yet the instance becomes null: it does not fall back
    // to an earlier one. The step lets the destruction take effect.
    scene().Destroy(second.gameObject());
    engine().StepFrames(1);
    EXPECT_EQ(UISoundManager::Instance(), nullptr);
}

TEST_F(InterfaceSoundTest, EachBitePlaysFromItsOwnList) {
    BuildUi();
    for (auto [bite, name] : {std::pair{Bite::Click, "click"}, std::pair{Bite::MenuOpen, "open"}, std::pair{Bite::Flip, "flip"}}) {
        UISoundManager::Instance()->PlaySound(bite);
        std::vector<Voice> voices = PlayingVoices();
        ASSERT_EQ(voices.size(), 1u) << name;
        EXPECT_EQ(voices[0].clip->Name(), name);
        // Long enough for the tone to run out, so the next bite is counted alone.
        engine().StepSeconds(1.1f);
    }
}

TEST_F(InterfaceSoundTest, AnEmptyListLogsAndPlaysNothing) {
    BuildUi(false);
    UISoundManager::Instance()->PlaySound(Bite::Click);
    EXPECT_TRUE(Logged("No sounds found"));
    EXPECT_TRUE(PlayingVoices().empty());
}

TEST_F(InterfaceSoundTest, AValueOutsideTheEnumerationPlaysNothing) {
    BuildUi();
    UISoundManager::Instance()->PlaySound(static_cast<Bite>(3));
    UISoundManager::Instance()->PlaySound(static_cast<Bite>(-1));
    EXPECT_TRUE(PlayingVoices().empty());
    // The missing log line separates this case from an empty list, which plays nothing either but
    // does log.
    EXPECT_FALSE(Logged("No sounds found"));
}

class AnimationSoundTest : public test::SoundTest {
protected:
    // Five short clips give valid bank indexes 0 to 4, and the single looping source makes 0 the
    // one valid loop index.
    AnimationSoundController& Build() {
        AnimationSoundController::Setup setup;
        setup.audioSource = &Source("oneShots");
        AudioSource& loop = Source("loop");
        loop.clip = Tone("hum", 0.5f);
        loop.loop = true;
        setup.loopingAudioSources.push_back(&loop);
        _loop = &loop;
        for (int i = 0; i < 5; ++i) setup.soundBank.push_back(Tone("bank" + std::to_string(i), 0.2f));
        return scene().CreateObject("model").AddComponent<AnimationSoundController>(std::move(setup));
    }
    AudioSource* _loop = nullptr;
};

TEST_F(AnimationSoundTest, PlaysByIndexAndRangeWithBothEndsIncluded) {
    AnimationSoundController& sounds = Build();
    sounds.PlaySound(4);
    ASSERT_EQ(PlayingVoices().size(), 1u);
    EXPECT_EQ(PlayingVoices()[0].clip->Name(), "bank4");
    // Outlasts the 0.2 second clip, so the voice read after the next call belongs to that call.
    engine().StepSeconds(0.3f);

    FxRandom::Seed(2);
    for (int i = 0; i < 20; ++i) {
        // Equal ends must give that very index. An upper end left out would make this range empty.
        sounds.PlayRandomBetween(2, 2);
        EXPECT_EQ(PlayingVoices().at(0).clip->Name(), "bank2");
        engine().StepSeconds(0.3f);
    }
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        sounds.PlayRandomBetween(1, 3);
        heard.insert(PlayingVoices().at(0).clip->Name());
        engine().StepSeconds(0.3f);
    }
    // Equality checks both directions: each of the three was heard and nothing outside 1 to 3 was.
    EXPECT_EQ(heard, (std::set<std::string>{"bank1", "bank2", "bank3"}));
}

TEST_F(AnimationSoundTest, LoopsStartAndBadIndexesAreSkipped) {
    AnimationSoundController& sounds = Build();
    sounds.PlayLooping(0);
    // Twice the length of the 0.5 second hum, so the source still plays because it loops.
    engine().StepSeconds(1.0f);
    EXPECT_TRUE(_loop->IsPlaying());
    // The loop is silenced first, so the empty voice list at the end speaks for the bad calls
    // alone.
    _loop->Stop();
    // One below the bank, one past its last index 4, and one far beyond. The range 5 to 9 further
    // down lies wholly past the end too.
    for (int bad : {-1, 5, 99}) sounds.PlaySound(bad);
    sounds.PlayLooping(1);
    sounds.PlayRandomBetween(5, 9);
    EXPECT_TRUE(PlayingVoices().empty());
}

}  // namespace
