/*
 * Drives AudioDevice and AudioSourceCore with hand-fed time and checks when voices end, where
 * loops stand, how loud they come out and which voice gives way when the pool is full. Tones are
 * made in memory, handed to a source or straight to the device, and Step then advances the device
 * in small updates before the state is read back. The parameterised cases run once on a real
 * device and once on a silent one, under the same expectations. The plain cases at the end count
 * log lines, to show that falling silent is reported once and not per sound.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceCore.h"
#include "engine/core/Log.h"
#include "tests/core/LogLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace lex {
namespace {

using test::LogLines;

// ctest sets this too; here it also holds when the binary is run by hand.
// It must be in place before OpenAL first reads its configuration.
const bool NULL_AUDIO_DRIVER = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
    // Mono at 44100 Hz, so the length in seconds fixes the frame count: 0.5 s gives 22050 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0f));
    // A square wave whose sign flips every 50 samples: one period is 100 samples, or 441 Hz.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50 % 2 == 0) ? 0.25f : -0.25f;
    return AudioClip::FromFloat(name, std::move(samples), 1, 44100);
}

void Step(AudioDevice& device, float seconds, float dt = 0.01f) {
    // The slack of 1e-4 absorbs rounding in the summed t. Without it, 0.3 s in steps of 0.01 could
    // run a 31st update when t lands just under the end, and the position checks would drift.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) device.Update(dt);
}

// Every behaviour is checked on OpenAL's null device (real sources, no
// sound card) and with the device switched off: both must keep the same state.
class AudioModes : public ::testing::TestWithParam<bool> {
protected:
    // Group order matters: the first name, Effects, is the one that a source naming no group plays
    // in.
    AudioModes() : device(AudioDevice::Options{.silent = GetParam(), .mixerGroups = {"Effects", "Music", "Voice"}}) {}
    void SetUp() override {
        ASSERT_TRUE(NULL_AUDIO_DRIVER);
        // A device that fails to open turns silent instead of failing. Without this check the
        // NullDevice run could quietly test the silent path a second time.
        ASSERT_EQ(device.IsSilent(), GetParam()) << "OpenAL's null device did not open";
    }
    AudioDevice device;
};

// The parameter goes straight into Options::silent, so false is the run on the OpenAL device.
INSTANTIATE_TEST_SUITE_P(Audio, AudioModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "NullDevice"; });

TEST_P(AudioModes, OneShotPlaysForItsLengthAtItsPitch) {
    struct Case {
        float pitch;
        float endsAfter;
    };
    // Pitch divides the playing time: 0.5 s of sound at pitch 2 is over after 0.25 s, and at pitch
    // 0.5 after 1 s. Each case looks 0.05 s before that end and 0.05 s after it.
    for (Case c : {Case{1.0f, 0.5f}, Case{2.0f, 0.25f}, Case{0.5f, 1.0f}}) {
        AudioSourceCore source(device);
        source.SetPitch(c.pitch);
        source.PlayOneShot(Tone("blip", 0.5f));
        EXPECT_TRUE(source.IsPlaying());
        Step(device, c.endsAfter - 0.05f);
        EXPECT_TRUE(source.IsPlaying()) << "pitch " << c.pitch;
        Step(device, 0.1f);
        EXPECT_FALSE(source.IsPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(source.PlayingOneShots(), 0);
    }
    EXPECT_EQ(device.PlayingVoiceCount(), 0);
}

TEST_P(AudioModes, OverlappingOneShotsEachEndOnTheirOwn) {
    AudioSourceCore source(device);
    // The lengths are chosen around the two looks below: at 0.3 s the 0.2 s sound is over and the
    // 0.6 s one is not, and at 0.7 s both are.
    source.PlayOneShot(Tone("short", 0.2f), 0.5f);
    source.PlayOneShot(Tone("long", 0.6f), 2.0f);
    EXPECT_EQ(source.PlayingOneShots(), 2);
    // One-shots are counted apart from the source's main clip, so IsClipPlaying stays false while
    // IsPlaying would be true.
    EXPECT_FALSE(source.IsClipPlaying());
    Step(device, 0.3f);
    EXPECT_EQ(source.PlayingOneShots(), 1);
    Step(device, 0.4f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioModes, SameLoopedClipKeepsItsPlaceAnotherRestarts) {
    auto music = Tone("music", 1.0f);
    auto other = Tone("other", 1.0f);
    AudioSourceCore source(device);
    source.PlayLooped(music);
    Step(device, 0.3f);
    // The tolerance is one 0.01 s update and a little rounding.
    EXPECT_NEAR(source.Time(), 0.3f, 0.011f);

    // Asking again for the clip that already loops must not restart it, whether through PlayLooped
    // or SetClip. Code that requests its music repeatedly relies on this.
    source.PlayLooped(music);
    source.SetClip(music);
    EXPECT_EQ(source.PlayingClip(), music);
    EXPECT_NEAR(source.Time(), 0.3f, 0.011f);

    // 0.3 s plus 0.9 s is 1.2 s, which in a one-second loop is position 0.2.
    Step(device, 0.9f);  // past the end: a loop wraps round
    EXPECT_TRUE(source.IsClipPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 0.011f);

    source.PlayLooped(other);
    EXPECT_EQ(source.PlayingClip(), other);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);

    // Moves away from the start first, so that the forced restart below has something to undo.
    source.SetTime(0.6f);
    EXPECT_NEAR(source.Time(), 0.6f, 1e-5f);
    // The second argument forces a restart even though the clip is the same.
    source.PlayLooped(other, true);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_P(AudioModes, MainClipEndsUnlessLoopedAndStopEndsEverything) {
    AudioSourceCore source(device);
    source.SetClip(Tone("door", 0.4f));
    EXPECT_FALSE(source.IsPlaying());  // setting a clip alone plays nothing
    source.Play();
    Step(device, 0.5f);
    EXPECT_FALSE(source.IsClipPlaying());

    // Half a second into a 0.4 s loop is 0.1 s into its second pass. Once looping is turned off,
    // the remaining 0.3 s plays out and the clip ends within the next step.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Tone("knock", 2.0f));
    Step(device, 0.5f);
    EXPECT_TRUE(source.IsClipPlaying());
    source.SetLoop(false);  // the current pass is the last
    Step(device, 0.5f);
    EXPECT_FALSE(source.IsClipPlaying());
    // The 2 s knock is only 1 s in, so the source still plays although its main clip has ended.
    // Stop must cut both kinds.
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.PlayingVoiceCount(), 0);
}

TEST_P(AudioModes, GainFollowsVolumeScaleAndGroupLive) {
    AudioSourceCore source(device);
    source.SetVolume(0.8f);
    source.SetGroup("Music");
    source.PlayLooped(Tone("music", 1.0f));
    EXPECT_NEAR(source.EffectiveGain(), 0.8f, 1e-5f);
    // -6.0206 dB is a factor of 0.5, so 0.8 becomes 0.4. The voice is already playing: mixer
    // changes have to reach it without a new Play.
    device.Mixer().SetFloat("Music", -6.0206f);
    EXPECT_NEAR(source.EffectiveGain(), 0.4f, 1e-4f);
    // The bottom of the scale is exact silence, not the 0.0001 that the decibel formula would
    // give.
    device.Mixer().SetFloat("Music", -80.0f);
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.0f);
    // Changing group moves the voice that is already playing, and Effects still stands at full
    // level.
    source.SetGroup("Effects");
    EXPECT_NEAR(source.EffectiveGain(), 0.8f, 1e-5f);
    // Naming no group is playing in the first one.
    source.SetGroup("");
    device.Mixer().SetFloat("Effects", -6.0206f);
    EXPECT_NEAR(source.EffectiveGain(), 0.4f, 1e-4f);
    device.Mixer().SetFloat("Effects", 0.0f);

    // A one-shot's own scale multiplies in; the device clamps the product.
    AudioVoiceParams params{.volume = 0.5f, .group = "Voice"};
    // The Voice group now doubles. The quiet voice is 0.5 volume times 0.5 scale times 2, which is
    // 0.5; the loud one would be 0.5 times 30 times 2, which is 30, and stops at MAX_GAIN.
    device.Mixer().SetFloat("Voice", 6.0206f);
    AudioVoiceHandle quiet = device.Play(Tone("a", 1.0f), false, 0.5f, params);
    AudioVoiceHandle loud = device.Play(Tone("b", 1.0f), false, 30.0f, params);
    EXPECT_NEAR(device.EffectiveGain(quiet), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(device.EffectiveGain(loud), AudioDevice::MAX_GAIN);
}

TEST_P(AudioModes, FullPoolCutsTheOldestOneShotNeverALoop) {
    // Three voices: the loop and two one-shots fill the pool, so the third one-shot has to push
    // out the first.
    AudioDevice small(AudioDevice::Options{.silent = GetParam(), .voices = 3});
    auto clip = Tone("clip", 1.0f);
    AudioVoiceParams params;
    AudioVoiceHandle loop = small.Play(clip, true, 1.0f, params);
    AudioVoiceHandle first = small.Play(clip, false, 1.0f, params);
    AudioVoiceHandle second = small.Play(clip, false, 1.0f, params);
    AudioVoiceHandle third = small.Play(clip, false, 1.0f, params);
    EXPECT_TRUE(small.IsPlaying(loop));
    EXPECT_FALSE(small.IsPlaying(first));
    EXPECT_TRUE(small.IsPlaying(second));
    EXPECT_TRUE(small.IsPlaying(third));

    // Takes the place of the older remaining one-shot, second.
    small.Play(clip, true, 1.0f, params);
    small.Play(clip, true, 1.0f, params);  // takes the last one-shot
    // All three voices are loops by now, so nothing may be cut; the newcomer is dropped and its
    // handle is invalid.
    AudioVoiceHandle dropped = small.Play(clip, true, 1.0f, params);
    EXPECT_FALSE(dropped.Valid());
    EXPECT_TRUE(small.IsPlaying(loop));
    EXPECT_EQ(small.PlayingVoiceCount(), 3);
}

TEST_P(AudioModes, SourceOutlivingTheDeviceDoesNothing) {
    // Held by pointer so that the device can be destroyed while the source lives on. Later calls
    // on the source, and its destructor, must not reach the dead device.
    auto owned = std::make_unique<AudioDevice>(AudioDevice::Options{.silent = GetParam()});
    AudioSourceCore source(*owned);
    source.PlayLooped(Tone("music", 1.0f));
    owned.reset();
    EXPECT_FALSE(source.IsPlaying());
    source.SetVolume(0.3f);
    source.PlayOneShot(Tone("late", 0.1f));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioModes, NonsenseInputIsRefusedQuietly) {
    AudioSourceCore source(device);
    source.PlayOneShot(nullptr);
    source.PlayLooped(AudioClip::FromFloat("empty", {}, 1, 44100));
    EXPECT_FALSE(source.IsPlaying());
    // A pitch below the range is raised to MIN_PITCH, which keeps the playing position moving
    // forwards.
    source.SetPitch(-3.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), AudioDevice::MIN_PITCH);
    source.PlayLooped(Tone("music", 1.0f));
    // Neither a negative nor a NaN step may move time. A NaN added to the position would stay
    // there and make every later comparison with the clip's end false.
    device.Update(-1.0f);
    device.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioDevice, WithoutADeviceTheGameSaysOnceItRunsSilent) {
    // Created before the device, so that lines logged while it opens are counted too.
    LogLines log;
    AudioDevice device(AudioDevice::Options{.deviceName = "No Such Sound Card"});
    EXPECT_TRUE(device.IsSilent());
    AudioSourceCore source(device);
    // Many plays on a silent device, because a message per sound would show up as a count above
    // one.
    for (int i = 0; i < 50; ++i) source.PlayOneShot(Tone("step", 0.05f));
    Step(device, 0.1f);
    EXPECT_EQ(log.Count("runs silent"), 1);
    EXPECT_EQ(log.Count("No audio device could be opened"), 1);
}

TEST(AudioDevice, SwitchedOffSaysSoOnce) {
    LogLines log;
    AudioDevice device(AudioDevice::Options{.silent = true});
    AudioSourceCore source(device);
    source.PlayLooped(Tone("music", 1.0f));
    Step(device, 0.2f);
    EXPECT_EQ(log.Count("runs silent"), 1);
}

}  // namespace
}  // namespace lex
