#pragma once
// What a chest holds when it opens, and how its glow tells the roll's worth.
// The free chest always gives two runes and a rune or a coin; a locked
// chest rolls three slots against thresholds that ease as the run's halls
// are completed, luck lifting the rolls, and may hold the treasure escape
// key (once per event cell). A roll worth less than two (a lone coin) is the
// cursed chest. Plain rules drawing from a stream the caller hands in.
#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"

#include <array>
#include <functional>

namespace lex {

enum class ChestContent { Empty, Coin, RandomRune, Blessing, Permabuff, TreasureKey };

class ChestRoll {
public:
    static constexpr int SLOTS = 3;
    static constexpr float GLOW_INTENSITY = 16.0f;
    static constexpr int CURSED_BELOW = 2;  // a roll worth less is the cursed chest

    // What the run tells the roll.
    struct Odds {
        bool easyChest = false;
        int hallsCompleted = 0;
        bool allPermabuffsOwned = false;
        bool treasureKeyAvailable = false;
        int luck = 0;  // the run's luck charges before the roll
    };

    struct Result {
        std::array<ChestContent, SLOTS> slots{ChestContent::Empty, ChestContent::Empty, ChestContent::Empty};
        int quality = 0;
        int luckSpent = 0;  // charges to consume from the run, one at a time
        bool droppedTreasureKey = false;
    };

    // The glow of a roll: the palette colour times GLOW_INTENSITY (alpha too),
    // which burst and loop sound (0..3), and whether the chest is cursed.
    struct Glow {
        Color color{0.0f};
        int soundQuality = 0;
        bool cursed = false;
    };

    // cellDroppedKey is the event cell's flag, shared by its two chests: read
    // and, when this chest takes the key, set.
    // Each draw is a uniform number in [0, 1], taken in the table's order.
    using Draw = std::function<float()>;
    static Result Roll(const Odds& odds, bool& cellDroppedKey, const Draw& draw);
    static Result Roll(const Odds& odds, bool& cellDroppedKey, RandomStream& draws);
    static Glow DetermineLootColor(int quality);
    static int Value(ChestContent content);

private:
    static Result RollEasy(const Draw& draw);
};

}  // namespace lex
