/*
 * Turns a tag into one playback: the tag is looked up in a constant table, its row picks one of
 * three sources and a clip from the setup, and the row's pitch rule is applied to the source just
 * before the clip plays. The rows hold pointers to members of Setup, not clips, so one
 * compile-time table serves any manager and reads whatever clips its setup holds. A tag without a
 * row, or a row whose source or clip is missing, ends in a warning and no sound.
 */
#include "presentation/GameSoundManager.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"

#include <string_view>

namespace lex {
namespace {

enum class Channel { Main, Secondary, PlayField };
enum class Pitch { One, Random, PlayField };

// One row of the effect table: either a single clip or a list to draw from.
struct Effect {
    std::string_view tag;
    Channel channel;
    // Each row sets exactly one of single and list; PickClip follows list unchecked when single is
    // null, so a row with neither would break it.
    GameSoundManager::Clip GameSoundManager::Setup::*single;
    std::vector<GameSoundManager::Clip> GameSoundManager::Setup::*list;
    Pitch pitch;
    float volumeScale;
};

using S = GameSoundManager::Setup;

constexpr Effect EFFECTS[] = {
    {"WordWrong", Channel::Main, &S::wordWrong, nullptr, Pitch::Random, 0.5f},
    {"WordRepeat", Channel::Main, &S::wordRepeat, nullptr, Pitch::One, 1.0f},
    {"WordCorrectBonanza", Channel::Main, &S::wordCorrectBonanza, nullptr, Pitch::One, 1.0f},
    {"SkillCoin", Channel::Main, &S::skillCoinSound, nullptr, Pitch::Random, 0.75f},
    {"WordCorrectCursed", Channel::Secondary, nullptr, &S::wordCorrectCursedSounds, Pitch::Random, 1.0f},
    {"WordCorrectLoot", Channel::Main, &S::wordCorrectLoot, nullptr, Pitch::One, 1.0f},
    {"DeskScrape", Channel::Main, nullptr, &S::deskScrapeSounds, Pitch::Random, 0.7f},
    {"PlayFieldDrop", Channel::PlayField, nullptr, &S::playFieldAudioClips, Pitch::PlayField, 1.0f},
    {"Hint", Channel::Main, nullptr, &S::hintSounds, Pitch::Random, 0.4f},
    {"WordCorrect", Channel::Main, &S::wordCorrect, nullptr, Pitch::One, 1.0f},
    {"EndRound", Channel::Main, nullptr, &S::endRoundSounds, Pitch::Random, 0.7f},
    {"LoseLife", Channel::Main, &S::loseLife, nullptr, Pitch::Random, 1.0f},
};

// Whole tags are compared, so "WordCorrect" cannot catch "WordCorrectLoot" and the order of the
// rows does not matter.
const Effect* FindEffect(std::string_view tag) {
    for (const Effect& effect : EFFECTS) {
        if (effect.tag == tag) return &effect;
    }
    return nullptr;
}

GameSoundManager::Clip PickClip(const S& setup, const Effect& effect) {
    if (effect.single) return setup.*effect.single;
    const auto& list = setup.*effect.list;
    if (list.empty()) return nullptr;
    // The index must stay below the size, so this needs an integer Range that leaves out its upper
    // end.
    return list[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

GameSoundManager::GameSoundManager(Setup setup) : _setup(std::move(setup)) {}

float GameSoundManager::RandomizePitch() { return FxRandom::Range(MIN_PITCH, MAX_PITCH); }

void GameSoundManager::PlaySound(const std::string& tag) {
    const Effect* effect = FindEffect(tag);
    if (!effect) {
        Log::Warning("Tag not found: {}", tag);
        return;
    }
    AudioSource* source = effect->channel == Channel::Main        ? _setup.audioSource.Get()
                          : effect->channel == Channel::Secondary ? _setup.secondaryAudioSource.Get()
                                                                  : _setup.playFieldAudioSource.Get();
    Clip clip = PickClip(_setup, *effect);
    if (!source || !clip) {
        Log::Warning("Sound '{}' has no {}", tag, source ? "clip" : "source");
        return;
    }
    // The pitch belongs to the source and outlasts the sound, so even the plain case sets 1.0;
    // otherwise WordRepeat would inherit what WordWrong left on the main source.
    switch (effect->pitch) {
        case Pitch::One: source->SetPitch(1.0f); break;
        case Pitch::Random: source->SetPitch(RandomizePitch()); break;
        // Gives 0.855 to 0.945.
        case Pitch::PlayField: source->SetPitch(RandomizePitch() * PLAY_FIELD_PITCH); break;
    }
    source->PlayOneShot(std::move(clip), effect->volumeScale);
}

}  // namespace lex
