// The AudioSource component in a headless engine with the audio module.
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace lex;

namespace {
// A 440 Hz sine put through Render, so the clip is built in memory and needs no asset.
std::shared_ptr<const AudioClip> Beep(float seconds) {
    Synth synth(1);
    return Synth::Render("beep", synth.Sine(seconds, 440.0f));
}
}  // namespace

TEST(AudioSourceTest, OneShotsEndAndADisabledSourceFallsSilent) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // Declared before the engine, so it is destroyed after it and the save folder outlasts its
    // user.
    test::TempDir temp;
    EngineOptions options;
    options.saveDir = temp.Path() / "save";
    Engine engine(options);
    engine.AddModule(std::make_unique<AudioModule>());
    GameObject& lantern = engine.ActiveScene().CreateObject("lantern");
    auto& source = lantern.AddComponent<AudioSource>();
    source.PlayOneShot(Beep(0.2f));
    EXPECT_TRUE(source.IsPlaying());
    // Steps past the 0.2 s beep, so it must have ended by itself.
    engine.StepSeconds(0.3f);
    EXPECT_FALSE(source.IsPlaying());

    const auto loop = Beep(1.0f);
    source.PlayLooped(loop);
    engine.StepSeconds(0.5f);
    // About 0.5 s into the loop; a restart would put the position back to 0.
    const float time = source.PlaybackTime();
    source.PlayLooped(loop);  // the same clip keeps its place
    EXPECT_NEAR(source.PlaybackTime(), time, 1e-4f);
    // A loop never ends by itself, so the silence can only come from deactivating its object.
    lantern.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}
