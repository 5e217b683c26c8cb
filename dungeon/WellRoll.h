#pragma once
// What a coin thrown into the well brings up. One draw, lower is better, a
// luck charge spent only when its second draw is lower; the first throw of
// a run is kept inside the random rune's band; the key's band narrows once
// the player holds three keys or more. Bands, from 0: a permanent buff
// (a blessing once all are owned), a key, a blessing, a random rune, and
// nothing above; rune items come only while some rune can still grow. While
// the well escape key can still be found a second draw above 0.8 turns any
// throw but the buff's into it. An empty throw gives one luck charge. Plain
// rules drawing from a stream the caller hands in.
#include "engine/core/RandomStream.h"

#include <functional>

namespace lex {

enum class WellLoot { Nothing, Permabuff, Key, Blessing, RandomRune, EscapeKey };

class WellRoll {
public:
    static constexpr float PermaBuffDropRate = 0.02f;
    static constexpr float KeyDropRate = 0.07f;
    static constexpr float BlessingDropRate = 0.11f;
    static constexpr float RandomRuneDropRate = 0.2f;
    static constexpr float FIRST_THROW_AT_MOST = 0.35f;  // the first throw of a run is a good one
    static constexpr int MANY_KEYS = 3;                  // from this many keys held the key band narrows
    static constexpr float ESCAPE_KEY_ROLL = 0.8f;

    // What the run tells the roll.
    struct Odds {
        int luck = 0;
        bool firstThrow = false;  // the run director's PlayerIsWellVirgin
        int keysHeld = 0;
        bool allPermabuffsOwned = false;
        bool runesCanGrow = true;  // the rune manager's CheckDropTableCount() above 0
        bool wellKeyAvailable = false;
    };

    struct Result {
        WellLoot loot = WellLoot::Nothing;
        float r = 1.0f;
        int luckSpent = 0;   // charges to consume from the run, one at a time
        bool firstThrowUsed = false;
        bool fortune = false;  // a missing permanent buff came up
    };

    // The key's band with this many keys held.
    static float KeyRate(int keysHeld);
    // What a draw r gives, before the escape key's chance.
    static WellLoot Band(float r, const Odds& odds, bool* fortune = nullptr);
    using Draw = std::function<float()>;
    static Result Roll(const Odds& odds, const Draw& draw);
    static Result Roll(const Odds& odds, RandomStream& draws);
};

}  // namespace lex
