#pragma once
// Puts the game's sound components into a scene, with their sources and
// the synthesised clips: what a scene's assembly calls to have the round's
// effects, the music and the interface sounds ready.
#include <memory>

namespace lex {

class GameSoundManager;
class MusicController;
class MusicLibrary;
class Scene;
class SoundLibrary;
class UISoundManager;

class SoundAssembly {
public:
    // "GameSoundManager" with its main and play-field sources in the
    // "SFXVol" group and the secondary (cursed-word) source in "SFXVol2".
    static GameSoundManager& AddGameSoundManager(Scene& scene, SoundLibrary& sounds);
    // "MusicController" with its round and event sources in "MusicVol". The
    // pieces come from the library as they finish rendering; the library is
    // started if it was not.
    static MusicController& AddMusicController(Scene& scene, std::shared_ptr<MusicLibrary> music);
    // The game's shared music, or none when no sound device is open: a silent
    // run has nobody to compose for.
    static std::shared_ptr<MusicLibrary> MusicForThisDevice();
    // "UISoundManager" with one source in "SFXVol"; it becomes the Instance.
    static UISoundManager& AddUISoundManager(Scene& scene, SoundLibrary& sounds);
};

}  // namespace lex
