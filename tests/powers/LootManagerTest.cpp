// The player's loot: round-end draws, fixed drops of every kind, the escape
// keys and buffs with their panel icons, spending, the gold counter's run,
// the buff sequence, and a saved run's loot coming back.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "persistence/GameData.h"
#include "powers/LootDirector.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "tests/core/TestEngine.h"

#include <algorithm>
#include <climits>

namespace lex::test {
namespace {

// The run director's side, written down.
class FakeDirector : public Component, public LootDirector {
public:
    // Every overload writes into the one codes list, so a test sees the drops in the order they
    // were reported, whichever form the loot manager used.
    void AddLootToIndex(LootType loot) override { codes.push_back(static_cast<int>(loot)); }
    // Buffs share the list with the plain loot types and are shifted up by 7: SuperScale, value 3,
    // is noted as 10.
    void AddLootToIndex(PermaBuffType buff) override { codes.push_back(static_cast<int>(buff) + 7); }
    void AddLootToIndex(int code) override { codes.push_back(code); }
    void RewardCoin(int coin) override { coinsRewarded.push_back(coin); }
    void EscapeKeyFound(LootType key) override { keysFound.push_back(key); }
    void SetReadyToEscape() override { readyToEscape = true; }
    int Luck() const override { return luck; }
    // Stops at zero. No test here raises luck, so it stays 0 through all the draws.
    void ConsumeLuck() override { luck = std::max(luck - 1, 0); }
    void AddTutorialPage(LootTutorial page) override { pages.push_back(page); }

    std::vector<int> codes;
    std::vector<int> coinsRewarded;
    std::vector<LootType> keysFound;
    std::vector<LootTutorial> pages;
    bool readyToEscape = false;
    int luck = 0;
};

// Holds the fake director for the whole test, while MakeLoot can be called again for a fresh
// manager. The attention, texts and icons members then point at the newest manager's objects, so
// checks on an older one must come before the next call.
class LootTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The director is in the scene before any loot manager is made. It is not passed in
        // through Setup, so the manager has to find it by itself.
        director = &scene().CreateObject("Director").AddComponent<FakeDirector>();
    }

    // A loot manager with its counters, icons and attention marker.
    LootManager& MakeLoot() {
        LootManager::Setup setup;
        setup.coinText = &scene().CreateObject("Coins").AddComponent<UiText>();
        setup.keyText = &scene().CreateObject("Keys").AddComponent<UiText>();
        setup.goldText = &scene().CreateObject("Gold").AddComponent<UiText>();
        setup.escapeKeyText = &scene().CreateObject("EscapeKeys").AddComponent<UiText>();
        // Icons start out dim, so a lit one can be told from one the manager left alone.
        for (auto& icon : setup.uiLootImages) {
            icon = &scene().CreateObject("Icon").AddComponent<UiImage>();
            icon->color = Color(0.3f);
        }
        GameObject& marker = scene().CreateObject("Attention");
        // Starts inactive, so finding it active later means the manager switched it on.
        marker.SetActive(false);
        setup.attentionIndicatorSpecial = marker;
        attention = &marker;
        // The pointers are copied out before setup is moved into the manager below; after the move
        // its contents can no longer be relied on.
        texts = {setup.coinText.Get(), setup.keyText.Get(), setup.goldText.Get(), setup.escapeKeyText.Get()};
        icons = setup.uiLootImages;
        LootManager& loot = scene().CreateObject("Loot").AddComponent<LootManager>(std::move(setup));
        // A frame passes before the manager is handed back; CountersTurnPaleRedAtNothing reads the
        // counters straight away and expects them to show 0 already.
        engine().StepFrames(1);
        return loot;
    }

    FakeDirector* director = nullptr;
    GameObject* attention = nullptr;
    std::array<UiText*, 4> texts{};  // coins, keys, gold, escape keys
    std::array<Ref<UiImage>, LootManager::UI_LOOT_COUNT> icons;
};

