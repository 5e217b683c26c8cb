/*
 * Composes a piece as a list of timed notes from a mood and a seed. Compose works out a grid of
 * eighths, then lets the pads, bass, drums, arpeggio and melody append their notes to one score in
 * turn. They all draw from the same Dice, so the order of the parts, and of the draws within them,
 * is part of the result: moving one changes the notes that follow. Chords and melody are held as
 * scale degrees until DegreePitch turns them into MIDI notes. MainPiece and EventPiece hand the
 * score to MusicRenderer.
 */
#include "presentation/MusicComposer.h"

#include "presentation/MusicRenderer.h"

#include <algorithm>
#include <cmath>

namespace lex {
namespace {

using Mode = std::array<int, 7>;
// Semitones above the tonic for the seven degrees, counted from 0. The third entry tells major (4)
// from minor (3), and IsPentatonic relies on it.
constexpr Mode IONIAN{0, 2, 4, 5, 7, 9, 11};
constexpr Mode LYDIAN{0, 2, 4, 6, 7, 9, 11};
constexpr Mode DORIAN{0, 2, 3, 5, 7, 9, 10};
constexpr Mode AEOLIAN{0, 2, 3, 5, 7, 8, 10};
constexpr Mode PHRYGIAN{0, 1, 3, 5, 7, 8, 10};
constexpr Mode HARMONIC_MINOR{0, 2, 3, 5, 7, 8, 11};

// SplitMix64: small, fast and the same everywhere, so a seed is a score.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Bits() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Bits() >> 40) / static_cast<float>(1 << 24); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Below(int n) { return n > 0 ? static_cast<int>(Bits() % static_cast<std::uint64_t>(n)) : 0; }
    bool Chance(float p) { return Unit() < p; }

private:
    std::uint64_t _state;
};

struct Grid {
    double step;  // seconds of one eighth
    int stepsPerBar;
    int bars;
};

// Rounds down for a positive b where plain division would round towards zero: -1 over 7 gives -1,
// not 0, so DegreePitch finds degrees below the tonic in the octave beneath.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool IsPentatonic(const MusicComposer::Mood& mood, int degree) {
    // Major-sounding modes leave out the fourth and seventh, minor ones the second and sixth.
    int d = ((degree % 7) + 7) % 7;
    bool major = mood.mode[2] == 4;
    return major ? (d != 3 && d != 6) : (d != 1 && d != 5);
}

// Chord tones of a chord built on root degree (a triad, with a seventh for colour when asked).
std::vector<int> ChordDegrees(int rootDegree, bool seventh) {
    // Every other degree from the root: root 4 gives 4, 6 and 8, and 10 as the seventh. Degrees
    // past 6 run on into the next octave.
    std::vector<int> d{rootDegree, rootDegree + 2, rootDegree + 4};
    if (seventh) d.push_back(rootDegree + 6);
    return d;
}

// The octave of a pitch class nearest a centre, so chords move smoothly.
int NearCentre(int pitch, int centre) {
    while (pitch < centre - 6) pitch += 12;
    while (pitch > centre + 5) pitch -= 12;
    // The window from centre - 6 to centre + 5 holds twelve semitones, so each pitch class has one
    // place in it: with centre 62, pitch 74 comes down to 62.
    return pitch;
}

void Add(MusicComposer::Score& score, Dice& dice, MusicComposer::Voice voice, double start, float length, int midi,
         float velocity, float pan) {
    // A few milliseconds and a little loudness either way, so the loop breathes like a player.
    double jitter = voice == MusicComposer::Voice::Pad ? 0.0 : dice.Range(-0.004f, 0.004f);
    float v = std::clamp(velocity * dice.Range(0.9f, 1.08f), 0.05f, 1.0f);
    // A note on the loop's first step may be jittered early, and a start before 0 would lie
    // outside the loop.
    score.notes.push_back({std::max(0.0, start + jitter), length, midi, v, pan, voice});
}

