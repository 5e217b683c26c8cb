#pragma once
// The numbers a round is built from and how they grow over a run: the big
// word's size, the bounds on the number of hidden words, the round's time,
// the goal, the loot threshold, the share of cursed words, the pressure
// timers and the draw that turns points into loot. Pure functions of the
// run's state, so the run director, the balance tool and the tests agree.
//
// h is the number of rounds ended in the run (halls completed);
// external is the chosen difficulty (1 Easy, 2 Medium, 3 Hard); internal is
// the difficulty level (1 at the start of a run, one more per event cell).
#include <array>
#include <functional>
#include <vector>

namespace lex {

class RoundRules {
public:
    static constexpr int CURSE_DIFF_CUTOFF = 5;
    static constexpr int DEFAULT_MAX_WORDS = 160;  // when the word-limit table is too short
    static constexpr int MIN_LOWER_BOUND = 3;
    static constexpr int LOWER_BOUND_CAP = 60;
    static constexpr float GOAL_MINIMUM = 20.0f;
    static constexpr float GOAL_MAXIMUM = 90.0f;
    static constexpr float GOAL_START_CAP = 95.0f;
    static constexpr int BASE_SCORE_LOOT_THRESHOLD = 1200;
    static constexpr int SCORE_LOOT_THRESHOLD_INCREMENT = 200;
    static constexpr float BASE_HINT_COUNTDOWN = 8.0f;
    static constexpr float HINT_START_GRACE = 10.0f;

    // Letters of the big word by table entry.
    static constexpr std::array<int, 31> WORD_SIZE_TABLE{4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 6, 5, 6, 5,
                                                         6, 6, 6, 7, 6, 6, 7, 6, 7, 6, 7, 6, 7, 7, 7};

    // The shipped goal table (percent of the round's most points, by
    // difficulty level 0..20) and the exclusive upper bounds on the number of
    // hidden words (read at level + 3 * (external - 1)). docs/balance.md
    // explains the choice.
    static const std::vector<float>& DefaultGoalTable();
    static const std::vector<int>& DefaultWordLimits();

    // The six table entries one of which, drawn uniformly, sizes the big word.
    static std::array<int, 6> WordSizeWindow(int external, int internal);
    // The word size when the reduce-difficulty rune shrinks the next word.
    static int ReducedWordSize(int previousWordSize);

    struct WordCountBounds {
        int upper = DEFAULT_MAX_WORDS;  // exclusive
        int lower = MIN_LOWER_BOUND;
        bool tableTooShort = false;     // the default upper bound was used
    };
    // Bounds of the first attempt of the next-big-word search.
    static WordCountBounds SearchBounds(const std::vector<int>& wordLimits, int external, int internal, int h);
    // The lower bound after a failed attempt.
    static int RelaxLowerBound(int lower);

    static int DifficultyMax(int external);                 // 14, 18, 20
    static int RaiseLevel(int internal, int external);      // one event cell further, capped
    static float BaseDestabilization(int internal);         // 40 - level
    static int BaseCountdown(int internal);                 // clamp(150 - 4 level, 50, 100)
    // Whole seconds before the factor.
    static int RoundBaseCountdown(int bigWordLetters, int hiddenWords, int internal);
    static float CountdownFactor(int external, int h);
    // Full time and starting time of a round (the faster-countdown curse starts it at 0.8).
    struct RoundTime {
        float starting = 0.0f;
        float countdown = 0.0f;
    };
    static RoundTime RoundCountdown(int bigWordLetters, int hiddenWords, int external, int internal, int h,
                                    bool fasterCountdown);

    // The round's goal in percent of its most points.
    static float StartingGoal(const std::vector<float>& goalTable, int internal, int h);
    // Goal changes during a round land in [GOAL_MINIMUM, GOAL_MAXIMUM].
    static float ChangedGoal(float goal, float delta);
    static int ScoreLootThreshold(int external, int h);

    struct CursedWords {
        float share = 0.0f;
        int count = 0;
    };
    static CursedWords CursedWordCount(int candidates, int external, int internal, int h);
    static bool DestabilizesWords(int external, int internal);  // level above the cut-off or Hard

    static float DestabilizationExtension(int external);  // 4.5 - 0.5 external
    static float HintCountdown(bool startUp, int h);      // (10 at start-up) + 8 + h / 2

    struct LootDraw {
        int drops = 0;
        float bumpScore = 0.0f;
    };
    // Turns the round's score plus the carried points into loot drops:
    // every full threshold drops for certain, the rest with odds rest / T,
    // and a last draw that drops nothing carries the round's score on.
    static LootDraw DrawLoot(float score, float bumpScore, float threshold, const std::function<float()>& uniform01);
};

}  // namespace lex
