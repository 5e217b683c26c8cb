#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lex {

bool AudioClip::CheckLayout(const std::string& name, int channels, int sampleRate) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        Log::Error("Audio clip '{}' has {} channels; only mono and stereo are played", name, channels);
        return false;
    }
    if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) {
        Log::Error("Audio clip '{}' has an unusable sample rate of {} Hz", name, sampleRate);
        return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate) {
    if (!CheckLayout(name, channels, sampleRate)) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    auto clip = std::make_shared<AudioClip>(Key{});
    clip->_name = std::move(name);
    clip->_format = Format::Float32;
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_float = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                      int channels, int sampleRate) {
    if (!CheckLayout(name, channels, sampleRate)) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    auto clip = std::make_shared<AudioClip>(Key{});
    clip->_name = std::move(name);
    clip->_format = Format::Int16;
    clip->_channels = channels;
    clip->_sampleRate = sampleRate;
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->_int16 = std::move(samples);
    return clip;
}

AudioClipLoad AudioClip::LoadWav(const std::string& path) { return WavFile::Read(path); }

float AudioClip::Sample(std::size_t frame, int channel) const {
    if (frame >= _frames || channel < 0 || channel >= _channels) return 0.0f;
    std::size_t i = frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    return _format == Format::Float32 ? _float[i] : static_cast<float>(_int16[i]) / 32768.0f;
}

}  // namespace lex