void ComposePads(const MusicComposer::Mood& mood, const Grid& grid, Dice& dice, MusicComposer::Score& score,
                 bool sevenths) {
    const int centre = mood.root + 12;
    const float pans[] = {-0.35f, 0.1f, 0.35f, -0.1f};
    for (int bar = 0; bar < grid.bars; ++bar) {
        int chord = mood.progression[static_cast<std::size_t>(bar) % mood.progression.size()];
        std::vector<int> degrees = ChordDegrees(chord, sevenths);
        for (std::size_t i = 0; i < degrees.size(); ++i) {
            // Each tone is moved by itself, so a chord may come out inverted. At level 0 chord 5
            // gives 59, 62, 66 and 69 around centre 62, and the 69 drops to 57, below the root.
            int pitch = NearCentre(MusicComposer::DegreePitch(mood, degrees[i]), centre);
            Add(score, dice, MusicComposer::Voice::Pad, bar * grid.step * grid.stepsPerBar,
                static_cast<float>(grid.step * grid.stepsPerBar), pitch, i == 0 ? 0.55f : 0.45f, pans[i % 4]);
        }
    }
}

void ComposeBass(const MusicComposer::Mood& mood, const Grid& grid, Dice& dice, MusicComposer::Score& score) {
    if (mood.pulse <= 0) return;
    const double barSeconds = grid.step * grid.stepsPerBar;
    for (int bar = 0; bar < grid.bars; ++bar) {
        int chord = mood.progression[static_cast<std::size_t>(bar) % mood.progression.size()];
        int root = NearCentre(MusicComposer::DegreePitch(mood, chord), mood.root - 12);
        // Centred five above the root, the window runs from root - 1 to root + 10, so the fifth
        // sits above the root rather than a fourth below it.
        int fifth = NearCentre(MusicComposer::DegreePitch(mood, chord + 4), root + 5);
        double at = bar * barSeconds;
        switch (mood.pulse) {
            case 1: Add(score, dice, MusicComposer::Voice::Bass, at, static_cast<float>(barSeconds * 0.9), root, 0.7f, 0.0f); break;
            case 2:
                Add(score, dice, MusicComposer::Voice::Bass, at, static_cast<float>(barSeconds * 0.45), root, 0.75f, 0.0f);
                Add(score, dice, MusicComposer::Voice::Bass, at + barSeconds / 2, static_cast<float>(barSeconds * 0.4), fifth, 0.6f, 0.0f);
                break;
            case 3: {
                const int line[] = {root, root, fifth, root};
                for (int beat = 0; beat < 4; ++beat)
                    Add(score, dice, MusicComposer::Voice::Bass, at + beat * 2 * grid.step, static_cast<float>(grid.step * 1.6),
                        line[beat], beat == 0 ? 0.8f : 0.6f, 0.0f);
                break;
            }
            default: {
                // A driving ostinato of eighths, leaping to the octave and fifth.
                const int line[] = {root, root, root + 12, root, fifth, root, root + 12, fifth};
                for (int s = 0; s < grid.stepsPerBar; ++s)
                    Add(score, dice, MusicComposer::Voice::Bass, at + s * grid.step, static_cast<float>(grid.step * 0.8),
                        line[s % 8], s % 2 == 0 ? 0.8f : 0.55f, 0.0f);
                break;
            }
        }
    }
}

void ComposeDrums(const MusicComposer::Mood& mood, const Grid& grid, Dice& dice, MusicComposer::Score& score) {
    const double barSeconds = grid.step * grid.stepsPerBar;
    for (int bar = 0; bar < grid.bars; ++bar) {
        double at = bar * barSeconds;
        bool fill = mood.drums >= 0.8f && bar % 4 == 3;
        for (int s = 0; s < grid.stepsPerBar; ++s) {
            double t = at + s * grid.step;
            bool beat = s % 2 == 0;
            int beatIndex = s / 2;
            float v = 0.0f;
            // A later line overwrites the v of an earlier one, so their order matters. With drums
            // at 0.5 a bar has strokes on eighths 0, 1 and 4 at 0.9, 0.45 and 0.7.
            if (mood.drums > 0.0f && s == 0) v = 0.9f;                                      // the heartbeat's first stroke
            if (mood.drums > 0.0f && s == 1) v = 0.45f;                                     // and its echo
            if (mood.drums >= 0.45f && beat && beatIndex == 2) v = 0.7f;                    // the third beat
            if (mood.drums >= 0.8f && beat && (beatIndex == 1 || beatIndex == 3)) v = 0.5f;  // every beat
            // In a bar of eight steps the last three rise through 0.55, 0.65 and 0.75. This must
            // stay after the beat lines, or step 6 would fall back to 0.5.
            if (fill && s >= grid.stepsPerBar - 3) v = 0.55f + 0.1f * (s - grid.stepsPerBar + 3);
            if (v > 0.0f) Add(score, dice, MusicComposer::Voice::Drum, t, 0.5f, fill && s > 0 ? 50 : 43, v, 0.0f);
            if (mood.shaker > 0.0f && dice.Chance(beat ? mood.shaker * 0.6f : mood.shaker))
                Add(score, dice, MusicComposer::Voice::Shaker, t, 0.05f, 0, beat ? 0.35f : 0.6f, 0.25f);
        }
    }
}

