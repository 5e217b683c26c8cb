#pragma once
// The game's mixer groups, read and set the way the settings name them.
// Sounds that name no group play in SFX, the first one.
#include <string>
#include <vector>

namespace lex {

class MixerGroups {
public:
    static constexpr const char* SFX = "SFXVol";
    static constexpr const char* MUSIC = "MusicVol";
    static constexpr const char* SFX2 = "SFXVol2";  // the cursed word's voice

    static std::vector<std::string> All() { return {SFX, MUSIC, SFX2}; }
};

}  // namespace lex
