#pragma once
// Every sound effect of the game, synthesised: word results, the desk, the
// play field, hints, the lantern, the scale and its gold, the guess row's
// tiles and the interface. Each sound is a list of variants (at least three
// where the game draws one at random), made once and kept in 16 bits (half
// the memory of the synthesiser's floats). The same seed always gives the
// same samples.
//
// Making them all takes over a tenth of a second, so the game starts two
// background workers first thing (StartInBackground, before the engine, which
// then keeps the library in its AssetModule) that make them in
// catalogue order while the window opens; Get() returns at once for a sound
// already made, waits for one a worker is on, and makes any other itself.
// Either way each sound is made exactly once. The workers only compute: they
// never log or touch the engine.
#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace lex {

class SoundLibrary {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    using Clips = std::vector<Clip>;

    enum class Sound {
        WordCorrect, WordCorrectLoot, WordCorrectBonanza, WordCorrectCursed, WordWrong, WordRepeat, SkillCoin,
        DeskScrape, PlayFieldDrop, Hint, EndRound, LoseLife,
        LetterReveal, WordBreak, TilesEnter, TileMove, TileWhoosh,
        LanternFlameLoop, LanternChokeLoop, LanternWarning, LanternTick, LanternRefuel, LanternIgnite,
        ScaleDrop, ScaleGoalSlide, ScaleComplete, ScaleSatisfied, ScaleUnsatisfied, GoldRemove, GoldPieceDrop,
        UiClick, MenuOpen, PageFlip,
        WellSplash, CoinToss,
    };
    static constexpr int SOUND_COUNT = static_cast<int>(Sound::CoinToss) + 1;
    // Effects peak here (about -3 dBFS); loops and small ticks sit lower.
    static constexpr float EFFECT_PEAK_DB = -3.0f;

    explicit SoundLibrary(std::uint64_t seed = 1);
    // Lets the workers finish the sounds in hand.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    static constexpr int WORKERS = 2;

    // Starts making every sound on WORKERS threads (one on a two-core machine), once.
    void StartInBackground();

    // The variants of a sound, made now if they were not yet.
    const Clips& Get(Sound sound);
    // The first variant, for the places that hold a single clip.
    Clip One(Sound sound) { return Get(sound).front(); }
    // Makes every sound (tests, and a tool that writes them out).
    void MakeAll();
    // Seconds spent making sounds so far.
    double MakingSeconds() const { return static_cast<double>(_makingMicroseconds.load()) * 1e-6; }

    static std::string_view Name(Sound sound);
    static int Variants(Sound sound);
    static bool IsLoop(Sound sound);
    static float PeakDb(Sound sound);

    // The running engine's library (AssetModule::Sounds), seed 1, making
    // its sounds in the background; with no engine running, a resting one.
    static SoundLibrary& Shared();

private:
    void Make(Sound sound);

    std::uint64_t _seed;
    std::array<Clips, SOUND_COUNT> _clips{};
    std::array<std::once_flag, SOUND_COUNT> _made{};
    std::atomic<long long> _makingMicroseconds{0};
    std::atomic<bool> _stopping{false};
    std::atomic<int> _nextSound{0};
    std::vector<std::thread> _workers;
};

}  // namespace lex
