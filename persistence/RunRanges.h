#pragma once
// Brings a loaded saved-run record back into the ranges a run really reaches
// (declared beside the record's fields), so that a hand-edited or damaged
// file can neither break the run's arithmetic nor go on with no lives. Each
// member brought back is named in one log line. The counters that grow while
// playing add through Add, which stops at the member's top.
#include "persistence/GameData.h"

namespace lex {

class RunRanges {
public:
    // Clamps every member that lies outside its range; the number of members changed.
    static int Check(GameData& data);

    // value + amount, kept inside range (never past the int limits).
    static int Add(int value, int amount, ValueRange<int> range);
    static float Add(float value, float amount, ValueRange<float> range);

    // Lives a run may hold: at least one while it goes on.
    static ValueRange<int> LivesRange(bool runGoesOn);
};

}  // namespace lex
