// The loot counters on screen: the run's gold with thousands separators and
// the skill coins lit as they are earned.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "powers/LootManager.h"
#include "tests/core/TestEngine.h"

#include <climits>

namespace lex::test {
namespace {

TEST_F(EngineTest, TheGoldCounterReadsWithSeparators) {
    UiText& text = scene().CreateObject("Gold").AddComponent<UiText>();
    LootManager::Setup setup;
    setup.goldText = &text;
    LootManager& loot = scene().CreateObject("Loot").AddComponent<LootManager>(setup);
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"},
        {INT_MIN, "-2,147,483,648"}};
    for (const auto& [gold, shown] : cases) {
        loot.UpdateGold(gold);
        EXPECT_EQ(text.text, shown);
        EXPECT_EQ(loot.ShownGold(), gold);
    }
}

TEST_F(EngineTest, SkillCoinsLightWhenEarned) {
    LootManager::Setup setup;
    std::array<UiImage*, 3> coins{};
    for (int i = 0; i < 3; ++i) {
        coins[i] = &scene().CreateObject("Coin").AddComponent<UiImage>();
        coins[i]->color = Color(1.0f, 1.0f, 1.0f, 0.25f);
        setup.skillCoinImages[static_cast<std::size_t>(i)] = coins[i];
    }
    LootManager& loot = scene().CreateObject("Loot").AddComponent<LootManager>(setup);
    loot.UpdateSkillCoin(1);
    loot.UpdateSkillCoin(7);  // no such coin: nothing
    EXPECT_TRUE(loot.SkillCoinShown(1));
    EXPECT_FALSE(loot.SkillCoinShown(0));
    EXPECT_EQ(coins[1]->color, Color(1.0f));
    EXPECT_FLOAT_EQ(coins[0]->color.a, 0.25f);
}

}  // namespace
}  // namespace lex::test
