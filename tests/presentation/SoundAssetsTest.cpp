// The synthesised sounds and music: every clip the game asks for is there,
// is heard, is levelled, loops without a seam, and comes out the same for
// the same seed.
#include "engine/audio/WavFile.h"
#include "presentation/GameSoundManager.h"
#include "presentation/MusicComposer.h"
#include "presentation/MusicController.h"
#include "presentation/MusicLibrary.h"
#include "presentation/MusicRenderer.h"
#include "presentation/SoundAssembly.h"
#include "presentation/SoundLibrary.h"
#include "presentation/UISoundManager.h"
#include "tests/presentation/SoundFixture.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <cmath>
#include <optional>
#include <thread>

using namespace lex;

namespace {

using Sound = SoundLibrary::Sound;

// Loudness figures of one clip, taken over the samples of all its channels together: the largest
// absolute sample, the root mean square, and the signed average, which shows a constant offset.
struct Levels {
    float peak = 0.0f;
    float rms = 0.0f;
    float mean = 0.0f;
};

Levels Measure(const AudioClip& clip) {
    Levels l;
    // Sums are kept in double, since a long piece adds up so many small values that a float total
    // would lose their low digits.
    double sum = 0.0, squares = 0.0;
    const std::size_t n = clip.Frames();
    for (std::size_t i = 0; i < n; ++i) {
        for (int c = 0; c < clip.Channels(); ++c) {
            float s = clip.Sample(i, c);
            l.peak = std::max(l.peak, std::fabs(s));
            sum += s;
            squares += static_cast<double>(s) * s;
        }
    }
    // Each channel's sample counts by itself, so 100 stereo frames divide by 200. The clip must
    // hold at least one frame, or the mean and rms become 0/0.
    const double count = static_cast<double>(n) * clip.Channels();
    l.mean = static_cast<float>(sum / count);
    l.rms = static_cast<float>(std::sqrt(squares / count));
    return l;
}

// How far the loop jumps from its last frame back to its first, against the
// largest step anywhere inside it.
float SeamJump(const AudioClip& clip) {
    // Keeps the worst channel, so a jump on one side of a stereo loop isn't averaged away. Needs
    // at least one frame, as the last is found at Frames() - 1.
    float jump = 0.0f;
    for (int c = 0; c < clip.Channels(); ++c)
        jump = std::max(jump, std::fabs(clip.Sample(clip.Frames() - 1, c) - clip.Sample(0, c)));
    return jump;
}
// The yardstick for SeamJump. Neighbours are compared within one channel, from frame 1 on so that
// each has a predecessor. The wrap from last frame to first is left out, so a bad seam can't raise
// its own limit.
float LargestStep(const AudioClip& clip) {
    float step = 0.0f;
    for (std::size_t i = 1; i < clip.Frames(); ++i)
        for (int c = 0; c < clip.Channels(); ++c) step = std::max(step, std::fabs(clip.Sample(i, c) - clip.Sample(i - 1, c)));
    return step;
}

// Exact equality without a tolerance, as the seed and cache tests need. Frame and channel counts
// are compared first, which lets the loops index both clips by the sizes of the first. Name and
// sample rate play no part.
bool SameSamples(const AudioClip& a, const AudioClip& b) {
    if (a.Frames() != b.Frames() || a.Channels() != b.Channels()) return false;
    for (std::size_t i = 0; i < a.Frames(); ++i)
        for (int c = 0; c < a.Channels(); ++c)
            if (a.Sample(i, c) != b.Sample(i, c)) return false;
    return true;
}

TEST(SoundLibraryTest, EverySoundIsThereHeardAndLevelled) {
    SoundLibrary library(1);
    for (int i = 0; i < SoundLibrary::SOUND_COUNT; ++i) {
        const Sound sound = static_cast<Sound>(i);
        SCOPED_TRACE(std::string(SoundLibrary::Name(sound)));
        const auto& clips = library.Get(sound);
        ASSERT_EQ(static_cast<int>(clips.size()), SoundLibrary::Variants(sound));
        // Turns decibels into a linear factor: -6 dB gives 10^-0.3, about 0.501, so the peak would
        // have to lie between 0.351 and 0.506.
        const float ceiling = std::pow(10.0f, SoundLibrary::PeakDb(sound) / 20.0f);
        for (const auto& clip : clips) {
            ASSERT_NE(clip, nullptr);
            Levels l = Measure(*clip);
            // At its level or a little under (the first milliseconds fade in), never over.
            EXPECT_LE(l.peak, ceiling + 0.005f);
            EXPECT_GE(l.peak, 0.7f * ceiling);
            EXPECT_GT(l.rms, 0.01f);         // heard, not a click in silence
            EXPECT_LT(std::fabs(l.mean), 0.01f);  // no standing offset
            if (SoundLibrary::IsLoop(sound)) {
                EXPECT_GT(clip->Length(), 2.0f);
                // The seam may jump up to twice the largest step inside the loop; the small
                // constant leaves some room for a clip that hardly moves.
                EXPECT_LT(SeamJump(*clip), 2.0f * LargestStep(*clip) + 1e-3f);
            } else {
                // Effects start and stop at silence.
                EXPECT_LT(std::fabs(clip->Sample(0, 0)), 1e-3f);
                // A last sample away from zero would be heard as a click when the effect stops.
                EXPECT_LT(std::fabs(clip->Sample(clip->Frames() - 1, 0)), 1e-3f);
            }
        }
    }
}

TEST(SoundLibraryTest, ListsDrawnAtRandomHaveThreeDistinctVariants) {
    SoundLibrary library(1);
    for (Sound sound : {Sound::WordCorrectCursed, Sound::DeskScrape, Sound::PlayFieldDrop, Sound::Hint, Sound::EndRound,
                        Sound::LetterReveal, Sound::WordBreak, Sound::TileMove, Sound::TileWhoosh, Sound::LanternWarning,
                        Sound::LanternRefuel, Sound::ScaleSatisfied, Sound::ScaleUnsatisfied, Sound::GoldRemove,
                        Sound::GoldPieceDrop, Sound::UiClick, Sound::MenuOpen, Sound::PageFlip, Sound::CoinToss}) {
        const auto& clips = library.Get(sound);
        // Asserted, not just expected, so that a missing list ends the test before clips[0] is
        // read.
        ASSERT_GE(clips.size(), 3u) << SoundLibrary::Name(sound);
        for (std::size_t i = 1; i < clips.size(); ++i)
            EXPECT_FALSE(SameSamples(*clips[0], *clips[i])) << SoundLibrary::Name(sound) << " variant " << i;
    }
}

TEST(SoundLibraryTest, TheSameSeedGivesTheSameSamplesInlineOrInTheBackground) {
    SoundLibrary a(4), b(4), other(5);
    b.StartInBackground();  // the worker and this thread share the work
    // Counts down, so the last sounds are asked for first while b's worker is running. Whichever
    // thread makes a clip of b, it must match the one from a, where no worker was started.
    for (int i = SoundLibrary::SOUND_COUNT - 1; i >= 0; --i) {
        const Sound sound = static_cast<Sound>(i);
        const auto& mine = a.Get(sound);
        const auto& theirs = b.Get(sound);
        ASSERT_EQ(mine.size(), theirs.size());
        for (std::size_t v = 0; v < mine.size(); ++v) EXPECT_TRUE(SameSamples(*mine[v], *theirs[v])) << SoundLibrary::Name(sound);
    }
    // The counterpart to the loop above: a library that ignored its seed would pass there but fail
    // here, where seed 5 has to differ from seed 4.
    for (Sound sound : {Sound::DeskScrape, Sound::LanternFlameLoop, Sound::WordCorrectLoot})
        EXPECT_FALSE(SameSamples(*a.One(sound), *other.One(sound)));
}

TEST(MusicComposerTest, EachMoodLoopsForAMinuteAndClimbsInTempoAndDrive) {
    float lastBpm = 0.0f;
    for (int level = 0; level < MusicComposer::LEVELS; ++level) {
        const auto mood = MusicComposer::MoodForLevel(level);
        const auto score = MusicComposer::Compose(mood, 9);
        EXPECT_GE(score.seconds, MusicComposer::MIN_LOOP_SECONDS);
        // Strictly faster than the level before. lastBpm starts at 0, so the first mood needs only
        // a positive tempo.
        EXPECT_GT(mood.bpm, lastBpm);
        lastBpm = mood.bpm;
        EXPECT_FALSE(score.notes.empty());
    }
    EXPECT_EQ(MusicComposer::MoodForLevel(0).drums, 0.0f);
    EXPECT_EQ(MusicComposer::MoodForLevel(8).pulse, 4);
}

// Runs the whole way from seed to finished samples twice, so anything random that doesn't come
// from the seed shows up as a difference. The null check comes first because MainPiece can return
// null, as it does when cancelled.
TEST(MusicComposerTest, TheSameSeedGivesTheSamePiece) {
    auto a = MusicComposer::MainPiece(3, 5);
    auto b = MusicComposer::MainPiece(3, 5);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(SameSamples(*a, *b));
}

// The players' caches hold pieces under CACHE_VERSION: a change to the
// composer or the renderer that changes a single sample must raise it (and
// this figure), or old files would play for new ones. The figure is an FNV-1a
// hash of the first round piece's samples, as the file stores them.
TEST(MusicComposerTest, ThePiecesAreTheOnesTheCacheVersionNames) {
    // The size and hash below belong to version 2. A raised version stops the test here, before
    // the piece is rendered, until both are renewed.
    ASSERT_EQ(MusicLibrary::CACHE_VERSION, 2);
    auto piece = MusicComposer::MainPiece(0, MusicLibrary::DEFAULT_SEED);
    ASSERT_NE(piece, nullptr);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::int16_t sample : piece->Int16Samples()) {
        // Goes through the unsigned type so that the shift brings in no sign bits. The low byte is
        // hashed first whatever the machine's byte order: -2 becomes 0xFFFE and goes in as FE,
        // then FF.
        const auto bits = static_cast<std::uint16_t>(sample);
        for (std::uint8_t byte : {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)}) {
            // The order counts: xor before multiply is what makes this the 1a form. The product
            // wraps at 64 bits, which the hash relies on.
            hash ^= byte;
            hash *= 0x100000001b3ull;
        }
    }
    // 5839448 bytes are 2919724 samples, or 1459862 stereo frames. Checked apart from the hash, it
    // tells a changed length from changed content.
    EXPECT_EQ(piece->Int16Samples().size() * sizeof(std::int16_t), 5839448u);
    EXPECT_EQ(hash, 0xdee0b99450c571bbull);
}

