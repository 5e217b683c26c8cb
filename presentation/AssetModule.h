#pragma once
// What the game's looks and sounds keep for as long as one engine runs: the
// effects library, the music library (cached in this engine's player folder)
// and the largest side a painted picture may have. A second engine in the
// same process (tests make several) has its own; nothing outlives its engine.
#include "engine/core/EngineModule.h"

#include <memory>

namespace lex {

class Engine;
class MusicLibrary;
class PathSet;
class SoundLibrary;

class AssetModule final : public EngineModule {
public:
    // sounds: a library already at work (the game starts one before the
    // engine, so the effects are made while the window opens); null: one is
    // made when first asked for.
    AssetModule(const PathSet& folders, std::unique_ptr<SoundLibrary> sounds);
    ~AssetModule() override;
    AssetModule(const AssetModule&) = delete;
    AssetModule& operator=(const AssetModule&) = delete;

    // The engine's, added when it has none (sounds are taken only then).
    static AssetModule& Install(Engine& engine, std::unique_ptr<SoundLibrary> sounds = nullptr);
    // The running engine's, added when it has none; null with no engine running.
    static AssetModule* OfRunningEngine();
    // The running engine's if it has one, else null (adds nothing).
    static const AssetModule* Current();

    // The effects, seed 1, being made in the background from the first call on.
    SoundLibrary& Sounds();
    // The music, seed MusicLibrary::DEFAULT_SEED, cached under "Music" in the
    // player's folder when it can be written; started on first use.
    std::shared_ptr<MusicLibrary> Music();

    // The largest side a painted picture gets (a run nobody watches keeps
    // them tiny); 0: as asked.
    int pictureSizeLimit = 0;

private:
    const PathSet& _folders;
    std::unique_ptr<SoundLibrary> _sounds;
    std::shared_ptr<MusicLibrary> _music;
};

}  // namespace lex
