#include "round/RoundRules.h"

#include <algorithm>

namespace lex {

namespace {

// Each step of the chosen difficulty adds this much to the loot threshold on
// top of the threshold increment.
constexpr int LOOT_THRESHOLD_DIFFICULTY_STEP = 750;
constexpr int HARD = 3;
constexpr float FASTER_COUNTDOWN_START = 0.8f;

int LastIndex(std::size_t size) { return static_cast<int>(size) - 1; }

}  // namespace

// tools/balance measures both tables against the shipped word lists;
// docs/balance.md has the figures. Levels 1 to 14 are shared by every
// difficulty and Easy climbs them fastest, so the goal grows slowly there and
// steeply only over the levels that Medium and Hard alone reach.
const std::vector<float>& RoundRules::DefaultGoalTable() {
    static const std::vector<float> table{0.0f,  25.0f, 25.5f, 26.0f, 26.5f, 27.0f, 27.5f,
                                          28.0f, 28.5f, 29.0f, 29.5f, 30.0f, 30.5f, 31.0f,
                                          31.5f, 34.0f, 37.0f, 40.0f, 43.0f, 46.0f, 50.0f};
    return table;
}

// Read at level + 3 * (difficulty - 1): Easy uses entries 1 to 14, Medium 4
// to 21, Hard 7 to 26. Small steps while Easy shares the entries, six per
// entry beyond; the last entry plus h / 2 stays within the board's 160 slots
// for the first 108 rounds, and no big word of the shipped lists spells
// more than 145 words.
const std::vector<int>& RoundRules::DefaultWordLimits() {
    static const std::vector<int> table{12, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32,
                                        34, 40, 46, 52, 58, 64, 70, 76, 82, 88, 94, 100, 106};
    return table;
}

std::array<int, 6> RoundRules::WordSizeWindow(int external, int internal) {
    // The window moves three entries per difficulty and one per level, and
    // stops at the table's end.
    const int start = std::clamp(3 * external - 3, 0, 7);
    const int level = std::clamp(internal - 1, 0, 19);
    const int last = LastIndex(WORD_SIZE_TABLE.size());
    std::array<int, 6> window{};
    for (int k = 0; k < 6; ++k) {
        const int entry = std::clamp(start + std::clamp(k + level, 0, last), 0, last);
        window[static_cast<std::size_t>(k)] = WORD_SIZE_TABLE[static_cast<std::size_t>(entry)];
    }
    return window;
}

int RoundRules::ReducedWordSize(int previousWordSize) { return std::clamp(previousWordSize - 1, 4, 7); }

RoundRules::WordCountBounds RoundRules::SearchBounds(const std::vector<int>& wordLimits, int external, int internal,
                                                     int h) {
    WordCountBounds bounds;
    const int entries = static_cast<int>(wordLimits.size());
    if (entries == 0 || internal > entries) {
        bounds.tableTooShort = true;
        bounds.upper = DEFAULT_MAX_WORDS;
    } else {
        const int at = std::clamp(internal + 3 * external - 3, 0, entries - 1);
        bounds.upper = wordLimits[static_cast<std::size_t>(at)] + h / 2;
    }
    // Longer runs ask for fuller boards, but never more than half the room above.
    const int m = std::min(h, LOWER_BOUND_CAP);
    bounds.lower = m < MIN_LOWER_BOUND ? MIN_LOWER_BOUND : std::min(m, bounds.upper / 2);
    return bounds;
}

int RoundRules::RelaxLowerBound(int lower) { return std::max(lower - 1, MIN_LOWER_BOUND); }

int RoundRules::DifficultyMax(int external) {
    if (external <= 1) return 14;
    if (external == 2) return 18;
    return 20;
}

int RoundRules::RaiseLevel(int internal, int external) {
    return std::clamp(internal + 1, 0, DifficultyMax(external));
}

float RoundRules::BaseDestabilization(int internal) { return 40.0f - static_cast<float>(internal); }

int RoundRules::BaseCountdown(int internal) { return std::clamp(150 - 4 * internal, 50, 100); }

int RoundRules::RoundBaseCountdown(int bigWordLetters, int hiddenWords, int internal) {
    const double seconds = (bigWordLetters - 2.5) * hiddenWords + BaseCountdown(internal);
    return static_cast<int>(seconds);
}

float RoundRules::CountdownFactor(int external, int h) {
    const double factor = 1.3 - 0.1 * external - 0.0075 * h;
    return static_cast<float>(std::clamp(factor, 0.1, 2.0));
}

RoundRules::RoundTime RoundRules::RoundCountdown(int bigWordLetters, int hiddenWords, int external, int internal,
                                                 int h, bool fasterCountdown) {
    RoundTime time;
    time.starting = CountdownFactor(external, h) * static_cast<float>(RoundBaseCountdown(bigWordLetters, hiddenWords, internal));
    // The curse starts the lantern part-empty; its full mark stays where it was.
    time.countdown = fasterCountdown ? FASTER_COUNTDOWN_START * time.starting : time.starting;
    return time;
}

float RoundRules::StartingGoal(const std::vector<float>& goalTable, int internal, int h) {
    float base = 0.0f;
    if (!goalTable.empty()) {
        const int at = std::clamp(internal, 0, std::min(20, LastIndex(goalTable.size())));
        base = goalTable[static_cast<std::size_t>(at)];
    }
    return std::clamp(base + 0.25f * static_cast<float>(h), 0.0f, GOAL_START_CAP);
}

float RoundRules::ChangedGoal(float goal, float delta) { return std::clamp(goal + delta, GOAL_MINIMUM, GOAL_MAXIMUM); }

int RoundRules::ScoreLootThreshold(int external, int h) {
    return BASE_SCORE_LOOT_THRESHOLD + 100 * h + external * (SCORE_LOOT_THRESHOLD_INCREMENT + LOOT_THRESHOLD_DIFFICULTY_STEP);
}

bool RoundRules::DestabilizesWords(int external, int internal) {
    return internal > CURSE_DIFF_CUTOFF || external == HARD;
}

RoundRules::CursedWords RoundRules::CursedWordCount(int candidates, int external, int internal, int h) {
    CursedWords cursed;
    int minimum = 0;
    if (DestabilizesWords(external, internal)) {
        cursed.share = std::clamp(static_cast<float>(internal) / 50.0f + 0.005f * static_cast<float>(h), 0.0f, 1.0f);
        minimum = 1;
    }
    cursed.count = std::max(minimum, static_cast<int>(cursed.share * static_cast<float>(candidates)));
    // A board with fewer candidates than the minimum curses what it has.
    if (candidates >= 0) cursed.count = std::min(cursed.count, candidates);
    return cursed;
}

float RoundRules::DestabilizationExtension(int external) { return 4.5f - 0.5f * static_cast<float>(external); }

float RoundRules::HintCountdown(bool startUp, int h) {
    return (startUp ? HINT_START_GRACE : 0.0f) + BASE_HINT_COUNTDOWN + 0.5f * static_cast<float>(h);
}

RoundRules::LootDraw RoundRules::DrawLoot(float score, float bumpScore, float threshold,
                                          const std::function<float()>& uniform01) {
    LootDraw draw;
    draw.bumpScore = bumpScore;
    // Without a positive threshold every point would be a drop of its own.
    if (!(threshold > 0.0f)) return draw;
    const double t = threshold;
    for (double a = static_cast<double>(score) + bumpScore; a > 0.0; a -= t) {
        // Only the remainder below one threshold needs a draw.
        if (a > t || uniform01() < a / t) {
            ++draw.drops;
            draw.bumpScore = 0.0f;
        } else {
            draw.bumpScore += score;
        }
    }
    return draw;
}

}  // namespace lex
