#include "dungeon/HallDecorationChoice.h"

#include <cstdint>

namespace lex {

HallDecorationChoice::Choices HallDecorationChoice::Choose(float seed, const Lengths& lengths) {
    // A seed past either end would pick an entry past the end of a list (a
    // stored seed could be anything).
    if (!(seed >= 0.0f)) seed = 0.0f;
    if (seed > 1.0f) seed = 1.0f;

    // Wide enough for ten long lists; the float product below is what the
    // stored seeds were drawn against, so it stays a float.
    std::int64_t combinations = 1;
    for (int length : lengths) combinations *= length > 0 ? length : 1;

    std::array<std::int64_t, SLOT_COUNT> placeValue{};  // 0 for an empty list: never visited
    std::int64_t running = combinations;
    for (int j = SLOT_COUNT - 1; j >= 0; --j) {
        if (lengths[j] <= 0) continue;
        running /= lengths[j];
        placeValue[j] = running;
    }

    auto rest = static_cast<std::int64_t>(static_cast<float>(combinations - 1) * seed);
    // Past 2^24 combinations the float may round up to the count itself.
    if (rest > combinations - 1) rest = combinations - 1;
    Choices choices{};
    for (int j = SLOT_COUNT - 1; j >= 0; --j) {
        if (placeValue[j] < 1) continue;
        choices[j] = static_cast<int>(rest / placeValue[j]);
        rest -= static_cast<std::int64_t>(choices[j]) * placeValue[j];
    }
    return choices;
}

}  // namespace lex
