#include "presentation/SoundLibrary.h"

#include "engine/audio/Synth.h"
#include "engine/audio/SynthFilter.h"
#include "presentation/AssetModule.h"
#include "presentation/SoundRecipes.h"

#include <chrono>
#include <cmath>
#include <string>

namespace lex {
namespace {

struct Entry {
    SoundLibrary::Sound sound;
    std::string_view name;
    int variants;
    float peakDb;
    bool loop;
};

using S = SoundLibrary::Sound;
constexpr float FX = SoundLibrary::EFFECT_PEAK_DB;

// Listed in the order of the enumeration.
constexpr Entry CATALOGUE[] = {
    {S::WordCorrect, "word_correct", 1, FX, false},
    {S::WordCorrectLoot, "word_correct_loot", 1, FX, false},
    {S::WordCorrectBonanza, "word_correct_bonanza", 1, FX, false},
    {S::WordCorrectCursed, "word_correct_cursed", 3, FX, false},
    {S::WordWrong, "word_wrong", 1, FX, false},
    {S::WordRepeat, "word_repeat", 1, FX - 2.0f, false},
    {S::SkillCoin, "skill_coin", 1, FX, false},
    {S::DeskScrape, "desk_scrape", 3, FX, false},
    {S::PlayFieldDrop, "play_field_drop", 3, FX, false},
    {S::Hint, "hint", 3, FX, false},
    {S::EndRound, "end_round", 3, FX, false},
    {S::LoseLife, "lose_life", 1, FX, false},
    {S::LetterReveal, "letter_reveal", 4, FX - 4.0f, false},
    {S::WordBreak, "word_break", 3, FX, false},
    {S::TilesEnter, "tiles_enter", 1, FX - 2.0f, false},
    {S::TileMove, "tile_move", 4, FX - 4.0f, false},
    {S::TileWhoosh, "tile_whoosh", 3, FX - 4.0f, false},
    {S::LanternFlameLoop, "lantern_flame_loop", 1, FX - 9.0f, true},
    {S::LanternChokeLoop, "lantern_choke_loop", 1, FX - 7.0f, true},
    {S::LanternWarning, "lantern_warning", 3, FX, false},
    {S::LanternTick, "lantern_tick", 1, FX - 5.0f, false},
    {S::LanternRefuel, "lantern_refuel", 3, FX, false},
    {S::LanternIgnite, "lantern_ignite", 1, FX, false},
    {S::ScaleDrop, "scale_drop", 1, FX, false},
    {S::ScaleGoalSlide, "scale_goal_slide", 1, FX - 3.0f, false},
    {S::ScaleComplete, "scale_complete", 1, FX, false},
    {S::ScaleSatisfied, "scale_satisfied", 3, FX, false},
    {S::ScaleUnsatisfied, "scale_unsatisfied", 3, FX, false},
    {S::GoldRemove, "gold_remove", 3, FX, false},
    {S::GoldPieceDrop, "gold_piece_drop", 4, FX - 3.0f, false},
    {S::UiClick, "ui_click", 3, FX - 4.0f, false},
    {S::MenuOpen, "menu_open", 3, FX - 2.0f, false},
    {S::PageFlip, "page_flip", 3, FX - 2.0f, false},
    {S::WellSplash, "well_splash", 3, FX - 2.0f, false},
    {S::CoinToss, "coin_toss", 3, FX - 4.0f, false},
};
static_assert(std::size(CATALOGUE) == SoundLibrary::SOUND_COUNT, "every sound has an entry");

constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < std::size(CATALOGUE); ++i) {
        if (static_cast<std::size_t>(CATALOGUE[i].sound) != i) return false;
    }
    return true;
}
static_assert(InEnumerationOrder(), "the catalogue is indexed by the enumeration");

const Entry& EntryOf(S sound) { return CATALOGUE[static_cast<std::size_t>(sound)]; }

}  // namespace

SoundLibrary::SoundLibrary(std::uint64_t seed) : _seed(seed) {}

std::string_view SoundLibrary::Name(Sound sound) { return EntryOf(sound).name; }
int SoundLibrary::Variants(Sound sound) { return EntryOf(sound).variants; }
bool SoundLibrary::IsLoop(Sound sound) { return EntryOf(sound).loop; }
float SoundLibrary::PeakDb(Sound sound) { return EntryOf(sound).peakDb; }

SoundLibrary::~SoundLibrary() {
    _stopping = true;
    for (std::thread& worker : _workers) worker.join();
}

void SoundLibrary::StartInBackground() {
    if (!_workers.empty()) return;
    // A two-core machine keeps a core for the main thread opening the window.
    const int workers = std::thread::hardware_concurrency() > 2 ? WORKERS : 1;
    for (int w = 0; w < workers; ++w) {
        _workers.emplace_back([this] {
            for (int i; !_stopping && (i = _nextSound.fetch_add(1)) < SOUND_COUNT;) Get(static_cast<Sound>(i));
        });
    }
}

const SoundLibrary::Clips& SoundLibrary::Get(Sound sound) {
    const auto index = static_cast<std::size_t>(sound);
    std::call_once(_made[index], [this, sound] { Make(sound); });
    return _clips[index];
}

void SoundLibrary::Make(Sound sound) {
    const auto began = std::chrono::steady_clock::now();
    const Entry& entry = EntryOf(sound);
    Synth::RenderOptions options;
    options.peak = std::pow(10.0f, entry.peakDb / 20.0f);
    // Half a millisecond is enough to start from silence without a click,
    // and short enough to keep a knock's attack.
    options.fadeInSeconds = 0.0005f;
    if (entry.loop) {
        // A loop's ends meet each other, not silence.
        options.fadeInSeconds = 0.0f;
        options.fadeOutSeconds = 0.0f;
    }
    Clips clips;
    for (int v = 0; v < entry.variants; ++v) {
        // Each sound and variant has a seed of its own, so adding a sound
        // never changes the others.
        Synth synth(_seed * 7919u + static_cast<std::uint64_t>(sound) * 131u + static_cast<std::uint64_t>(v));
        std::string name = std::string(entry.name) + "_" + std::to_string(v + 1);
        Synth::Samples samples = SoundRecipes::Make(sound, v, synth);
        // Brown noise and low thuds leave a little offset behind; nothing the
        // ear hears is lost. Loops keep theirs: a filter starting from rest
        // would open a seam where the loop's ends meet.
        if (!entry.loop) SynthFilter::OnePoleHighPass(20.0f).Process(samples);
        clips.push_back(AudioClip::AsInt16(Synth::Render(std::move(name), std::move(samples), options)));
    }
    _clips[static_cast<std::size_t>(sound)] = std::move(clips);
    const auto spent = std::chrono::steady_clock::now() - began;
    _makingMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(spent).count();
}

void SoundLibrary::MakeAll() {
    for (int i = 0; i < SOUND_COUNT; ++i) Get(static_cast<Sound>(i));
}

SoundLibrary& SoundLibrary::Shared() {
    if (AssetModule* assets = AssetModule::OfRunningEngine()) return assets->Sounds();
    // Asked for with no engine running: each sound is made as it is asked for.
    static SoundLibrary resting(1);
    return resting;
}

}  // namespace lex
