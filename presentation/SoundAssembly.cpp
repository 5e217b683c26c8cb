/*
 * Builds each sound component in the same order: a named object, a Setup filled with child audio
 * sources and clips, then the component made from that Setup. The effect and interface managers
 * take their clips from the SoundLibrary, while the music controller takes its pieces from a
 * MusicLibrary that may be absent. MusicForThisDevice decides that absence, and its result can go
 * straight into AddMusicController.
 */
#include "presentation/SoundAssembly.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "presentation/GameSoundManager.h"
#include "presentation/MixerGroups.h"
#include "presentation/MusicController.h"
#include "engine/audio/AudioModule.h"
#include "presentation/MusicLibrary.h"
#include "presentation/SoundLibrary.h"
#include "presentation/UISoundManager.h"

namespace lex {
namespace {

// Gives each source a child object of its own under the manager, so one manager can hold several
// sources with different mixer groups.
AudioSource& AddSource(Scene& scene, GameObject& parent, const char* name, const char* group) {
    GameObject& holder = scene.CreateObject(name, &parent.transform());
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.group = group;
    return source;
}

}  // namespace

GameSoundManager& SoundAssembly::AddGameSoundManager(Scene& scene, SoundLibrary& sounds) {
    using S = SoundLibrary::Sound;
    GameObject& object = scene.CreateObject("GameSoundManager");
    GameSoundManager::Setup setup;
    setup.audioSource = AddSource(scene, object, "MainSource", MixerGroups::SFX);
    setup.secondaryAudioSource = AddSource(scene, object, "SecondarySource", MixerGroups::SFX2);
    setup.playFieldAudioSource = AddSource(scene, object, "PlayFieldSource", MixerGroups::SFX);
    // One takes the first variant for a field that holds a single clip, and Get below takes the
    // whole list. Either makes the sound on this thread if no one has yet, or waits for a worker
    // that is on it, so this assembly can take a while on a cold library.
    setup.wordCorrect = sounds.One(S::WordCorrect);
    setup.wordCorrectLoot = sounds.One(S::WordCorrectLoot);
    setup.wordCorrectBonanza = sounds.One(S::WordCorrectBonanza);
    setup.wordWrong = sounds.One(S::WordWrong);
    setup.wordRepeat = sounds.One(S::WordRepeat);
    setup.loseLife = sounds.One(S::LoseLife);
    setup.skillCoinSound = sounds.One(S::SkillCoin);
    setup.deskScrapeSounds = sounds.Get(S::DeskScrape);
    setup.endRoundSounds = sounds.Get(S::EndRound);
    setup.wordCorrectCursedSounds = sounds.Get(S::WordCorrectCursed);
    setup.hintSounds = sounds.Get(S::Hint);
    setup.playFieldAudioClips = sounds.Get(S::PlayFieldDrop);
    return object.AddComponent<GameSoundManager>(std::move(setup));
}

MusicController& SoundAssembly::AddMusicController(Scene& scene, std::shared_ptr<MusicLibrary> music) {
    GameObject& object = scene.CreateObject("MusicController");
    MusicController::Setup setup;
    setup.mainMusicSource = AddSource(scene, object, "MainMusicSource", MixerGroups::MUSIC);
    setup.eventMusicSource = AddSource(scene, object, "EventMusicSource", MixerGroups::MUSIC);
    // With no library the controller is still added, with its sources but without pieces.
    if (music) {
        // Start and Poll come before the pieces are read, so that whatever has finished rendering
        // can be picked up here.
        music->Start();
        music->Poll();
        for (int i = 0; i < MusicLibrary::MAIN_PIECES; ++i) setup.mainMusicPieces.push_back(music->MainPiece(i));
        setup.eventMusic = music->EventPiece();
    }
    // Moved only after the last use above, because the pointer is empty from here on. The
    // controller keeps the library, through which pieces that finish later can reach it.
    setup.library = std::move(music);
    return object.AddComponent<MusicController>(std::move(setup));
}

std::shared_ptr<MusicLibrary> SoundAssembly::MusicForThisDevice() {
    if (AudioModule::CurrentDevice().IsSilent()) return nullptr;
    return MusicLibrary::Shared();
}

UISoundManager& SoundAssembly::AddUISoundManager(Scene& scene, SoundLibrary& sounds) {
    using S = SoundLibrary::Sound;
    GameObject& object = scene.CreateObject("UISoundManager");
    UISoundManager::Setup setup;
    setup.audioSource = AddSource(scene, object, "InterfaceSource", MixerGroups::SFX);
    setup.clickClips = sounds.Get(S::UiClick);
    setup.menuOpenClips = sounds.Get(S::MenuOpen);
    setup.menuFlipClips = sounds.Get(S::PageFlip);
    return object.AddComponent<UISoundManager>(std::move(setup));
}

}  // namespace lex
