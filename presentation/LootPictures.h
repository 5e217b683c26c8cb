#pragma once
// The loot's small pictures, painted in code: the coin, the key, the three
// escape keys with their gems, the six permanent buffs' badges, the skill
// coins and the "+" of a gain. The loot panel shows them and the floating
// icons rise with them. Each is painted once and shared.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace lex {

class LootPictures {
public:
    static constexpr int SIZE = 64;  // pixels a side

    // The escape keys' gems: treasure, well, shop.
    static inline const Color TREASURE_GEM{1.0f, 0.72f, 0.2f, 1.0f};
    static inline const Color WELL_GEM{0.3f, 0.62f, 1.0f, 1.0f};
    static inline const Color SHOP_GEM{0.4f, 0.95f, 0.45f, 1.0f};

    static ImagePtr Coin();
    static ImagePtr Key();
    // 0 treasure, 1 well, 2 shop.
    static ImagePtr EscapeKey(int kind);
    // The badge of permanent buff kind 0..5.
    static ImagePtr Buff(int kind);
    // Skill coin 0 strength, 1 heart, 2 wealth.
    static ImagePtr SkillCoin(int coin);
    static ImagePtr Plus();
};

}  // namespace lex
