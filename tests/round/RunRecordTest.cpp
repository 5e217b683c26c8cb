// The run's book on its own, without a scene: reward and loot codes, the
// per-cell victory record, escape keys and the challenge, and the saved part
// of the run going out to the saved-run record and coming back.
#include "round/RunRecord.h"

#include "persistence/GameData.h"
#include "testkit/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lex::test {
namespace {

// GrantReward enters the reward's code in the current cell's loot list, but its return value
// speaks of skill coins only: a gem returns false even when its code went in. Amber leaves a code,
// 22, just in a hard-core run.
TEST(RunRecordTest, RewardsEnterTheirCodesOnce) {
    struct Case {
        Reward reward;
        bool hardCore;
        std::vector<int> codes;
        bool newCoin;
    };
    const Case cases[] = {
        {Reward::Emerald, false, {20}, false},   {Reward::Sapphire, false, {21}, false},
        {Reward::Amber, false, {}, false},       {Reward::Amber, true, {22}, false},
        {Reward::SkillCoin1, false, {13}, true}, {Reward::SkillCoin2, false, {14}, true},
        {Reward::SkillCoin3, true, {15}, true},
    };
    // A fresh record per case, as loot codes pile up within a cell.
    for (const Case& c : cases) {
        RunRecord record;
        record.run.HardCore = c.hardCore;
        EXPECT_EQ(record.GrantReward(c.reward), c.newCoin);
        EXPECT_EQ(record.LootThisIndex(), c.codes) << static_cast<int>(c.reward);
        // The call stands left of the &&, so the second grant runs in each case, but its result
        // counts for the coins alone; with newCoin false the expression is false anyway.
        EXPECT_FALSE(record.GrantReward(c.reward) && c.newCoin) << "a coin is earned once";
    }
    RunRecord record;
    // SkillCoinReward counts from zero: index 1 is SkillCoin2, so code 14 and the middle flag. The
    // repeated grant must add neither a second 14 nor another flag.
    record.GrantReward(RunRecord::SkillCoinReward(1));
    record.GrantReward(RunRecord::SkillCoinReward(1));
    EXPECT_EQ(record.LootThisIndex(), (std::vector<int>{14}));
    EXPECT_EQ(record.run.SkillCoins, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(record.SkillCoinReceived(1));
    // Indexes outside the three coins, on either side, answer false instead of reading past the
    // flags.
    EXPECT_FALSE(record.SkillCoinReceived(3));
    EXPECT_FALSE(record.SkillCoinReceived(-1));
}

// Lookups match the exact spelling, case included, and an unknown name gives nullopt rather than a
// default. Coin names carry an underscore and count from one, unlike the index SkillCoinReward
// takes.
TEST(RunRecordTest, NamesOfRewardsAndProperties) {
    EXPECT_EQ(RunRecord::RewardNamed("Emerald"), Reward::Emerald);
    EXPECT_EQ(RunRecord::RewardNamed("Amber"), Reward::Amber);
    EXPECT_EQ(RunRecord::RewardNamed("SkillCoin_3"), Reward::SkillCoin3);
    EXPECT_EQ(RunRecord::RewardNamed("SkillCoin_4"), std::nullopt);
    EXPECT_EQ(RunRecord::RewardNamed("emerald"), std::nullopt);
    EXPECT_EQ(RunRecord::VictoryPropertyNamed("NextCellDirection"), VictoryProperty::NextCellDirection);
    EXPECT_EQ(RunRecord::VictoryPropertyNamed("Colour"), std::nullopt);
}

TEST(RunRecordTest, EachCellIsClosedIntoTheVictoryLists) {
    RunRecord record;
    record.SetVictoryProperty(VictoryProperty::EventType, 3);
    record.SetVictoryProperty(VictoryProperty::NextCellDirection, 2);
    record.SetVictoryProperty(VictoryProperty::LevelStatus, RunRecord::LEVEL_GOAL_MET);
    record.AddLoot(LootType::Key);
    record.AddLoot(PermaBuffType::SuperCurse);  // buffs follow the loot kinds
    record.AddLoot(LootCode::LifeLost);
    record.AddLoot(17);  // a tip, as the tip jar hands it in
    EXPECT_EQ(record.LevelStatusThisIndex(), 1);
    // Closing a cell appends its values to the run's lists and clears the per-cell ones, so the
    // next cell starts from zeros and no loot.
    record.SaveVictoryInfo();
    EXPECT_TRUE(record.LootThisIndex().empty());
    EXPECT_EQ(record.LevelStatusThisIndex(), 0);
    record.SaveVictoryInfo();  // a cell with nothing in it
    EXPECT_EQ(record.run.VictoryEventIndexes, (std::vector<int>{3, 0}));
    EXPECT_EQ(record.run.VictoryCellDirections, (std::vector<int>{2, 0}));
    EXPECT_EQ(record.run.VictoryLevelStatuses, (std::vector<int>{1, 0}));
    // Loot is one flat list in which -2 ends each cell: 1, 12, 18, 17, -2 is the first cell, and
    // the lone -2 after it the empty second. Without that mark the codes could not be told apart
    // by cell, while the other three lists hold one entry per cell.
    EXPECT_EQ(record.run.VictoryLootIndexes, (std::vector<int>{1, 12, 18, 17, -2, -2}));
}

TEST(RunRecordTest, EscapeKeysOpenOnceAndTheShopKeyWaitsTwentyRounds) {
    RunRecord record;
    EXPECT_TRUE(record.OpenEscapeKeys());
    EXPECT_TRUE(record.run.EscapeAvaible && record.run.ShopEKAvailable && record.run.WellEKAvailable &&
                record.run.TreasureEKAvailable);
    record.run.WellEKAvailable = false;  // found
    // The second call returns false and must leave the flags alone, or a key already found could
    // be found again.
    EXPECT_FALSE(record.OpenEscapeKeys());
    EXPECT_FALSE(record.run.WellEKAvailable) << "a found key does not come back";

    LogCapture log;
    // The limit is exclusive: 20 halls are not enough, 21 are. The key must also still be
    // available, which OpenEscapeKeys saw to above.
    record.run.HallsCompleted = 20;
    EXPECT_FALSE(record.GetShopKeyStatus());
    record.run.HallsCompleted = 21;
    EXPECT_TRUE(record.GetShopKeyStatus());
    record.run.ShopEKAvailable = false;
    EXPECT_FALSE(record.GetShopKeyStatus());
    // Three status calls, one log line.
    EXPECT_EQ(log.Count("Try to guarantee a shop key!"), 1);

    // An unknown challenge is logged and changes nothing; only the exact name clears the status.
    record.FailChallengeStatus("Amateur");
    EXPECT_TRUE(record.run.ProfessionalStatus);
    EXPECT_EQ(log.Count("No such challenge: Amateur"), 1);
    record.FailChallengeStatus("Professional");
    EXPECT_FALSE(record.run.ProfessionalStatus);
}

TEST(RunRecordTest, SavedPartRoundTripsWithEveryFieldChanged) {
    const GameData in = SampleRecord();
    RunRecord record;
    record.LoadData(in);
    // Loading raises the size by one and saving writes it back as it stands, so a load and save is
    // not neutral here: a saved 5 comes out as 6.
    EXPECT_EQ(record.run.PreviousWordSize, in.PreviousWordSize + 1);  // one more than saved

    GameData out;
    record.SaveData(out, in.ReduceDifficultyActive);
    SavedRun expected = in;
    expected.PreviousWordSize = in.PreviousWordSize + 1;
    EXPECT_TRUE(static_cast<const SavedRun&>(out) == expected);
    EXPECT_FALSE(out.IsEmptyGameFile);

    // Nothing else of the record is the run book's to write.
    GameData others = out;
    // With the run's part and the empty flag put back to their defaults, whatever still differs
    // from a new GameData would be a field SaveData had no business writing.
    static_cast<SavedRun&>(others) = SavedRun{};
    others.IsEmptyGameFile = true;
    EXPECT_TRUE(others == GameData{});

    // The rune says whether a reduction is pending, whatever was loaded.
    record.SaveData(out, false);
    EXPECT_FALSE(out.ReduceDifficultyActive);
}

// Difficulty is clamped to 1 to 3, so 7 loads as 3 and 0 as 1. The coin list is brought to three
// entries: a short one is filled up with false, a long one cut.
TEST(RunRecordTest, LoadingMendsWhatTheRunCannotUse) {
    GameData in;
    in.ExternalDifficulty = 7;
    in.SkillCoins = {true};
    RunRecord record;
    record.LoadData(in);
    EXPECT_EQ(record.run.ExternalDifficulty, 3);
    EXPECT_EQ(record.run.SkillCoins, (std::vector<bool>{true, false, false}));
    in.ExternalDifficulty = 0;
    in.SkillCoins = {false, true, false, true};
    // Loading into the same record replaces the coins: the first one, true before, is false now.
    record.LoadData(in);
    EXPECT_EQ(record.run.ExternalDifficulty, 1);
    EXPECT_EQ(record.run.SkillCoins, (std::vector<bool>{false, true, false}));
}

TEST(RunRecordTest, LuckIsSpentDownToNothingAndFoundKeysDropNoMore) {
    RunRecord record;
    record.run.LuckyCounter = 2;
    for (int i = 0; i < 3; ++i) record.ConsumeLuck();
    EXPECT_EQ(record.run.LuckyCounter, 0) << "a charge spent with none left leaves none";
    record.OpenEscapeKeys();
    // Finding a key clears its own flag and leaves the others. The keys are opened first so that a
    // cleared flag can be told from one never set.
    record.EscapeKeyFound(LootType::WellEK);
    EXPECT_FALSE(record.run.WellEKAvailable);
    EXPECT_TRUE(record.run.ShopEKAvailable && record.run.TreasureEKAvailable);
    record.EscapeKeyFound(LootType::Coin);  // not an escape key: nothing
    EXPECT_TRUE(record.run.ShopEKAvailable && record.run.TreasureEKAvailable);
}

}  // namespace
}  // namespace lex::test
