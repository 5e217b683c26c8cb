#pragma once
// Named mixer groups with levels in decibels, read and set the way a game
// engine exposes mixer parameters: SetFloat("Music", -10) and
// GetFloat("Music", &dB). The groups the game names exist from the start.
//
// Levels are clamped to [SILENT_DB, MAX_DB]; SILENT_DB and below is silence
// (gain 0), otherwise gain = 10^(dB / 20), so +20 dB is a tenfold gain.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

class AudioMixer {
public:
    static constexpr float SILENT_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;
    // Heard after a group's level changes, so playing voices follow at once.
    using ChangeListener = std::function<void(const std::string& group)>;

    AudioMixer() = default;
    // Starts with these groups at 0 dB; the first is where sounds that name
    // no group play.
    explicit AudioMixer(const std::vector<std::string>& groups);

    // Adds a group at the given level; an existing group keeps its level.
    void AddGroup(const std::string& name, float dB = 0.0f);
    bool HasGroup(std::string_view name) const;

    // False (and nothing changes) for an unknown group or a level that is not a number.
    bool SetFloat(std::string_view name, float dB);
    // False (dB untouched) for an unknown group.
    bool GetFloat(std::string_view name, float* dB) const;

    // Linear gain of a group; no group ("") is the default group. Unknown
    // groups play at full gain, so a sound routed to a group made later is
    // not lost meanwhile.
    float GroupGain(std::string_view name) const;
    // The group of sounds that name none ("" when the mixer has none).
    const std::string& DefaultGroup() const { return _defaultGroup; }

    static float DecibelsToGain(float dB);
    // The level whose gain is the given one; gain 0 gives SILENT_DB.
    static float GainToDecibels(float gain);

    void SetChangeListener(ChangeListener listener) { _listener = std::move(listener); }

private:
    std::map<std::string, float, std::less<>> _levels;
    ChangeListener _listener;
    std::string _defaultGroup;
};

}  // namespace lex
