/*
 * Pulls the numbers of a loaded record into their allowed ranges and does the capped addition for
 * counters that grow in play. Check passes each ranged field to a Checker, which clamps it in
 * place, logs the old value or the number of bad entries, and counts the field. Lives is the one
 * field whose range depends on other fields. Both forms of Add stop at the ends of the range they
 * are given.
 */
#include "persistence/RunRanges.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lex {

namespace {

// Returns a copy because std::clamp hands back a reference to one of its arguments, and these end
// with the call. The range must have min no greater than max.
template <class T>
T Clamped(T value, ValueRange<T> range) {
    return std::clamp(value, range.min, range.max);
}

class Checker {
public:
    template <class T>
    void Scalar(const char* name, T& value, ValueRange<T> range) {
        const T inside = Clamped(value, range);
        if (inside == value) return;
        // Logged before the assignment below, while value still holds what the file said.
        Log::Warning("The saved run's {} was {}, outside the {} to {} a run reaches; it is now {}", name, value,
                     range.min, range.max, inside);
        value = inside;
        ++changed;
    }

    // One line for the whole array, however many entries were out.
    template <class T>
    void Entries(const char* name, std::vector<T>& values, ValueRange<T> range) {
        // Counts entries for the log line only; changed rises by one per array. With
        // CURSE_CHARGES_RANGE, the entries 5, 2, -1 become 3, 2, 0: two entries out, one member
        // changed.
        int out = 0;
        for (T& value : values) {
            const T inside = Clamped(value, range);
            if (inside == value) continue;
            value = inside;
            ++out;
        }
        if (out == 0) return;
        Log::Warning("The saved run's {} held {} entries outside the {} to {} a run reaches; they are now at the nearer end",
                     name, out, range.min, range.max);
        ++changed;
    }

    int changed = 0;
};

}  // namespace

int RunRanges::Check(GameData& d) {
    Checker check;
    const auto count = SavedRun::COUNT_RANGE;
    check.Scalar("ExternalDifficulty", d.ExternalDifficulty, SavedRun::EXTERNAL_DIFFICULTY_RANGE);
    check.Scalar("InternalDifficulty", d.InternalDifficulty, SavedRun::INTERNAL_DIFFICULTY_RANGE);
    // A run that goes on needs at least one life, so a stored 0 becomes 1 there; in an empty file
    // or a victory record 0 may stand.
    check.Scalar("Lives", d.Lives, LivesRange(!d.IsEmptyGameFile && !d.LoadToVictoryScreen));
    check.Scalar("LuckyCounter", d.LuckyCounter, SavedRun::LUCKY_COUNTER_RANGE);
    check.Scalar("HallsCompleted", d.HallsCompleted, SavedRun::HALLS_RANGE);
    check.Scalar("GoldCount", d.GoldCount, SavedRun::GOLD_RANGE);
    check.Scalar("GameTime", d.GameTime, SavedRun::GAME_TIME_RANGE);
    check.Entries("CurseSimple", d.CurseSimple, GameData::CURSE_CHARGES_RANGE);
    check.Scalar("CurseMeterLevel", d.CurseMeterLevel, GameData::CURSE_METER_RANGE);
    check.Entries("RuneSimple", d.RuneSimple, count);
    check.Scalar("PreviousWordSize", d.PreviousWordSize, SavedRun::WORD_SIZE_RANGE);
    check.Scalar("RunesDroppedAllDay", d.RunesDroppedAllDay, count);
    check.Scalar("CoinCount", d.CoinCount, count);
    check.Scalar("KeyCount", d.KeyCount, count);
    check.Scalar("CoinsSpawnedAllDay", d.CoinsSpawnedAllDay, count);
    check.Scalar("MaxBuildIndex", d.MaxBuildIndex, count);
    check.Scalar("DungeonMoveIndex", d.DungeonMoveIndex, count);
    check.Entries("VictoryLevelStatuses", d.VictoryLevelStatuses, SavedRun::LEVEL_STATUS_RANGE);
    check.Scalar("AllClearCount", d.AllClearCount, SavedRun::ALL_CLEAR_RANGE);
    check.Entries("EndGameRewards", d.EndGameRewards, GameData::REWARD_STATE_RANGE);
    check.Entries("BestTimes", d.BestTimes, SavedRun::GAME_TIME_RANGE);
    check.Entries("BestGolds", d.BestGolds, SavedRun::GOLD_RANGE);
    check.Scalar("TotalCoinsSpent", d.TotalCoinsSpent, count);
    check.Scalar("TotalChestsOpened", d.TotalChestsOpened, count);
    check.Scalar("SSLoadCounter", d.SSLoadCounter, count);
    return check.changed;
}

int RunRanges::Add(int value, int amount, ValueRange<int> range) {
    // In 64 bits the sum of two ints cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    // The bounds are ints, so the clamped sum fits the cast. With COUNT_RANGE, 999,999 plus 5
    // gives 1,000,000.
    return static_cast<int>(std::clamp<std::int64_t>(sum, range.min, range.max));
}

float RunRanges::Add(float value, float amount, ValueRange<float> range) {
    const float sum = value + amount;
    // Comparisons with NaN are false, so std::clamp would let it through; it becomes the bottom of
    // the range instead.
    return std::isnan(sum) ? range.min : Clamped(sum, range);
}

ValueRange<int> RunRanges::LivesRange(bool runGoesOn) {
    const ValueRange<int> all = SavedRun::LIVES_RANGE;
    return {runGoesOn ? 1 : all.min, all.max};
}

}  // namespace lex