TEST(LootRules, KeyChanceHalvesForEveryKeyBeyondTheFirst) {
    // The rate is 1/8 halved once for each key after the first, so four keys give 1/8 / 2 / 2 / 2
    // = 1/64. At 400 keys the result is far below the smallest float and has to come out as plain
    // zero.
    const std::vector<std::pair<int, float>> cases{
        {0, 1.0f / 8}, {1, 1.0f / 8},  // no key or one: 1 in 8
        {2, 1.0f / 16}, {3, 1.0f / 32}, {4, 1.0f / 64},
        {400, 0.0f},  // far beyond any run: nothing left to halve
    };
    for (const auto& [keys, rate] : cases) EXPECT_FLOAT_EQ(LootManager::KeyDropRate(keys), rate) << keys << " keys";
    // The roll must be strictly below the rate to give a key. With no keys the rate is 0.125, so
    // 0.124 wins and 0.125 itself is a coin; with two keys the limit drops to 0.0625, between 0.06
    // and 0.07.
    EXPECT_EQ(LootManager::RandomDropType(0, 0.124f), LootType::Key);
    EXPECT_EQ(LootManager::RandomDropType(0, 0.125f), LootType::Coin);
    EXPECT_EQ(LootManager::RandomDropType(2, 0.07f), LootType::Coin);
    EXPECT_EQ(LootManager::RandomDropType(2, 0.06f), LootType::Key);
}

TEST(LootRules, TheGoldCounterRunsFastThenSettles) {
    // The logarithm has no finite value at time zero, and the curve is already below the start
    // before a hundred-thousandth of the run (1 + 0.2 * -5 = 0), so the start value has to be held
    // there.
    EXPECT_EQ(LootManager::GoldShownAt(100, 1100, 0.0f), 100);
    EXPECT_EQ(LootManager::GoldShownAt(100, 1100, 0.2f), 900);   // 1 + 0.2 log10(0.1) = 0.8 of the way
    EXPECT_EQ(LootManager::GoldShownAt(100, 1100, 0.02f), 700);  // 0.6 after a hundredth of the run
    // At the full two seconds log10(1) is 0, which leaves exactly the target with no remainder.
    EXPECT_EQ(LootManager::GoldShownAt(100, 1100, 2.0f), 1100);
    EXPECT_EQ(LootManager::GoldShownAt(0, 0, 1.0f), 0);
}

// The expected list is built from the public drop rule, then the stream is rewound to the same
// seed and the manager draws for real. They agree only while DropRandom takes one number per drop
// from the shared stream; one extra draw would shift every later result.
TEST_F(LootTest, RoundEndDrawsFollowTheSeededStream) {
    LootManager& loot = MakeLoot();
    constexpr int DRAWS = 300;
    // Seeded after MakeLoot, so any numbers used while building the manager cannot disturb the
    // sequence.
    Random::Stream().Seed(77);
    std::vector<LootType> expected;
    int keys = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const LootType type = LootManager::RandomDropType(keys, Random::Range(0.0f, 1.0f));
        // The count has to grow inside the loop, because each key held lowers the chance for the
        // next draw.
        keys += type == LootType::Key ? 1 : 0;
        expected.push_back(type);
    }
    Random::Stream().Seed(77);
    for (int i = 0; i < DRAWS; ++i) loot.DropRandom();
    ASSERT_EQ(director->codes.size(), static_cast<std::size_t>(DRAWS));
    for (int i = 0; i < DRAWS; ++i) EXPECT_EQ(director->codes[i], static_cast<int>(expected[i])) << "draw " << i;
    EXPECT_EQ(loot.GetKeyCount(), keys);
    EXPECT_GE(keys, 2);  // the first keys come at 1 in 8
    // A random drop is either a coin or a key, so whatever is not a key must be a coin.
    EXPECT_EQ(loot.GetCoinCount(), DRAWS - keys);
    EXPECT_EQ(loot.CoinsSpawned, DRAWS - keys);
    EXPECT_EQ(texts[0]->text, std::to_string(DRAWS - keys));
    EXPECT_EQ(director->pages.front(), LootTutorial::BonusLoot);
}

