#pragma once
// A small generative composer for the run's music. A mood (tempo, mode,
// chord progression, how busy the melody, pulse and drums are) is turned into
// a score: pads holding the chords, a bass pulse, a lute or glass-bell
// melody built from repeated and varied motifs, arpeggios, a frame drum and
// a shaker. MusicRenderer plays the score into a seamless loop.
//
// The nine round pieces rise from calm and sparse (level 0) to tense and
// driving (level 8); the event piece is a wondering lydian tune of bells.
// Everything random comes from the seed: the same seed gives the same score.
#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lex {

class MusicComposer {
public:
    static constexpr int LEVELS = 9;
    static constexpr float MIN_LOOP_SECONDS = 60.0f;
    static constexpr int STEPS_PER_BEAT = 2;  // the grid is in eighth notes

    enum class Voice { Pad, Bass, Pluck, Bell, Drum, Shaker };

    struct Note {
        double start = 0.0;   // seconds into the loop
        float length = 0.0f;  // seconds the note is held (its ring comes after)
        int midi = 60;
        float velocity = 1.0f;
        float pan = 0.0f;     // -1 left .. 1 right
        Voice voice = Voice::Pad;
    };

    struct Score {
        double seconds = 0.0;  // the loop's length; notes ringing past it wrap to its start
        float brightness = 3000.0f;
        std::vector<Note> notes;
    };

    struct Mood {
        float bpm = 60.0f;
        int beatsPerBar = 4;
        std::array<int, 7> mode{0, 2, 4, 5, 7, 9, 11};  // semitones of a seven-note mode
        std::vector<int> progression{0, 3, 4, 0};      // chord root degrees, one chord a bar
        int root = 50;                  // MIDI note of the key's tonic, around the pads' register
        bool pentatonicMelody = false;  // the melody keeps to five notes of the mode
        Voice lead = Voice::Pluck;
        float melodyDensity = 0.2f;     // chance of a melody note on an eighth
        float melodyShare = 1.0f;       // share of the four-bar phrases that carry the melody
        float arpeggio = 0.0f;          // chance of an arpeggio note on an eighth
        int pulse = 1;                  // bass: 0 none, 1 a bar, 2 halves, 3 quarters, 4 driving eighths
        float drums = 0.0f;             // 0 none .. 1 every beat with fills
        float shaker = 0.0f;            // chance of a shaker tick on an eighth
        float brightness = 3000.0f;     // the mix's low-pass, Hz
    };

    static Mood MoodForLevel(int level);
    static Mood EventMood();

    // Whole bars, as many as make at least MIN_LOOP_SECONDS, in whole progressions.
    static int BarsFor(const Mood& mood);
    static Score Compose(const Mood& mood, std::uint64_t seed);

    // The finished pieces (composed and rendered): slow, so callers render
    // them off the main thread (MusicLibrary does).
    // Null when cancel is raised meanwhile (see MusicRenderer::Render).
    static std::shared_ptr<const AudioClip> MainPiece(int level, std::uint64_t seed,
                                                      const std::atomic<bool>* cancel = nullptr);
    static std::shared_ptr<const AudioClip> EventPiece(std::uint64_t seed, const std::atomic<bool>* cancel = nullptr);
    static std::string MainPieceName(int level);
    static std::string EventPieceName();

    static float MidiToHz(float midi);
    // The MIDI note of a scale degree (7 is the tonic an octave up).
    static int DegreePitch(const Mood& mood, int degree);
};

}  // namespace lex
