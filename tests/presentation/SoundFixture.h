#pragma once
// A headless engine with the audio module on OpenAL's null device, sources
// to hand, a record of the log, and a look at what the device is playing.
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace lex::test {

class SoundTest : public EngineTest {
protected:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float gain = 0.0f;  // source volume x volume scale x group gain
    };

    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        EngineTest::SetUp();
        engine().AddModule(std::make_unique<AudioModule>());
        _log = Log::Subscribe([this](LogLevel, const std::string& line) { _lines.push_back(line); });
    }
    void TearDown() override {
        _log.Reset();
        EngineTest::TearDown();
    }

    AudioDevice& device() { return engine().GetModule<AudioModule>()->Device(); }

    AudioSource& Source(const std::string& name, float volume = 1.0f, const std::string& group = "SFXVol") {
        AudioSource& source = scene().CreateObject(name).AddComponent<AudioSource>();
        source.group = group;
        source.SetVolume(volume);
        return source;
    }

    static std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds = 1.0f, float hz = 440.0f) {
        return Synth::Render(name, Synth::Sine(seconds, hz));
    }

    // Every sound the device is playing. Handles are (voice, generation)
    // pairs; a fresh device's generations stay small, so trying the first
    // few hundred of each voice finds them all.
    std::vector<Voice> PlayingVoices() {
        std::vector<Voice> found;
        for (int i = 0; i < device().VoiceCount(); ++i) {
            for (std::uint32_t g = 1; g < 512; ++g) {
                AudioVoiceHandle h{static_cast<std::uint32_t>(i), g};
                if (device().IsPlaying(h)) found.push_back({device().Clip(h), device().EffectiveGain(h)});
            }
        }
        return found;
    }

    bool Logged(const std::string& text) const {
        return std::any_of(_lines.begin(), _lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::vector<std::string> _lines;
    LogSubscription _log;
};

}  // namespace lex::test
