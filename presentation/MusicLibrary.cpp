/*
 * Turns a fixed list of jobs, one per piece, into playable clips on worker threads and hands them
 * to the thread that calls Poll(). The constructor fills the list before any worker exists, and
 * its size must not change afterwards, because workers refer to its elements while they render.
 * Each worker claims an index from an atomic counter, reads or composes that piece and delivers it
 * through the job's promise. Poll() moves the clips into _main and _event, which workers never
 * touch, so the getters need no lock while they run on the polling thread.
 */
#include "presentation/MusicLibrary.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "presentation/AssetModule.h"
#include "presentation/MusicComposer.h"
#include "presentation/MusicRenderer.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lex {

MusicLibrary::MusicLibrary(Options options) : _options(std::move(options)) {
    // The order the run asks for them: the first rounds, the first event, then the climb.
    _jobs.resize(MAIN_PIECES + 1);
    _jobs[0].level = 0;
    _jobs[1].level = -1;
    // Level n sits in slot n + 1, since the event piece holds slot 1: level 1 goes to slot 2 and
    // level 8 to slot 9.
    for (int level = 1; level < MAIN_PIECES; ++level) _jobs[static_cast<std::size_t>(level) + 1].level = level;
    for (Job& job : _jobs) {
        job.name = job.level < 0 ? MusicComposer::EventPieceName() : MusicComposer::MainPieceName(job.level);
        // A promise gives out its future only once. Having it from the start lets Poll() run
        // before Start(): the pieces are then simply not ready.
        job.future = job.promise.get_future();
    }
    // An empty cacheDir switches the cache off: CacheFile() then gives an empty path, and
    // RenderJob() neither reads nor writes. This is settled here because workers later read
    // _options without a lock.
    if (!_options.cacheDir.empty()) {
        std::string error;
        if (!Files::EnsureWritableDirectory(_options.cacheDir, &error)) {
            Log::Warning("Music is composed afresh each start: its cache folder cannot be used ({})", error);
            _options.cacheDir.clear();
        }
    }
}

MusicLibrary::~MusicLibrary() {
    // A piece being composed is dropped within milliseconds: quitting never waits for it.
    _stopping = true;
    // Workers use _jobs, _options and _stopping, so they must end before those members are
    // destroyed.
    for (std::thread& worker : _workers) worker.join();
}

void MusicLibrary::Start() {
    if (_started) return;
    _started = true;
    // At least one worker and no more than there are jobs: 0 becomes 1, and 50 becomes 10.
    int workers = std::clamp(_options.workers, 1, static_cast<int>(_jobs.size()));
    for (int i = 0; i < workers; ++i) _workers.emplace_back([this] { Work(); });
}

void MusicLibrary::Work() {
    for (;;) {
        if (_stopping) return;
        // The atomic step gives each index to one worker only, so no piece is rendered twice.
        std::size_t index = _nextJob.fetch_add(1);
        if (index >= _jobs.size()) return;
        _jobs[index].promise.set_value(RenderJob(_jobs[index]));
#if defined(__GLIBC__)
        // The allocator keeps a finished piece's working loop for the next
        // one, but the next may come from the cache or never: hand it back.
        malloc_trim(0);
#endif
    }
}

// A change of version or seed misses the old file: version 2 with seed 1 ends in "-v2-s1.wav".
std::filesystem::path MusicLibrary::CacheFile(const std::string& pieceName) const {
    if (_options.cacheDir.empty()) return {};
    return _options.cacheDir /
           (pieceName + "-v" + std::to_string(CACHE_VERSION) + "-s" + std::to_string(_options.seed) + ".wav");
}

MusicLibrary::Clip MusicLibrary::ReadCached(const std::filesystem::path& file, const std::string& name) const {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
    // Streamed: only the file's head is read, the music itself as it plays.
    AudioClipLoad load = WavFile::Open(file.string(), name);
    // A file that is not what this version writes is rendered again and replaced.
    if (!load || load.clip->Channels() != 2 || load.clip->SampleRate() != MusicRenderer::SAMPLE_RATE ||
        load.clip->Length() < MusicComposer::MIN_LOOP_SECONDS)
        return nullptr;
    return load.clip;
}

