/*
 * Holds one engine's sound and music libraries, making each on first request unless a sound
 * library was handed in. Installing goes through the engine, so the running engine's module is
 * found or added in one call, while the const lookup only finds it.
 */
#include "presentation/AssetModule.h"

#include "engine/core/Engine.h"
#include "engine/platform/PathSet.h"
#include "presentation/MusicLibrary.h"
#include "presentation/SoundLibrary.h"

namespace lex {

// The folders are kept by reference, so they must outlive this module.
AssetModule::AssetModule(const PathSet& folders, std::unique_ptr<SoundLibrary> sounds)
    : _folders(folders), _sounds(std::move(sounds)) {}

// Defined here because destroying the unique_ptr needs the full SoundLibrary, which the header
// only declares.
AssetModule::~AssetModule() = default;

AssetModule& AssetModule::Install(Engine& engine, std::unique_ptr<SoundLibrary> sounds) {
    return engine.InstallModule<AssetModule>(engine.Folders(), std::move(sounds));
}

AssetModule* AssetModule::OfRunningEngine() {
    Engine* engine = Engine::Current();
    return engine ? &Install(*engine) : nullptr;
}

const AssetModule* AssetModule::Current() {
    const Engine* engine = Engine::Current();
    return engine ? engine->GetModule<AssetModule>() : nullptr;
}

SoundLibrary& AssetModule::Sounds() {
    if (!_sounds) _sounds = std::make_unique<SoundLibrary>(1);
    _sounds->StartInBackground();
    return *_sounds;
}

std::shared_ptr<MusicLibrary> AssetModule::Music() {
    if (!_music) {
        MusicLibrary::Options options;
        // Without a writable folder cacheDir keeps its default.
        if (_folders.PersistentWritable()) options.cacheDir = _folders.PersistentDir() / "Music";
        // One worker: a piece being composed takes some 35 MB, and pieces in
        // the cache are only opened (their music streams as it plays).
        options.workers = 1;
        _music = std::make_shared<MusicLibrary>(options);
        _music->Start();
    }
    return _music;
}

}  // namespace lex
