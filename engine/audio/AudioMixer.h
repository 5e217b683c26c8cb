#pragma once
// Named mixer groups with levels in decibels, read and set the way a game
// engine exposes mixer parameters: SetFloat("MusicVol", -10) and
// GetFloat("MusicVol", &dB). The game's three groups exist from the start.
//
// Levels are clamped to [SILENT_DB, MAX_DB]; SILENT_DB and below is silence
// (gain 0), otherwise gain = 10^(dB / 20), so +20 dB is a tenfold gain.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lex {

class AudioMixer {
public:
    static constexpr float SILENT_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;
    static constexpr const char* MUSIC = "MusicVol";
    static constexpr const char* SFX = "SFXVol";
    static constexpr const char* SFX2 = "SFXVol2";

    // Heard after a group's level changes, so playing voices follow at once.
    using ChangeListener = std::function<void(const std::string& group)>;

    AudioMixer();

    // Adds a group at the given level; an existing group keeps its level.
    void AddGroup(const std::string& name, float dB = 0.0f);
    bool HasGroup(std::string_view name) const;

    // False (and nothing changes) for an unknown group or a level that is not a number.
    bool SetFloat(std::string_view name, float dB);
    // False (dB untouched) for an unknown group.
    bool GetFloat(std::string_view name, float* dB) const;

    // Linear gain of a group. No group ("") and unknown groups play at full
    // gain, so a sound routed to a group made later is not lost meanwhile.
    float GroupGain(std::string_view name) const;

    static float DecibelsToGain(float dB);
    // The level whose gain is the given one; gain 0 gives SILENT_DB.
    static float GainToDecibels(float gain);

    void SetChangeListener(ChangeListener listener) { _listener = std::move(listener); }

private:
    std::map<std::string, float, std::less<>> _levels;
    ChangeListener _listener;
};

}  // namespace lex