void ComposeArpeggio(const MusicComposer::Mood& mood, const Grid& grid, Dice& dice, MusicComposer::Score& score) {
    if (mood.arpeggio <= 0.0f) return;
    const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int bar = 0; bar < grid.bars; ++bar) {
        int chord = mood.progression[static_cast<std::size_t>(bar) % mood.progression.size()];
        std::vector<int> degrees = ChordDegrees(chord, false);
        // The pattern reaches index 3, one past a plain triad, so this fourth degree has to be
        // there.
        degrees.push_back(chord + 7);
        for (int s = 0; s < grid.stepsPerBar; ++s) {
            if (!dice.Chance(mood.arpeggio)) continue;
            int degree = degrees[static_cast<std::size_t>(pattern[s % 8])];
            int pitch = NearCentre(MusicComposer::DegreePitch(mood, degree), mood.root + 12);
            Add(score, dice, MusicComposer::Voice::Pluck, (bar * grid.stepsPerBar + s) * grid.step,
                static_cast<float>(grid.step * 1.5), pitch, 0.32f, s % 2 == 0 ? -0.45f : 0.45f);
        }
    }
}

// A two-bar motif: which eighths carry a note and how far each steps from the last.
struct Motif {
    std::vector<int> onsets;  // eighth indexes within the motif
    std::vector<int> steps;   // degree steps, one per onset
};

