/*
 * Checks the mixer's table of named groups: levels are set in decibels, clamped, and read back
 * either as decibels or as a linear gain. A group that is unknown or unnamed still yields a usable
 * gain, while setting or reading its level by an unknown name is refused. The listener cases
 * depend on the clamped value, not the requested one.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lex {
namespace {

const std::vector<std::string> GROUPS = {"Effects", "Music", "Voice"};

TEST(AudioMixer, NamedGroupsExistAtFullLevelAndTheFirstTakesSoundsNamingNone) {
    AudioMixer mixer(GROUPS);
    for (const std::string& group : GROUPS) {
        // Starts at a value no new group has, so a GetFloat that wrote nothing would be noticed.
        float dB = -1.0f;
        EXPECT_TRUE(mixer.GetFloat(group, &dB)) << group;
        EXPECT_FLOAT_EQ(dB, 0.0f) << group;
        EXPECT_FLOAT_EQ(mixer.GroupGain(group), 1.0f) << group;
    }
    EXPECT_EQ(mixer.DefaultGroup(), "Effects");
    ASSERT_TRUE(mixer.SetFloat("Effects", -6.0206f));
    // The empty name resolves to the first group, so lowering Effects lowers it too.
    EXPECT_NEAR(mixer.GroupGain(""), 0.5f, 1e-4f);

    AudioMixer bare;
    EXPECT_FALSE(bare.HasGroup("Effects"));
    // With no groups at all there is nothing to resolve to, and the gain is 1.
    EXPECT_FLOAT_EQ(bare.GroupGain(""), 1.0f);
}

TEST(AudioMixer, DecibelsMapToGainAndClamp) {
    struct Case {
        float set;
        float storedDb;
        float gain;
    };
    // Gain is 10 to the power dB / 20, so -20 gives 0.1. Levels are held between -80 and 20: 45 is
    // stored as 20, a gain of 10. At -80 the gain drops to exactly 0, while -79.9 still gives
    // about 0.0001.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 1.0f},        {-6.0206f, -6.0206f, 0.5f}, {-20.0f, -20.0f, 0.1f},
        {-79.9f, -79.9f, 1.0116e-4f}, {-80.0f, -80.0f, 0.0f},   {-200.0f, -80.0f, 0.0f},
        {6.0206f, 6.0206f, 2.0f},  {20.0f, 20.0f, 10.0f},      {45.0f, 20.0f, 10.0f},
        {-std::numeric_limits<float>::infinity(), -80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AudioMixer mixer(GROUPS);
        ASSERT_TRUE(mixer.SetFloat("Effects", c.set)) << c.set;
        float dB = 123.0f;
        ASSERT_TRUE(mixer.GetFloat("Effects", &dB));
        EXPECT_NEAR(dB, c.storedDb, 1e-4f) << c.set;
        // The tolerance scales with the gain, so the tiny value at -79.9 dB is really tested and
        // silence must be zero to within 1e-7.
        EXPECT_NEAR(mixer.GroupGain("Effects"), c.gain, c.gain * 1e-3f + 1e-7f) << c.set;
    }
}

TEST(AudioMixer, RefusesUnknownGroupsAndNonNumbers) {
    AudioMixer mixer(GROUPS);
    ASSERT_TRUE(mixer.SetFloat("Music", -10.0f));
    EXPECT_FALSE(mixer.SetFloat("Music", std::numeric_limits<float>::quiet_NaN()));
    float dB = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("Music", &dB));
    EXPECT_FLOAT_EQ(dB, -10.0f);

    EXPECT_FALSE(mixer.SetFloat("Ambience", -10.0f));
    // A refused read must leave the caller's variable as it was.
    dB = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Ambience", &dB));
    EXPECT_FLOAT_EQ(dB, 7.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Ambience"), 1.0f);  // routed before it exists: not lost

    mixer.AddGroup("Ambience", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain("Ambience"), 0.5f, 1e-4f);
    mixer.AddGroup("Ambience", 0.0f);  // adding again keeps the level
    EXPECT_NEAR(mixer.GroupGain("Ambience"), 0.5f, 1e-4f);
}

TEST(AudioMixer, GainToDecibelsInvertsTheMapping) {
    for (float dB : {-60.0f, -12.5f, 0.0f, 9.0f}) EXPECT_NEAR(AudioMixer::GainToDecibels(AudioMixer::DecibelsToGain(dB)), dB, 1e-3f);
    // The logarithm of zero is minus infinity, so silence has to map to the floor instead.
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0f), AudioMixer::SILENT_DB);
}

TEST(AudioMixer, TellsItsListenerOnlyOfRealChanges) {
    AudioMixer mixer(GROUPS);
    std::vector<std::string> heard;
    mixer.SetChangeListener([&](const std::string& group) { heard.push_back(group); });
    // From 0 to -3 is a change, and the repeat is not. -300 is stored as -80, a second change, and
    // -81 clamps to that same value.
    mixer.SetFloat("Voice", -3.0f);
    mixer.SetFloat("Voice", -3.0f);
    mixer.SetFloat("Voice", -300.0f);
    mixer.SetFloat("Voice", -81.0f);  // clamps to the same silence
    EXPECT_EQ(heard, (std::vector<std::string>{"Voice", "Voice"}));
}

}  // namespace
}  // namespace lex
