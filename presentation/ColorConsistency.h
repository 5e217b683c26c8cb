#pragma once
// The game's shared palette: the named colours that loot, blessings,
// sacrifices, curses, the scale's face, the fog and the victory map use, so
// the same thing always shows in the same colour wherever it appears.
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace lex {

class ColorConsistency {
public:
    static inline const Color LootWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Color LootGold{1.0f, 0.45f, 0.15f, 1.0f};
    static inline const Color LootYellow{1.0f, 1.0f, 0.15f, 1.0f};
    static inline const Color LootBlue{0.15f, 0.45f, 1.0f, 1.0f};
    static inline const Color LootGreen{0.45f, 1.0f, 0.45f, 1.0f};
    static inline const Color Sacrifice{0.75f, 0.05f, 0.0f, 1.0f};
    static inline const Color Blessing{0.1f, 0.35f, 0.75f, 1.0f};
    static inline const Color ScaleAngry{0.25f, 0.1f, 0.1f, 1.0f};
    static inline const Color ScaleHappy{0.1f, 0.25f, 0.1f, 1.0f};
    static inline const Color ScaleComplete{0.75f, 0.3f, 0.1f, 1.0f};
    static inline const Color Curse{0.55f, 0.05f, 0.75f, 1.0f};
    static inline const Color FogStart{0.75f, 1.0f, 1.0f, 1.0f};
    static inline const Color FogEnd{0.85f, 0.75f, 1.0f, 1.0f};
    static inline const Color VictoryGold{1.0f, 0.7f, 0.2f, 1.0f};
    static inline const Color VictoryGreen{0.2f, 1.0f, 0.5f, 1.0f};
    static inline const Color VictoryRed{1.0f, 0.2f, 0.2f, 1.0f};

    struct Named {
        std::string_view name;
        Color color;
    };
    // Every colour with its name, in the palette's order (tools and tests).
    static const std::vector<Named>& All();
};

}  // namespace lex
