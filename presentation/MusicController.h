#pragma once
// The run's background music: a round piece chosen by the difficulty level,
// the event piece while the desk stands at an event, silence towards the
// escape, and a five-second cross-fade between the two sides, one fade at a
// time.
//
// Pieces may still be rendering when the scene opens (MusicLibrary works in
// the background); a missing piece is filled in as soon as it is ready, and
// if it was the one asked for it starts then.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace lex {

class MusicLibrary;

class MusicController : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float FADE_TIME = 5.0f;
    static constexpr float FADE_RATE = 1.0f / FADE_TIME;  // s = 0.2 t runs from 0 to 1 over the fade
    static constexpr int MIN_PIECES = 9;

    // Scene-set values.
    struct Setup {
        Ref<AudioSource> mainMusicSource;
        Ref<AudioSource> eventMusicSource;
        std::vector<Clip> mainMusicPieces;  // indexed 0..8; an entry may be null until rendered
        Clip eventMusic;
        // When given, polled every frame for pieces that were still rendering.
        std::shared_ptr<MusicLibrary> library;
    };

    explicit MusicController(Setup setup);

    // With the run's difficulty level when a round starts or is prepared.
    void LoadMainMusic(int difficulty);
    void LoadEventMusic();
    // The event side is faded in with its source stopped: the round music
    // fades out and the escape is reached in silence.
    void LoadEscapeMusic();
    void StopMusic();

    // The four candidate pieces for a difficulty level (one is drawn at random).
    static const std::array<int, 4>& MusicCandidates(int difficulty);

    bool IsPlayingMainMusic() const { return _isPlayingMainMusic; }
    bool IsAlreadyFading() const { return _isAlreadyFading; }
    // The piece the last LoadMainMusic picked; -1 before the first.
    int ChosenPiece() const { return _chosenPiece; }

    // A piece that has finished rendering.
    void SetMainMusicPiece(int index, Clip clip);
    void SetEventMusic(Clip clip);

protected:
    void Awake() override;
    void Update() override;

private:
    Routine MusicFadeRoutine(bool toEvent);
    void ApplyChosenPiece();
    void StartEventSource();
    void TakeFinishedPieces();

    Setup _setup;
    bool _isPlayingMainMusic = false;
    bool _isAlreadyFading = false;
    int _chosenPiece = -1;
    bool _eventMusicWanted = false;
};

}  // namespace lex