TEST_F(LootTest, EveryFixedDropGivesWhatItsTypeSays) {
    struct Case {
        LootType type;
        int coins, keys, escapeKeys;
        int lit;  // the panel icon lit, -1 none
        // Whether the drop makes one floating icon; types that give nothing here make none.
        bool floats;
    };
    using UI = LootManager::UILoot;
    const std::vector<Case> cases{
        {LootType::Coin, 1, 0, 0, -1, true},
        {LootType::Key, 0, 1, 0, -1, true},
        {LootType::RandomRune, 0, 0, 0, -1, false},  // given by its item, not here
        {LootType::RuneBless, 0, 0, 0, -1, false},
        {LootType::TreasureEK, 0, 0, 1, static_cast<int>(UI::EKTreasure), true},
        {LootType::WellEK, 0, 0, 1, static_cast<int>(UI::EKWell), true},
        {LootType::ShopEK, 0, 0, 1, static_cast<int>(UI::EKShop), true},
        {LootType::Permabuff, 0, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        // The director outlives every case, so its lists are emptied before each new manager
        // reports to it.
        director->codes.clear();
        director->keysFound.clear();
        LootManager& loot = MakeLoot();
        attention->SetActive(false);
        loot.DropFixed(c.type);
        const int t = static_cast<int>(c.type);
        EXPECT_EQ(loot.GetCoinCount(), c.coins) << t;
        EXPECT_EQ(loot.CoinsSpawned, c.coins) << t;
        EXPECT_EQ(loot.GetKeyCount(), c.keys) << t;
        EXPECT_EQ(loot.EscapeKeyCount, c.escapeKeys) << t;
        // The type is reported even when nothing is handed out here, as with RandomRune or
        // Permabuff.
        EXPECT_EQ(director->codes, std::vector<int>{t}) << t;
        EXPECT_EQ(loot.FloatiesMade(), c.floats ? 1 : 0) << t;
        EXPECT_TRUE(loot.Busy()) << t << ": the panel flashes green";
        EXPECT_EQ(attention->ActiveSelf(), c.escapeKeys == 1) << t;
        EXPECT_EQ(director->keysFound.size(), static_cast<std::size_t>(c.escapeKeys)) << t;
        // With lit at -1 no index matches, so the same loop also proves that every icon stayed
        // dark.
        for (int i = 0; i < LootManager::UI_LOOT_COUNT; ++i) {
            EXPECT_EQ(loot.IconLit(static_cast<UI>(i)), i == c.lit) << t << " icon " << i;
            if (i == c.lit) {
                EXPECT_EQ(icons[static_cast<std::size_t>(i)]->color, LootManager::ICON_LIT);
            }
        }
        // Three cases drop an escape key, but each has its own manager, so no count gets past one
        // and the flag stays down.
        EXPECT_FALSE(director->readyToEscape);
        // Only the manager's own object is destroyed. Its counters, icons and marker stay in the
        // scene, but the next MakeLoot points the fixture at new ones.
        scene().Destroy(loot.gameObject());
        engine().StepFrames(1);
    }
}

TEST_F(LootTest, CountersTurnPaleRedAtNothing) {
    LootManager& loot = MakeLoot();
    EXPECT_EQ(texts[0]->text, "0");
    EXPECT_EQ(texts[0]->color, LootManager::NONE_COLOR);
    loot.DropFixed(LootType::Coin);
    loot.DropFixed(LootType::Coin);
    loot.DropFixed(LootType::Key);
    EXPECT_EQ(texts[0]->text, "2");
    EXPECT_EQ(texts[0]->color, LootManager::COUNT_COLOR);
    // Spending the exact amount held brings the counter back to 0, which must also bring back the
    // pale red.
    loot.SpendMoney(2);
    loot.SpendKey();
    EXPECT_EQ(texts[0]->text, "0");
    EXPECT_EQ(texts[1]->color, LootManager::NONE_COLOR);
    EXPECT_EQ(loot.TotalCoinsSpent(), 2);
    EXPECT_EQ(loot.TotalKeysSpent(), 1);
    EXPECT_EQ(loot.CoinsSpawned, 2);  // spending never lowers what was gained
}

TEST_F(LootTest, TheThirdEscapeKeyMakesTheRunReadyToEscape) {
    LootManager& loot = MakeLoot();
    loot.DropFixed(LootType::ShopEK);
    loot.DropFixed(LootType::WellEK);
    EXPECT_FALSE(director->readyToEscape);
    loot.DropFixed(LootType::TreasureEK);
    EXPECT_TRUE(director->readyToEscape);
    EXPECT_EQ(loot.EscapeKeyCount, 3);
    EXPECT_EQ(texts[3]->text, "3");
    EXPECT_TRUE(loot.GetPlayerHasShopKey());
    EXPECT_EQ(director->keysFound, (std::vector<LootType>{LootType::ShopEK, LootType::WellEK, LootType::TreasureEK}));
    // The count is cleared by hand, so ReturnEscapeKeys cannot work out the three keys from it.
    loot.EscapeKeyCount = 0;  // the escape door took them
    loot.ReturnEscapeKeys();
    EXPECT_EQ(loot.EscapeKeyCount, 3);
}

TEST_F(LootTest, BuffsAreOwnedOnceAndAllSixEarnTheWealthCoin) {
    LootManager& loot = MakeLoot();
    loot.DropPermaBuff(PermaBuffType::SuperScale);
    EXPECT_TRUE(loot.OwnsBuff(PermaBuffType::SuperScale));
    EXPECT_TRUE(loot.IconLit(LootManager::UILoot::PBScale));
    EXPECT_EQ(director->codes, std::vector<int>{3 + 7});
    loot.DropPermaBuff(PermaBuffType::SuperScale);  // owned: another, at random
    ASSERT_EQ(loot.BuffStack.size(), 2u);
    EXPECT_NE(loot.BuffStack[1]->BuffType, PermaBuffType::SuperScale);
    // Two buffs are owned by now, so four drops without a type complete the six only if each one
    // picks a buff not yet owned.
    for (int i = 0; i < 4; ++i) loot.DropPermaBuff();
    EXPECT_TRUE(loot.GotAllPermabuffs);
    EXPECT_EQ(director->coinsRewarded, std::vector<int>{2});
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) EXPECT_TRUE(loot.OwnsBuff(static_cast<PermaBuffType>(t))) << t;
    // With nothing left to give, the stack must not grow and the coin reward must not be paid a
    // second time.
    loot.DropPermaBuff();  // none left: nothing
    EXPECT_EQ(loot.BuffStack.size(), 6u);
    EXPECT_EQ(director->coinsRewarded.size(), 1u);
}

