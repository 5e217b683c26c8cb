/*
 * Keeps one decibel level per group and works out the linear gain on each request, so no stored
 * gain can go stale. SetFloat tells the listener after storing the level, so a listener that asks
 * for the gain gets the new one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace lex {

AudioMixer::AudioMixer(const std::vector<std::string>& groups) {
    for (const std::string& group : groups) AddGroup(group);
    if (!groups.empty()) _defaultGroup = groups.front();
}

void AudioMixer::AddGroup(const std::string& name, float dB) {
    if (HasGroup(name)) return;
    // A level that is not finite starts the group at 0 dB.
    _levels.emplace(name, std::isfinite(dB) ? std::clamp(dB, SILENT_DB, MAX_DB) : 0.0f);
}

bool AudioMixer::HasGroup(std::string_view name) const { return _levels.find(name) != _levels.end(); }

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    auto it = _levels.find(name);
    // Only NaN is refused; an infinite level is clamped to the nearest limit.
    if (it == _levels.end() || std::isnan(dB)) return false;
    float level = std::clamp(dB, SILENT_DB, MAX_DB);
    if (level == it->second) return true;
    it->second = level;
    if (_listener) _listener(it->first);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float* dB) const {
    auto it = _levels.find(name);
    if (it == _levels.end() || !dB) return false;
    *dB = it->second;
    return true;
}

float AudioMixer::GroupGain(std::string_view name) const {
    auto it = _levels.find(name.empty() ? std::string_view(_defaultGroup) : name);
    return it == _levels.end() ? 1.0f : DecibelsToGain(it->second);
}

float AudioMixer::DecibelsToGain(float dB) {
    if (std::isnan(dB) || dB <= SILENT_DB) return 0.0f;
    // -20 dB gives 0.1 and 0 dB gives 1.
    return std::pow(10.0f, std::min(dB, MAX_DB) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // Written as a negation so NaN is caught along with zero and negative gains.
    if (!(gain > 0.0f)) return SILENT_DB;
    return std::clamp(20.0f * std::log10(gain), SILENT_DB, MAX_DB);
}

}  // namespace lex