Motif MakeMotif(const MusicComposer::Mood& mood, const Grid& grid, Dice& dice) {
    Motif m;
    const int length = 2 * grid.stepsPerBar;
    for (int s = 0; s < length - 2; ++s) {  // the motif breathes at its end
        bool strong = s % grid.stepsPerBar == 0 || s % 4 == 0;
        // At a density of 0.18 a strong eighth has a chance of about 0.32 and a weak one about
        // 0.13; the first is then set to 0.95, so that a motif nearly always opens on its
        // downbeat.
        float p = strong ? std::min(1.0f, mood.melodyDensity * 1.8f) : mood.melodyDensity * 0.7f;
        if (s == 0) p = 0.95f;
        if (!dice.Chance(p)) continue;
        m.onsets.push_back(s);
        // Repeated entries weigh the draw: a step of one up has two chances in nine, as has one
        // down, and each other step one. The choices sum to 0, so the line has no pull up or down.
        // The count given to Below must match the list.
        const int choices[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
        m.steps.push_back(choices[dice.Below(9)]);
    }
    return m;
}

// Varies the second half of a motif, keeping its rhythm.
Motif Vary(const Motif& motif, Dice& dice) {
    Motif v = motif;
    // Steps before the halfway index stay, so the variation opens like its source; the rest are
    // redrawn from -2 to 2. With five steps, the last three are redrawn.
    for (std::size_t i = v.steps.size() / 2; i < v.steps.size(); ++i) v.steps[i] = dice.Below(5) - 2;
    return v;
}

void ComposeMelody(const MusicComposer::Mood& mood, const Grid& grid, Dice& dice, MusicComposer::Score& score) {
    if (mood.melodyDensity <= 0.0f) return;
    const Motif a = MakeMotif(mood, grid, dice);
    const Motif b = MakeMotif(mood, grid, dice);
    const Motif phrase[] = {a, Vary(a, dice), b, Vary(a, dice)};  // two bars each: A A' B A''
    const int low = 7, high = 16;                                   // degrees: the octave above the tonic and up
    int degree = 9;
    for (int start = 0; start < grid.bars; start += 2) {
        int phraseIndex = (start / 2) % 4;
        // The test below spreads the sounding phrases out: fourBar 0 to 3 give 0.25, 0.875, 0.5
        // and 0.125. With a share of 0.5 the first and fourth carry the melody; 0.5 itself is not
        // below the share.
        int fourBar = start / 4;
        // Sparse moods leave whole phrases to the pads.
        bool sounding = static_cast<float>((fourBar * 5 + 2) % 8) / 8.0f < mood.melodyShare;
        const Motif& motif = phrase[phraseIndex];
        for (std::size_t i = 0; i < motif.onsets.size(); ++i) {
            degree = std::clamp(degree + motif.steps[i], low, high);
            if (mood.pentatonicMelody && !IsPentatonic(mood, degree)) degree += degree < high ? 1 : -1;
            int s = motif.onsets[i];
            int bar = start + s / grid.stepsPerBar;
            if (bar >= grid.bars) break;
            int chord = mood.progression[static_cast<std::size_t>(bar) % mood.progression.size()];
            // This comes after the five-note step, so the opening of a bar may take a chord tone
            // outside the five. For degree 12 over chord 4, degrees 11 and 13 are equally near,
            // and 11 wins because it is met first.
            if (s % grid.stepsPerBar == 0) {
                // Strong beats land on the nearest chord tone.
                int best = degree;
                int bestDistance = 99;
                for (int d : ChordDegrees(chord, false)) {
                    for (int o = -21; o <= 21; o += 7) {
                        int c = d + o;
                        if (c >= low && c <= high && std::abs(c - degree) < bestDistance) {
                            best = c;
                            bestDistance = std::abs(c - degree);
                        }
                    }
                }
                degree = best;
            }
            int next = i + 1 < motif.onsets.size() ? motif.onsets[i + 1] : 2 * grid.stepsPerBar;
            float length = static_cast<float>(grid.step * std::min(next - s, 4));
            // A silent phrase is skipped only here, after the degree has moved, so the tune
            // resumes from where it would have been.
            if (!sounding) continue;
            Add(score, dice, mood.lead, (start * grid.stepsPerBar + s) * grid.step, length,
                MusicComposer::DegreePitch(mood, degree), 0.62f, dice.Range(-0.2f, 0.2f));
        }
    }
}

}  // namespace

float MusicComposer::MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

int MusicComposer::DegreePitch(const Mood& mood, int degree) {
    int octave = FloorDiv(degree, 7);
    // Always 0 to 6, so it can index the mode. With root 50 in ionian, degree 9 is octave 1 and
    // step 2: 50 + 12 + 4 = 66.
    int inScale = degree - 7 * octave;
    return mood.root + 12 * octave + mood.mode[static_cast<std::size_t>(inScale)];
}

MusicComposer::Mood MusicComposer::MoodForLevel(int level) {
    Mood m;
    // Levels outside the table are pulled to its ends, so default is level 8. The values follow
    // the field order of Mood, and a field added in the middle would shift them.
    switch (std::clamp(level, 0, LEVELS - 1)) {
        case 0:
            m = {58, 4, IONIAN, {0, 5, 3, 4}, 50, true, Voice::Bell, 0.18f, 0.5f, 0.0f, 1, 0.0f, 0.0f, 3000};
            break;
        case 1:
            m = {63, 4, IONIAN, {0, 3, 5, 4}, 53, true, Voice::Pluck, 0.2f, 0.75f, 0.12f, 1, 0.0f, 0.0f, 2800};
            break;
        case 2:
            m = {68, 4, DORIAN, {0, 3, 0, 6}, 50, false, Voice::Pluck, 0.24f, 0.75f, 0.25f, 2, 0.1f, 0.0f, 3000};
            break;
        case 3:
            m = {72, 4, DORIAN, {0, 6, 3, 4}, 52, false, Voice::Pluck, 0.28f, 0.9f, 0.35f, 2, 0.2f, 0.1f, 3200};
            break;
        case 4:
            m = {78, 4, AEOLIAN, {0, 5, 2, 6}, 57, false, Voice::Pluck, 0.32f, 1.0f, 0.45f, 3, 0.3f, 0.15f, 3400};
            break;
        case 5:
            m = {84, 4, AEOLIAN, {0, 3, 5, 4}, 48, false, Voice::Pluck, 0.36f, 1.0f, 0.55f, 3, 0.5f, 0.25f, 3700};
            break;
        case 6:
            m = {90, 4, HARMONIC_MINOR, {0, 3, 4, 0}, 50, false, Voice::Pluck, 0.4f, 1.0f, 0.65f, 3, 0.6f, 0.35f, 4000};
            break;
        case 7:
            m = {98, 4, PHRYGIAN, {0, 1, 0, 6}, 52, false, Voice::Pluck, 0.45f, 1.0f, 0.75f, 4, 0.85f, 0.45f, 4300};
            break;
        default:
            m = {106, 4, HARMONIC_MINOR, {0, 5, 3, 4}, 48, false, Voice::Pluck, 0.5f, 1.0f, 0.85f, 4, 1.0f, 0.6f, 4600};
            break;
    }
    return m;
}