// Waits for the workers; rendering all ten pieces takes seconds, not minutes.
void WaitForAll(MusicLibrary& library) {
    // Running out of time isn't reported here; the loop just ends, so callers must assert
    // AllReady() afterwards. The steady clock keeps the limit right if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!library.AllReady() && std::chrono::steady_clock::now() < deadline) {
        library.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Adds nothing to the sound fixture; it gives these tests their own group with a scene, a
// temporary directory and the log record.
class MusicLibraryTest : public test::SoundTest {};

TEST_F(MusicLibraryTest, AllPiecesRenderInTheBackgroundLoopCleanlyAndComeBackFromTheCache) {
    MusicLibrary::Options options;
    options.cacheDir = temp() / "Music";
    options.workers = 3;
    MusicLibrary library(options);
    library.Start();
    WaitForAll(library);
    ASSERT_TRUE(library.AllReady());

    // With a cache every piece plays from its file; the checks read them whole.
    std::vector<std::shared_ptr<const AudioClip>> pieces;
    for (int i = 0; i < MusicLibrary::MAIN_PIECES; ++i) pieces.push_back(library.MainPiece(i));
    // Goes in last, so that pieces[i] stays main piece i for the comparison with the second
    // library.
    pieces.push_back(library.EventPiece());
    for (auto& piece : pieces) {
        SCOPED_TRACE(piece->Name());
        EXPECT_TRUE(piece->IsStreamed());
        // Writes through the loop's reference, so the vector holds the in-memory copy from here
        // on. The measurements below and the later comparison both read that copy.
        piece = AudioClip::InMemory(piece);
        EXPECT_EQ(piece->Channels(), 2);
        EXPECT_EQ(piece->SampleRate(), MusicRenderer::SAMPLE_RATE);
        EXPECT_GE(piece->Length(), MusicComposer::MIN_LOOP_SECONDS);
        Levels l = Measure(*piece);
        EXPECT_NEAR(l.peak, MusicRenderer::PEAK, 0.01f);  // under the effects
        EXPECT_GT(l.rms, 0.03f);
        EXPECT_LT(std::fabs(l.mean), 0.005f);
        // The last frame runs into the first as any two neighbours do.
        EXPECT_LT(SeamJump(*piece), 0.5f * LargestStep(*piece));
        EXPECT_TRUE(std::filesystem::exists(library.CacheFile(piece->Name())));
    }

    // Takes the same options, and so the same directory, which by now holds a file for each piece,
    // as checked above.
    MusicLibrary cached(options);
    cached.Start();
    WaitForAll(cached);
    ASSERT_TRUE(cached.AllReady());
    // One such line is enough here; the loop below shows that the pieces have the same samples as
    // the first library's.
    EXPECT_TRUE(Logged("read from the cache"));
    for (int i = 0; i < MusicLibrary::MAIN_PIECES; ++i) {
        EXPECT_TRUE(cached.MainPiece(i)->IsStreamed());
        EXPECT_TRUE(SameSamples(*AudioClip::InMemory(cached.MainPiece(i)), *pieces[static_cast<std::size_t>(i)]));
    }
}

TEST_F(MusicLibraryTest, GoingAwayDropsThePieceBeingComposedAtOnce) {
    // Set before the call, so the composer has to notice the flag and return null instead of a
    // piece.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(MusicComposer::MainPiece(2, 1, &cancel), nullptr);
    // However long a piece takes here, the library lets go of its own in a small part of that.
    const auto began = std::chrono::steady_clock::now();
    // Timed on the machine running the test, so the waits and limits below grow and shrink with
    // its speed.
    ASSERT_NE(MusicComposer::MainPiece(0, 1), nullptr);
    const auto onePiece = std::chrono::steady_clock::now() - began;
    // Just begun (gathering the notes that sound into the loop's start) and well into their pieces.
    for (const int part : {20, 4}) {
        MusicLibrary::Options options;
        // A directory for each round, so the second can't find a piece finished in the first.
        options.cacheDir = temp() / ("Music" + std::to_string(part));
        options.workers = 2;
        // Held in an optional so that reset() runs the destructor at a chosen moment, between two
        // clock readings.
        std::optional<MusicLibrary> library;
        library.emplace(options);
        library->Start();
        // If one piece takes 2 s, the rounds wait 100 ms and 500 ms, and the destructor then has
        // 250 ms to return.
        std::this_thread::sleep_for(onePiece / part);
        const auto quit = std::chrono::steady_clock::now();
        library.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - quit, onePiece / 8) << "1/" << part << " in";
        // Nothing half made is left behind.
        for (const auto& entry : std::filesystem::directory_iterator(options.cacheDir))
            EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
    }
    // Being cancelled is not a failure and must not be logged as one.
    EXPECT_FALSE(Logged("could not be made"));
}

