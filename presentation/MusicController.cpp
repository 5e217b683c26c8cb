/*
 * Keeps two looping sources, round and event, and moves their volumes against each other. The Load
 * methods settle which clip is wanted and start a MusicFadeRoutine, and these routines take turns
 * through _isAlreadyFading. A clip may still be missing at that moment, so _chosenPiece and
 * _eventMusicWanted remember the request. Update polls the library each frame and passes new clips
 * to the two setters, which start the source if its piece is awaited.
 */
#include "presentation/MusicController.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "presentation/MusicLibrary.h"

namespace lex {

MusicController::MusicController(Setup setup) : _setup(std::move(setup)) {
    if (_setup.mainMusicPieces.size() < MIN_PIECES) _setup.mainMusicPieces.resize(MIN_PIECES);
}

const std::array<int, 4>& MusicController::MusicCandidates(int difficulty) {
    static constexpr std::array<std::array<int, 4>, 9> TABLE{{
        {0, 0, 0, 0},  // 1 to 4 and anything outside the table
        {0, 0, 1, 1},  // 5, 6
        {1, 1, 1, 2},  // 7, 8
        {0, 1, 1, 2},  // 9, 10
        {2, 2, 3, 3},  // 11, 12
        {4, 4, 5, 5},  // 13, 14
        {5, 5, 6, 6},  // 15, 16
        {6, 6, 7, 7},  // 17, 18
        {6, 7, 7, 8},  // 19, 20
    }};
    if (difficulty < 5 || difficulty > 20) return TABLE[0];
    // Two levels share a row: 5 and 6 give 1, and 20 gives 15 / 2 + 1 = 8, the last row. Repeats
    // within a row weigh the draw, so at 7 piece 1 has three entries of four.
    return TABLE[static_cast<std::size_t>((difficulty - 5) / 2 + 1)];
}

void MusicController::Awake() {
    if (AudioSource* main = _setup.mainMusicSource.Get()) {
        main->clip = nullptr;
        main->loop = true;
        main->SetVolume(0.0f);
    }
    if (AudioSource* event = _setup.eventMusicSource.Get()) {
        event->clip = _setup.eventMusic;
        event->loop = true;
        event->SetVolume(0.0f);
    }
}

void MusicController::Update() { TakeFinishedPieces(); }

void MusicController::TakeFinishedPieces() {
    if (!_setup.library) return;
    _setup.library->Poll();
    for (int i = 0; i < static_cast<int>(_setup.mainMusicPieces.size()); ++i) {
        if (_setup.mainMusicPieces[static_cast<std::size_t>(i)]) continue;
        if (Clip clip = _setup.library->MainPiece(i)) SetMainMusicPiece(i, std::move(clip));
    }
    if (!_setup.eventMusic) {
        if (Clip clip = _setup.library->EventPiece()) SetEventMusic(std::move(clip));
    }
}

void MusicController::SetMainMusicPiece(int index, Clip clip) {
    if (index < 0) return;
    if (index >= static_cast<int>(_setup.mainMusicPieces.size())) _setup.mainMusicPieces.resize(static_cast<std::size_t>(index) + 1);
    _setup.mainMusicPieces[static_cast<std::size_t>(index)] = std::move(clip);
    // Starts the awaited piece; its volume is left to the fade, which may have run already.
    if (index == _chosenPiece) ApplyChosenPiece();
}

void MusicController::SetEventMusic(Clip clip) {
    _setup.eventMusic = std::move(clip);
    AudioSource* event = _setup.eventMusicSource.Get();
    if (!event) return;
    if (!event->Core().IsClipPlaying()) event->clip = _setup.eventMusic;
    if (_eventMusicWanted) StartEventSource();
}

void MusicController::LoadMainMusic(int difficulty) {
    // The flag turns when the fade to the round side begins, and from then on a further call keeps
    // the piece that was drawn.
    if (_isPlayingMainMusic) return;
    const std::array<int, 4>& candidates = MusicCandidates(difficulty);
    _chosenPiece = candidates[static_cast<std::size_t>(FxRandom::Range(0, 4))];
    ApplyChosenPiece();
    StartRoutine(MusicFadeRoutine(false));
}

// The chosen piece becomes the main clip; the same piece keeps playing where it is.
void MusicController::ApplyChosenPiece() {
    AudioSource* main = _setup.mainMusicSource.Get();
    if (!main || _chosenPiece < 0) return;
    const Clip& piece = _chosenPiece < static_cast<int>(_setup.mainMusicPieces.size())
                            ? _setup.mainMusicPieces[static_cast<std::size_t>(_chosenPiece)]
                            : nullptr;
    // The choice stays in _chosenPiece, so SetMainMusicPiece comes back here once the piece
    // arrives.
    if (!piece) {
        Log::Info("Round music {} is not ready yet; it starts when it is", _chosenPiece);
        return;
    }
    if (main->clip != piece) {
        main->clip = piece;
        main->Core().SetClip(piece);  // a playing source switches to it from its start
    }
    if (!main->Core().IsClipPlaying()) main->Play();
}

void MusicController::StartEventSource() {
    AudioSource* event = _setup.eventMusicSource.Get();
    if (!event || !_setup.eventMusic || event->Core().IsClipPlaying()) return;
    event->clip = _setup.eventMusic;
    event->Play();
}

void MusicController::LoadEventMusic() {
    _eventMusicWanted = true;
    StartEventSource();
    StartRoutine(MusicFadeRoutine(true));
}

void MusicController::LoadEscapeMusic() {
    // Cleared so that an event piece finishing later does not start the stopped source.
    _eventMusicWanted = false;
    if (AudioSource* event = _setup.eventMusicSource.Get()) event->Stop();
    StartRoutine(MusicFadeRoutine(true));
}

void MusicController::StopMusic() {
    _eventMusicWanted = false;
    // No index matches -1, so a piece that arrives after the stop stays silent until the next
    // LoadMainMusic.
    _chosenPiece = -1;
    if (AudioSource* main = _setup.mainMusicSource.Get()) main->Stop();
    if (AudioSource* event = _setup.eventMusicSource.Get()) event->Stop();
}

Routine MusicController::MusicFadeRoutine(bool toEvent) {
    while (_isAlreadyFading) co_await NextFrame{};
    // Set with no wait after the loop above, so of several waiting routines one gets through and
    // the others keep waiting.
    _isAlreadyFading = true;
    _isPlayingMainMusic = !toEvent;
    float t = 0.0f;
    while (t < FADE_TIME) {
        // s goes from 0 towards 1, and both curves are squares: at 2.5 s each volume is 0.25, at 1
        // s they are 0.04 and 0.64.
        const float s = FADE_RATE * t;
        const float rising = s * s;
        const float falling = (s - 1.0f) * (s - 1.0f);
        if (AudioSource* main = _setup.mainMusicSource.Get()) main->SetVolume(toEvent ? falling : rising);
        if (AudioSource* event = _setup.eventMusicSource.Get()) event->SetVolume(toEvent ? rising : falling);
        co_await NextFrame{};
        t += Time::DeltaTime();
    }
    _isAlreadyFading = false;
}

}  // namespace lex
