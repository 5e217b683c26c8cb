#pragma once
// Which decoration each of a plain cell's ten slots gets, from one seed: the
// seed picks a number below the count of all combinations, and its digits in
// the mixed radix of the slots' list lengths are the choices (slot 0 the
// least significant digit). So one stored float rebuilds a whole cell's
// decorations, and the same seed always gives the same cell.
//
// Slots in order: three ceiling lists, the left wall, the right wall, five
// floor lists. An empty list counts as a digit of one value and places nothing.
#include <array>

namespace lex {

class HallDecorationChoice {
public:
    static constexpr int SLOT_COUNT = 10;
    using Lengths = std::array<int, SLOT_COUNT>;
    using Choices = std::array<int, SLOT_COUNT>;

    // The entry of each slot's list for seed (in [0, 1]; outside it is taken
    // as the nearer end). A slot whose list is empty gets 0.
    static Choices Choose(float seed, const Lengths& lengths);
};

}  // namespace lex