TEST_F(LootTest, TheBuffSequenceActsEachBuffInTurnWhileBusy) {
    LootManager& loot = MakeLoot();
    loot.DropPermaBuff(PermaBuffType::SuperReveal);
    loot.DropPermaBuff(PermaBuffType::SuperLantern);
    loot.StartRoutine(loot.BuffRoutine());
    EXPECT_TRUE(loot.IsBusy);
    // No frame has been stepped yet: starting the routine runs it up to its first wait, so the
    // first buff has already acted.
    EXPECT_EQ(loot.BuffStack[0]->RoundsActivated(), 1);
    engine().StepSeconds(0.2f);
    EXPECT_EQ(loot.BuffStack[1]->RoundsActivated(), 0);  // the first waits a third of a second
    // The two steps add up to 0.4 seconds, past the first buff's third of a second.
    engine().StepSeconds(0.2f);
    EXPECT_EQ(loot.BuffStack[1]->RoundsActivated(), 1);
    engine().StepFrames(3);  // the lantern's only a frame
    EXPECT_FALSE(loot.IsBusy);
}

TEST_F(LootTest, TheGoldCounterRunsToItsValueWithSeparators) {
    LootManager& loot = MakeLoot();
    // 999 is the longest number without a separator. INT_MIN has no positive counterpart in an
    // int, so its digits cannot be grouped by simply negating it first.
    const std::vector<std::pair<int, std::string>> cases{
        {999, "999"}, {1234567, "1,234,567"}, {-4500, "-4,500"}, {INT_MIN, "-2,147,483,648"}, {0, "0"}};
    for (const auto& [gold, shown] : cases) {
        loot.UpdateGold(gold);
        // The extra tenth of a second carries the clock past the end of the run, so the exact
        // target is showing.
        engine().StepSeconds(LootManager::GOLD_COUNT_TIME + 0.1f);
        EXPECT_EQ(texts[2]->text, shown);
        EXPECT_EQ(loot.ShownGold(), gold);
    }
    loot.UpdateGold(1000);
    engine().StepSeconds(0.5f);
    // A quarter of the run gives 1 + 0.2 log10(0.25), about 0.88, so roughly 880 of the 1000
    // should be showing.
    EXPECT_GT(loot.ShownGold(), 800);  // most of the way already
    EXPECT_LT(loot.ShownGold(), 1000);
}

TEST_F(LootTest, SkillCoinsLightOnThePanel) {
    LootManager& loot = MakeLoot();
    loot.UpdateSkillCoin(1);
    loot.UpdateSkillCoin(7);  // no such coin: nothing
    EXPECT_TRUE(loot.SkillCoinShown(1));
    EXPECT_FALSE(loot.SkillCoinShown(0));
    EXPECT_EQ(icons[static_cast<std::size_t>(LootManager::UILoot::SKHeart)]->color, LootManager::ICON_LIT);
    EXPECT_FLOAT_EQ(icons[static_cast<std::size_t>(LootManager::UILoot::SKStrength)]->color.a, 0.3f);
}