MusicComposer::Mood MusicComposer::EventMood() {
    return {72, 4, LYDIAN, {0, 1, 5, 4}, 53, false, Voice::Bell, 0.3f, 1.0f, 0.3f, 1, 0.0f, 0.0f, 3400};
}

int MusicComposer::BarsFor(const Mood& mood) {
    const double barSeconds = mood.beatsPerBar * 60.0 / mood.bpm;
    const int chords = std::max<int>(1, static_cast<int>(mood.progression.size()));
    int bars = static_cast<int>(std::ceil(MIN_LOOP_SECONDS / barSeconds));
    // Whole progressions, and an even number of bars for the two-bar motifs.
    int unit = chords % 2 == 0 ? chords : 2 * chords;
    // Rounds up to a whole unit. At 58 bpm a four-beat bar lasts about 4.14 s, so 15 bars pass the
    // minute, and four chords make it 16.
    return (bars + unit - 1) / unit * unit;
}

// The mood needs a tempo above 0 and at least one chord, since the parts take the bar number
// modulo the progression's size.
MusicComposer::Score MusicComposer::Compose(const Mood& mood, std::uint64_t seed) {
    Dice dice(seed);
    Grid grid{60.0 / mood.bpm / STEPS_PER_BEAT, mood.beatsPerBar * STEPS_PER_BEAT, BarsFor(mood)};
    Score score;
    score.seconds = grid.step * grid.stepsPerBar * grid.bars;
    score.brightness = mood.brightness;
    // Sevenths soften the calm pieces; the tense ones keep plain triads.
    ComposePads(mood, grid, dice, score, mood.drums < 0.3f);
    ComposeBass(mood, grid, dice, score);
    ComposeDrums(mood, grid, dice, score);
    ComposeArpeggio(mood, grid, dice, score);
    ComposeMelody(mood, grid, dice, score);
    return score;
}

std::string MusicComposer::MainPieceName(int level) { return "round_music_" + std::to_string(level); }

std::string MusicComposer::EventPieceName() { return "event_music"; }

std::shared_ptr<const AudioClip> MusicComposer::MainPiece(int level, std::uint64_t seed,
                                                          const std::atomic<bool>* cancel) {
    // Levels 0 to 8 add 1 to 9 and the event piece adds 77, so the pieces of one run start from
    // different seeds. The cancel flag reaches only the renderer; composing runs to its end.
    std::uint64_t pieceSeed = seed * 1000003ull + static_cast<std::uint64_t>(level) + 1;
    return MusicRenderer::Render(Compose(MoodForLevel(level), pieceSeed), MainPieceName(level), pieceSeed, cancel);
}

std::shared_ptr<const AudioClip> MusicComposer::EventPiece(std::uint64_t seed, const std::atomic<bool>* cancel) {
    std::uint64_t pieceSeed = seed * 1000003ull + 77;
    return MusicRenderer::Render(Compose(EventMood(), pieceSeed), EventPieceName(), pieceSeed, cancel);
}

}  // namespace lex
