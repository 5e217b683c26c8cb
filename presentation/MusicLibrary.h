#pragma once
// The run's ten music pieces, rendered off the main thread so that the game
// never waits for them. Workers compose the pieces in the order the run
// needs them (the first round piece, the event piece, then the rest) or find
// them in the per-user cache, where each is kept as a WAV file named with
// CACHE_VERSION and the seed (written atomically: a temporary file renamed
// into place). A piece in the cache is a streamed clip: only the file's head
// is read, and the music is read from the file a little ahead of where it
// plays, so the library holds next to nothing however many pieces there are.
// Without a cache the composed pieces stay in memory. The main thread
// collects finished pieces with Poll().
//
// The workers only compute and touch their own files: they never reach the
// engine, the scene or the log; Poll() logs for them. Destroying the library
// stops a piece being composed at once.
#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lex {

class MusicLibrary {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    // Raise when the composer changes, so old cached renderings are dropped.
    static constexpr int CACHE_VERSION = 2;
    static constexpr int MAIN_PIECES = 9;
    static constexpr std::uint64_t DEFAULT_SEED = 1;

    struct Options {
        std::uint64_t seed = DEFAULT_SEED;
        std::filesystem::path cacheDir{};  // empty: no cache, every start composes
        int workers = 2;
    };

    explicit MusicLibrary(Options options);
    // Drops the pieces not yet made, the one being composed too.
    ~MusicLibrary();
    MusicLibrary(const MusicLibrary&) = delete;
    MusicLibrary& operator=(const MusicLibrary&) = delete;

    // Starts the workers (once).
    void Start();
    // Main thread, once a frame: takes the pieces that are done.
    void Poll();
    // Null while the piece is still rendering.
    Clip MainPiece(int index) const;
    Clip EventPiece() const;
    bool AllReady() const;

    // The running engine's library (AssetModule::Music): seed DEFAULT_SEED,
    // cached in that engine's player folder under "Music", one worker,
    // started on first use. Null with no engine running.
    static std::shared_ptr<MusicLibrary> Shared();

    std::filesystem::path CacheFile(const std::string& pieceName) const;

private:
    struct Rendered {
        Clip clip;
        bool fromCache = false;
        double seconds = 0.0;
        std::string problem;  // a cache file that could not be kept
    };
    struct Job {
        int level = -1;  // -1: the event piece
        std::string name;
        std::promise<Rendered> promise;
        std::future<Rendered> future;
        bool taken = false;
    };

    void Work();
    Rendered RenderJob(const Job& job) const;
    Clip ReadCached(const std::filesystem::path& file, const std::string& name) const;
    void ForgetOldVersions(const std::string& pieceName) const;

    Options _options;
    std::vector<Job> _jobs;
    std::atomic<std::size_t> _nextJob{0};
    std::atomic<bool> _stopping{false};
    std::vector<std::thread> _workers;
    std::array<Clip, MAIN_PIECES> _main{};
    Clip _event;
    bool _started = false;
};

}  // namespace lex