TEST_F(MusicLibraryTest, ABrokenCacheFileIsRenderedAgainAndReplaced) {
    MusicLibrary::Options options;
    options.cacheDir = temp() / "Music";
    options.workers = 1;
    // Never started: it only supplies the path, so the file can be spoiled before the library
    // under test looks at it.
    MusicLibrary probe(options);
    const auto file = probe.CacheFile(MusicComposer::MainPieceName(0));
    std::filesystem::create_directories(file.parent_path());
    { std::ofstream(file) << "RIFF nonsense"; }
    // A leftover file of the same piece under another suffix, which has to be gone once the new
    // one is in place.
    const auto stale = file.parent_path() / (MusicComposer::MainPieceName(0) + "-v0-s1.wav");
    { std::ofstream(stale) << "old"; }

    MusicLibrary library(options);
    library.Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for piece 0 alone, as only its file was spoiled; MainPiece(0) stays null until it is
    // ready.
    while (!library.MainPiece(0) && std::chrono::steady_clock::now() < deadline) {
        library.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(library.MainPiece(0), nullptr);
    EXPECT_TRUE(Logged("composed"));
    // The nonsense written earlier is no WAV file, so a successful read means it was replaced.
    EXPECT_TRUE(WavFile::Read(file.string()));
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(MusicLibraryTest, TheSceneHelpersLeaveNothingTheGameAsksForMissing) {
    SoundLibrary sounds(1);
    GameSoundManager& effects = SoundAssembly::AddGameSoundManager(scene(), sounds);
    UISoundManager& ui = SoundAssembly::AddUISoundManager(scene(), sounds);
    const auto& e = effects.Values();
    for (const auto& clip : {e.wordCorrect, e.wordCorrectLoot, e.wordCorrectBonanza, e.wordWrong, e.wordRepeat, e.loseLife, e.skillCoinSound})
        EXPECT_NE(clip, nullptr);
    for (const auto* list : {&e.deskScrapeSounds, &e.endRoundSounds, &e.wordCorrectCursedSounds, &e.hintSounds, &e.playFieldAudioClips})
        EXPECT_GE(list->size(), 3u);
    EXPECT_EQ(e.secondaryAudioSource->group, "SFXVol2");
    EXPECT_EQ(e.audioSource->group, "SFXVol");
    for (const auto* list : {&ui.Values().clickClips, &ui.Values().menuOpenClips, &ui.Values().menuFlipClips}) EXPECT_GE(list->size(), 3u);
    EXPECT_EQ(UISoundManager::Instance(), &ui);

    // The music arrives while the scene runs; the first round's piece plays once it is there.
    MusicLibrary::Options options;
    options.workers = 2;
    auto music = std::make_shared<MusicLibrary>(options);
    MusicController& controller = SoundAssembly::AddMusicController(scene(), music);
    engine().StepFrames(1);
    // Rounds count from 1 and pieces from 0, so this call leads to MainPieceName(0) below.
    controller.LoadMainMusic(1);
    auto* mainSource = scene().Find("MainMusicSource")->GetComponent<AudioSource>();
    EXPECT_EQ(mainSource->group, "MusicVol");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!mainSource->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        // Poll isn't called here, unlike in the other waits: stepping frames has to be enough for
        // the piece to arrive and start.
        engine().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(mainSource->IsPlaying());
    EXPECT_EQ(mainSource->PlayingClip()->Name(), MusicComposer::MainPieceName(0));
    // Nothing is checked after these two calls; they only have to run through with the assembled
    // clips.
    effects.PlaySound("WordCorrect");
    ui.PlaySound(UISoundManager::SoundBite::Click);
}

}  // namespace
