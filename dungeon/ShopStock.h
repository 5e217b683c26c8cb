#pragma once
// What a shop offers and at what price. Each slot takes two numbers, the
// ware's roll first: the ware is the first of the rules that applies (the
// late run's push for the shop escape key, a rare permanent buff, up to two
// blessings, up to two keys, the shop escape key while it can still be
// found, else a random rune); the second number may knock a coin off the
// price (never off the buff's). Plain rules: the numbers are handed in, so
// a shop stocked from the run's stored numbers offers the same again.
#include "powers/LootTypes.h"

#include <functional>
#include <vector>

namespace lex {

enum class ShopWare { RandomRune, Key, Blessing, EscapeKey, Permabuff };

class ShopStock {
public:
    static constexpr float PERMABUFF_ROLL = 0.88f;
    static constexpr float BLESSING_ROLL = 0.7f;
    static constexpr float KEY_ROLL = 0.5f;
    static constexpr float ESCAPE_KEY_ROLL = 0.3f;
    static constexpr float DISCOUNT_ROLL = 0.5f;
    static constexpr int MIN_COINS_FOR_BUFF = 8;  // no buff is sold before the run has produced this many coins
    static constexpr int MAX_BLESSINGS = 2;
    static constexpr int MAX_KEYS = 2;

    // What the run tells the shop.
    struct Odds {
        bool guaranteeShopKey = false;  // the late run's push (the director's GetShopKeyStatus)
        bool shopKeyAvailable = false;
        bool wealthCoinEarned = false;
        int coinsSpawned = 0;
    };

    // What one shop has put on sale so far (the handler's counters).
    struct Counters {
        int permabuffsOnSale = 0;
        bool escapeKeyAlreadyOnSale = false;
        int blessingsForSale = 0;
        int keysForSale = 0;
    };

    struct Slot {
        ShopWare ware = ShopWare::RandomRune;
        int price = 0;
        bool operator==(const Slot& o) const { return ware == o.ware && price == o.price; }
    };

    // The ware for roll r, counted in the shop's counters.
    static ShopWare ChooseWare(float r, const Odds& odds, Counters& onSale);
    static int BasePrice(ShopWare ware);
    // The price after the discount roll r2.
    static int Price(ShopWare ware, float r2);
    static LootType LootOf(ShopWare ware);

    // A shop of `slots` slots, each taking its two numbers from next(isWareRoll).
    using Next = std::function<float(bool wareRoll)>;
    static std::vector<Slot> Stock(int slots, const Odds& odds, Counters& onSale, const Next& next);
};

}  // namespace lex