// Of this piece's .wav files only the current one stays, so renderings for other seeds go as well
// as other versions. A .partial file has another extension and is left alone.
void MusicLibrary::ForgetOldVersions(const std::string& pieceName) const {
    std::error_code ec;
    const std::string keep = CacheFile(pieceName).filename().string();
    const std::string prefix = pieceName + "-v";
    for (const auto& entry : std::filesystem::directory_iterator(_options.cacheDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != keep && name.rfind(prefix, 0) == 0 && entry.path().extension() == ".wav")
            std::filesystem::remove(entry.path(), ec);
    }
}

MusicLibrary::Rendered MusicLibrary::RenderJob(const Job& job) const {
    const auto began = std::chrono::steady_clock::now();
    Rendered out;
    const std::filesystem::path file = CacheFile(job.name);
    out.clip = ReadCached(file, job.name);
    out.fromCache = out.clip != nullptr;
    if (!out.clip) {
        out.clip = job.level < 0 ? MusicComposer::EventPiece(_options.seed, &_stopping)
                                 : MusicComposer::MainPiece(job.level, _options.seed, &_stopping);
        // Once a stop is asked for, the result is dropped before the cache is touched.
        if (_stopping) return {};
        if (!file.empty() && out.clip) {
            ForgetOldVersions(job.name);
            std::filesystem::path temporary = file;
            temporary += ".partial";
            std::string error;
            std::error_code ec;
            if (!WavFile::Write(*out.clip, temporary.string(), &error)) {
                out.problem = error;
            } else {
                std::filesystem::rename(temporary, file, ec);
                if (ec) out.problem = ec.message();
            }
            // The problem text is already stored, so reusing ec here loses nothing.
            if (!out.problem.empty()) std::filesystem::remove(temporary, ec);
            // From now on it plays from the file; the composed copy goes.
            if (out.problem.empty()) {
                // If the new file cannot be read back, the composed clip stays and the piece still
                // plays from memory.
                if (Clip streamed = ReadCached(file, job.name)) out.clip = std::move(streamed);
            }
        }
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return out;
}

void MusicLibrary::Poll() {
    for (Job& job : _jobs) {
        // The taken flag must be tested first: get() leaves the future without a state, and
        // waiting on it again is undefined. The zero wait only asks, so the caller is not held up.
        if (job.taken || job.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        job.taken = true;
        Rendered done = job.future.get();
        if (!done.clip) {
            if (_stopping) continue;
            Log::Warning("Music '{}' could not be made", job.name);
            continue;
        }
        Log::Info("Music '{}' {} in {:.2f} s", job.name, done.fromCache ? "read from the cache" : "composed", done.seconds);
        if (!done.problem.empty()) Log::Warning("Music '{}' could not be cached ({})", job.name, done.problem);
        if (job.level < 0) {
            _event = std::move(done.clip);
        } else {
            _main[static_cast<std::size_t>(job.level)] = std::move(done.clip);
        }
    }
}

MusicLibrary::Clip MusicLibrary::MainPiece(int index) const {
    if (index < 0 || index >= MAIN_PIECES) return nullptr;
    return _main[static_cast<std::size_t>(index)];
}

MusicLibrary::Clip MusicLibrary::EventPiece() const { return _event; }

// A piece that could not be made leaves its slot null, so this then stays false.
bool MusicLibrary::AllReady() const {
    for (const Clip& clip : _main) {
        if (!clip) return false;
    }
    return _event != nullptr;
}

std::shared_ptr<MusicLibrary> MusicLibrary::Shared() {
    AssetModule* assets = AssetModule::OfRunningEngine();
    return assets ? assets->Music() : nullptr;
}

}  // namespace lex
