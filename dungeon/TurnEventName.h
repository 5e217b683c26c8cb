#pragma once
// What stands on a turn cell at the end of a hall. Stored as a 32-bit integer
// in the plan and in the saved run, so the values never change.
#include <cstdint>

namespace lex {

enum class TurnEventName : std::int32_t {
    None = 0,         // a plain cell: a word round is played here
    FreeChest = 1,    // one unlocked chest
    LockedChest = 2,  // two locked chests
    Shop = 3,
    Well = 4,
    Sacrifice = 5,
    Escape = 6,       // the escape door
};

constexpr int EventValue(TurnEventName name) { return static_cast<int>(name); }

}  // namespace lex
