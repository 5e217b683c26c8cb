/*
 * Turns a stream of rolls into a shop's wares and prices. Stock draws two numbers per slot, hands
 * the first to ChooseWare and the second to Price, and keeps the results in slot order. The
 * counters carry state from slot to slot: ChooseWare raises them as it picks, so a ware at its
 * limit drops out for the slots after it.
 */
#include "dungeon/ShopStock.h"

namespace lex {

ShopWare ShopStock::ChooseWare(float r, const Odds& odds, Counters& onSale) {
    if (odds.guaranteeShopKey && !onSale.escapeKeyAlreadyOnSale) {
        onSale.escapeKeyAlreadyOnSale = true;
        return ShopWare::EscapeKey;
    }
    // A rule that is full or barred lets the roll fall to the ones below: 0.9 with a buff already
    // on sale gives a blessing, or a key once two blessings are out.
    if (r > PERMABUFF_ROLL && onSale.permabuffsOnSale == 0 && !odds.wealthCoinEarned &&
        odds.coinsSpawned >= MIN_COINS_FOR_BUFF) {
        ++onSale.permabuffsOnSale;
        return ShopWare::Permabuff;
    }
    if (r > BLESSING_ROLL && onSale.blessingsForSale < MAX_BLESSINGS) {
        ++onSale.blessingsForSale;
        return ShopWare::Blessing;
    }
    if (r > KEY_ROLL && onSale.keysForSale < MAX_KEYS) {
        ++onSale.keysForSale;
        return ShopWare::Key;
    }
    if (r > ESCAPE_KEY_ROLL && !onSale.escapeKeyAlreadyOnSale && odds.shopKeyAvailable) {
        onSale.escapeKeyAlreadyOnSale = true;
        return ShopWare::EscapeKey;
    }
    return ShopWare::RandomRune;
}

int ShopStock::BasePrice(ShopWare ware) {
    switch (ware) {
        case ShopWare::EscapeKey: return 4;
        case ShopWare::Permabuff: return 8;
        case ShopWare::Blessing: return 3;
        case ShopWare::Key: return 3;
        case ShopWare::RandomRune: break;
    }
    return 2;
}

int ShopStock::Price(ShopWare ware, float r2) {
    const int base = BasePrice(ware);
    // A roll of exactly 0.5 gives no discount; 0.6 takes a blessing from 3 to 2 but leaves a buff
    // at 8.
    return r2 > DISCOUNT_ROLL && ware != ShopWare::Permabuff ? base - 1 : base;
}

LootType ShopStock::LootOf(ShopWare ware) {
    switch (ware) {
        case ShopWare::EscapeKey: return LootType::ShopEK;
        case ShopWare::Permabuff: return LootType::Permabuff;
        case ShopWare::Blessing: return LootType::RuneBless;
        case ShopWare::Key: return LootType::Key;
        case ShopWare::RandomRune: break;
    }
    return LootType::RandomRune;
}

std::vector<ShopStock::Slot> ShopStock::Stock(int slots, const Odds& odds, Counters& onSale, const Next& next) {
    std::vector<Slot> stock;
    for (int i = 0; i < slots; ++i) {
        // Drawn even when the guaranteed key ignores it, so each slot uses up exactly two numbers.
        const float r = next(true);
        Slot slot;
        slot.ware = ChooseWare(r, odds, onSale);
        slot.price = Price(slot.ware, next(false));
        stock.push_back(slot);
    }
    return stock;
}

}  // namespace lex