TEST_F(LootTest, ASavedRunGivesBackEveryCounterWithoutRecordingIt) {
    GameData saved;
    {
        LootManager& loot = MakeLoot();
        for (int i = 0; i < 5; ++i) loot.DropFixed(LootType::Coin);
        for (int i = 0; i < 3; ++i) loot.DropFixed(LootType::Key);
        loot.SpendMoney(2);
        loot.SpendKey();
        loot.DropFixed(LootType::ShopEK);
        loot.DropFixed(LootType::TreasureEK);
        loot.DropFixed(LootType::WellEK);
        loot.DropPermaBuff(PermaBuffType::SuperFirst);
        loot.DropPermaBuff(PermaBuffType::SuperCurse);
        loot.SaveData(saved);
        scene().Destroy(loot.gameObject());
        engine().StepFrames(1);
    }
    EXPECT_EQ(saved.CoinCount, 3);
    EXPECT_EQ(saved.KeyCount, 2);
    EXPECT_EQ(saved.CoinsSpawnedAllDay, 5);
    EXPECT_EQ(saved.TotalCoinsSpent, 2);
    // Keys spent are saved under this name; after loading, TotalKeysSpent reads the same 1 back.
    EXPECT_EQ(saved.TotalChestsOpened, 1);
    // Slots are indexed by the buff's type value, so SuperFirst sets slot 1 and SuperCurse slot 5.
    // The last two slots lie beyond the six kinds and stay false.
    EXPECT_EQ(saved.PermaBuffArray, (std::vector<bool>{false, true, false, false, false, true, false, false}));
    EXPECT_TRUE(saved.ShopEKFound && saved.WellEKFound && saved.TreasureEKFound);

    // Dropping the loot above filled these lists and raised the flag. They are reset so that the
    // checks below see only what loading itself reports.
    director->codes.clear();
    director->keysFound.clear();
    director->readyToEscape = false;
    LootManager& back = MakeLoot();
    back.LoadData(saved);
    // Loading is given two frames to finish before anything is read; LoadingLoot must be false by
    // then.
    engine().StepFrames(2);
    EXPECT_EQ(back.GetCoinCount(), 3);
    EXPECT_EQ(back.GetKeyCount(), 2);
    EXPECT_EQ(back.CoinsSpawned, 5);
    EXPECT_EQ(back.TotalCoinsSpent(), 2);
    EXPECT_EQ(back.TotalKeysSpent(), 1);
    EXPECT_EQ(back.EscapeKeyCount, 3);
    EXPECT_TRUE(back.GetPlayerHasShopKey() && back.WellKeyFound() && back.TreasureKeyFound());
    EXPECT_TRUE(back.OwnsBuff(PermaBuffType::SuperFirst) && back.OwnsBuff(PermaBuffType::SuperCurse));
    EXPECT_EQ(back.BuffStack.size(), 2u);
    EXPECT_TRUE(back.IconLit(LootManager::UILoot::EKWell) && back.IconLit(LootManager::UILoot::PBCurse));
    EXPECT_EQ(texts[0]->text, "3");
    EXPECT_EQ(texts[1]->text, "2");
    EXPECT_EQ(texts[3]->text, "3");
    EXPECT_TRUE(director->codes.empty()) << "a restored run records nothing";
    EXPECT_FALSE(attention->ActiveSelf()) << "and marks nothing new";
    EXPECT_TRUE(director->readyToEscape);
    EXPECT_FALSE(back.LoadingLoot());
    // Saving the restored manager again shows that a load and save round trip keeps the buffs and
    // coins.
    GameData again;
    back.SaveData(again);
    EXPECT_EQ(again.PermaBuffArray, saved.PermaBuffArray);
    EXPECT_EQ(again.CoinCount, saved.CoinCount);
}

TEST_F(LootTest, RestoringTheSixthBuffEarnsTheWealthCoin) {
    GameData saved;
    // The first six slots are the six kinds, so this save owns them all.
    saved.PermaBuffArray = std::vector<bool>{true, true, true, true, true, true, false, false};
    LootManager& loot = MakeLoot();
    loot.LoadData(saved);
    engine().StepFrames(2);
    EXPECT_TRUE(loot.GotAllPermabuffs);
    // The reward is paid on loading as well, although the restored buffs themselves are not
    // reported as new loot.
    EXPECT_EQ(director->coinsRewarded, std::vector<int>{2});
    EXPECT_TRUE(director->codes.empty());
}

}  // namespace
}  // namespace lex::test
