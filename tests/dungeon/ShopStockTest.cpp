// What a shop offers: each slot's two stored numbers, the ware's first,
// pick the ware by the first rule that applies (the late run's shop key,
// the rare buff once the run has made eight coins and while the wealth
// coin is not earned, up to two blessings and two keys, the shop key while
// it can be found, else a rune) and knock a coin off its price, never off
// the buff's.
#include "dungeon/ShopStock.h"

#include <gtest/gtest.h>

#include <vector>

namespace lex {
namespace {

using W = ShopWare;
using Slot = ShopStock::Slot;

// A shop stocked from these stored numbers, two a slot.
std::vector<Slot> Stocked(const std::vector<float>& stored, const ShopStock::Odds& odds) {
    std::size_t taken = 0;
    std::vector<bool> kinds;
    ShopStock::Counters onSale;
    const auto stock = ShopStock::Stock(static_cast<int>(stored.size() / 2), odds, onSale, [&](bool wareRoll) {
        kinds.push_back(wareRoll);
        return stored.at(taken++);
    });
    EXPECT_EQ(taken, stored.size()) << "two numbers a slot";
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], i % 2 == 0) << "the ware's number comes first";
    return stock;
}

ShopStock::Odds RunOdds(int coinsSpawned, bool shopKey = false, bool wealth = false, bool lateRun = false) {
    ShopStock::Odds odds;
    odds.coinsSpawned = coinsSpawned;
    odds.shopKeyAvailable = shopKey;
    odds.wealthCoinEarned = wealth;
    odds.guaranteeShopKey = lateRun;
    return odds;
}

TEST(ShopStockTest, TheStoredNumbersChooseTheWaresAndTheirPrices) {
    struct Case {
        const char* what;
        std::vector<float> stored;
        ShopStock::Odds odds;
        std::vector<Slot> expected;
    };
    const std::vector<Case> cases = {
        {"a rune at 2, on the discount line it keeps its price", {0.1f, 0.5f}, RunOdds(0), {{W::RandomRune, 2}}},
        {"a rune discounted to 1", {0.1f, 0.51f}, RunOdds(0), {{W::RandomRune, 1}}},
        {"a key at 3 and 2", {0.6f, 0.2f, 0.55f, 0.9f}, RunOdds(0), {{W::Key, 3}, {W::Key, 2}}},
        {"a third key is a rune", {0.6f, 0.2f, 0.6f, 0.2f, 0.6f, 0.2f}, RunOdds(0), {{W::Key, 3}, {W::Key, 3}, {W::RandomRune, 2}}},
        {"blessings at 3 and 2; the third falls to a key", {0.8f, 0.1f, 0.75f, 0.6f, 0.8f, 0.1f},
         RunOdds(0), {{W::Blessing, 3}, {W::Blessing, 2}, {W::Key, 3}}},
        {"the shop key at 4 while it can be found, once", {0.35f, 0.1f, 0.4f, 0.2f}, RunOdds(0, true),
         {{W::EscapeKey, 4}, {W::RandomRune, 2}}},
        {"no shop key once found", {0.35f, 0.1f}, RunOdds(0, false), {{W::RandomRune, 2}}},
        {"the shop key discounted", {0.45f, 0.99f}, RunOdds(0, true), {{W::EscapeKey, 3}}},
        {"the buff at 8 and never discounted, once", {0.9f, 0.99f, 0.95f, 0.1f}, RunOdds(8),
         {{W::Permabuff, 8}, {W::Blessing, 3}}},
        {"no buff before eight coins", {0.9f, 0.1f}, RunOdds(7), {{W::Blessing, 3}}},
        {"no buff once the wealth coin is earned", {0.9f, 0.1f}, RunOdds(20, false, true), {{W::Blessing, 3}}},
        {"on the buff's line is a blessing", {0.88f, 0.1f}, RunOdds(20), {{W::Blessing, 3}}},
        {"late in the run the first slot holds the shop key, whatever its roll", {0.05f, 0.1f, 0.05f, 0.1f},
         RunOdds(0, true, false, true), {{W::EscapeKey, 4}, {W::RandomRune, 2}}},
        {"the late push before the buff", {0.99f, 0.6f, 0.99f, 0.1f}, RunOdds(20, true, false, true),
         {{W::EscapeKey, 3}, {W::Permabuff, 8}}},
    };
    for (const Case& c : cases) {
        const std::vector<Slot> stock = Stocked(c.stored, c.odds);
        ASSERT_EQ(stock.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < stock.size(); ++i) {
            EXPECT_EQ(static_cast<int>(stock[i].ware), static_cast<int>(c.expected[i].ware)) << c.what << ", slot " << i;
            EXPECT_EQ(stock[i].price, c.expected[i].price) << c.what << ", slot " << i;
        }
    }
}

TEST(ShopStockTest, AShopsCountersHoldAtMostOneBuffOneKeyAndTwoOfBlessingsAndKeys) {
    // Every slot rolls high: the buff, two blessings, then keys, then runes.
    std::vector<float> stored;
    for (int i = 0; i < 8; ++i) stored.insert(stored.end(), {0.99f, 0.1f});
    ShopStock::Counters onSale;
    std::size_t taken = 0;
    const auto stock = ShopStock::Stock(8, RunOdds(50, true), onSale, [&](bool) { return stored.at(taken++); });
    const std::vector<W> expected = {W::Permabuff, W::Blessing, W::Blessing, W::Key, W::Key, W::EscapeKey, W::RandomRune, W::RandomRune};
    ASSERT_EQ(stock.size(), expected.size());
    for (std::size_t i = 0; i < stock.size(); ++i) EXPECT_EQ(static_cast<int>(stock[i].ware), static_cast<int>(expected[i])) << i;
    EXPECT_EQ(onSale.permabuffsOnSale, 1);
    EXPECT_EQ(onSale.blessingsForSale, ShopStock::MAX_BLESSINGS);
    EXPECT_EQ(onSale.keysForSale, ShopStock::MAX_KEYS);
    EXPECT_TRUE(onSale.escapeKeyAlreadyOnSale);
}

TEST(ShopStockTest, EachWareIsSoldAsItsLootItem) {
    EXPECT_EQ(ShopStock::LootOf(W::EscapeKey), LootType::ShopEK);
    EXPECT_EQ(ShopStock::LootOf(W::Permabuff), LootType::Permabuff);
    EXPECT_EQ(ShopStock::LootOf(W::Blessing), LootType::RuneBless);
    EXPECT_EQ(ShopStock::LootOf(W::Key), LootType::Key);
    EXPECT_EQ(ShopStock::LootOf(W::RandomRune), LootType::RandomRune);
}

}  // namespace
}  // namespace lex
