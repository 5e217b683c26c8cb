#pragma once
// Plays the round's sound effects by tag: word results, the desk's scrape,
// the play field's drop, hints, the end of a round and a lost life. Each tag
// names a source, a clip (or a list to draw from), a pitch rule and a volume
// scale; anything else is logged and skipped.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class GameSoundManager : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float MIN_PITCH = 0.95f;
    static constexpr float MAX_PITCH = 1.05f;
    // The play field's drop sounds a little deeper than the other effects.
    static constexpr float PLAY_FIELD_PITCH = 0.9f;

    // Scene-set values.
    struct Setup {
        Ref<AudioSource> audioSource;           // main effects source
        Ref<AudioSource> secondaryAudioSource;  // cursed-word sounds, overlapping the main source
        Ref<AudioSource> playFieldAudioSource;  // the play field's drop
        Clip wordCorrect;
        Clip wordCorrectLoot;
        Clip wordCorrectBonanza;
        Clip wordWrong;
        Clip wordRepeat;
        Clip loseLife;
        Clip skillCoinSound;
        std::vector<Clip> deskScrapeSounds;
        std::vector<Clip> endRoundSounds;
        std::vector<Clip> wordCorrectCursedSounds;
        std::vector<Clip> hintSounds;
        std::vector<Clip> playFieldAudioClips;
    };

    explicit GameSoundManager(Setup setup);

    // Tags are compared exactly: "WordCorrect", "WordWrong", "DeskScrape", ...
    void PlaySound(const std::string& tag);
    // Uniform in [MIN_PITCH, MAX_PITCH], from the game's shared random source.
    static float RandomizePitch();

    const Setup& Values() const { return _setup; }

private:
    Setup _setup;
};

}  // namespace lex
