// The run director's book-keeping on its own: lives, rewards, the per-cell
// record, the time freeze, goal changes and what it writes to and reads from
// the saved run. The round's sequence is played in the run scene's tests.
#include "RoundFixture.h"

#include "engine/platform/Json.h"
#include "persistence/GameData.h"
#include "persistence/GameDataJson.h"
#include "powers/CurseHighStakes.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "powers/RuneReduceDifficulty.h"
#include "testkit/SaveTestSupport.h"

#include <set>
#include <string>

namespace lex::test {
namespace {

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetConsoleLevel(LogLevel::Error);
        GameObject& run = scene().CreateObject("Run");
        loot = &scene().CreateObject("Loot").AddComponent<LootManager>();
        stakes = &scene().CreateObject("Stakes").AddComponent<CurseHighStakes>();
        GameManager::Setup setup = GameManager::Passive();
        setup.lootManager = loot;
        setup.highStakes = stakes;
        setup.reduceDifficultyRune = &scene().CreateObject("Rune").AddComponent<RuneReduceDifficulty>();
        gm = &run.AddComponent<GameManager>(std::move(setup));
        engine().Frame();
    }

    GameManager* gm = nullptr;
    LootManager* loot = nullptr;
    CurseHighStakes* stakes = nullptr;
};

TEST_F(DirectorTest, LivesAndTheLootRecord) {
    gm->LoseLife();
    EXPECT_EQ(gm->GetLives(), 2);
    EXPECT_EQ(gm->ExtraLife(), 3);
    EXPECT_EQ(gm->ExtraLife(), 0);  // already full
    stakes->ReadyToKill = true;     // the high-stakes curse takes two
    gm->LoseLife();
    EXPECT_EQ(gm->GetLives(), 1);
    EXPECT_EQ(gm->LootThisIndex(), (std::vector<int>{18, 19, 18, 18}));
    EXPECT_FALSE(gm->PlayerIsDead);
}

TEST_F(DirectorTest, LastLifeEndsTheRunOnce) {
    LogLines log;
    stakes->ReadyToKill = true;
    gm->LoseLife();
    gm->LoseLife();
    EXPECT_EQ(gm->GetLives(), 0);
    EXPECT_TRUE(gm->PlayerIsDead);
    EXPECT_TRUE(gm->LoadToVictoryScreen());
    EXPECT_EQ(gm->ExtraLife(), 0);  // no life comes back from none
    // The cell was closed with its codes before the end-of-run board.
    EXPECT_EQ(gm->Record().run.VictoryLootIndexes, (std::vector<int>{18, 18, 18, 18, -2}));
    EXPECT_EQ(log.Count("Lives to lose: 2"), 2);
}

TEST_F(DirectorTest, RewardsAndSkillCoins) {
    struct Case {
        std::string reward;
        bool hardCore;
        std::vector<int> codes;
    };
    const std::vector<Case> cases{
        {"Emerald", false, {20}},   {"Sapphire", false, {21}},     {"Amber", false, {}},
        {"SkillCoin_2", false, {14}}, {"Ruby", false, {}},
    };
    for (const Case& c : cases) {
        gm->GrantReward(c.reward);
        EXPECT_EQ(gm->LootThisIndex(), c.codes) << c.reward;
        gm->SaveVictoryInfo();
    }
    EXPECT_TRUE(gm->PlayerHasHeartCoin());
    gm->GrantReward("SkillCoin_2");  // a second time: nothing
    EXPECT_TRUE(gm->LootThisIndex().empty());
    gm->RewardCoin(2);
    EXPECT_TRUE(gm->GetWealthSkillCoinState());
    EXPECT_TRUE(loot->SkillCoinShown(2));
}

TEST_F(DirectorTest, HardCoreAmberAndGold) {
    GameData data;
    data.HardCore = true;
    data.Lives = 1;
    gm->LoadData(data);
    gm->GrantReward("Amber");
    EXPECT_EQ(gm->LootThisIndex(), (std::vector<int>{22}));
    gm->MaxScore(1000);
    gm->Score(100, 2);  // a three-letter word: two gold and one more in HardCore
    EXPECT_EQ(gm->GoldCount(), 3);
    EXPECT_FLOAT_EQ(gm->ScorePercentage(), 0.1f);
}

TEST_F(DirectorTest, VictoryRecordPerCell) {
    LogLines log;
    gm->SetVictoryProperty("EventType", 3);
    gm->SetVictoryProperty("NextCellDirection", 2);
    gm->SetVictoryProperty("LevelStatus", 1);
    gm->SetVictoryProperty("Colour", 9);
    gm->AddLootToIndex(LootType::Key);
    gm->AddLootToIndex(PermaBuffType::SuperLantern);
    gm->SaveVictoryInfo();
    gm->SaveVictoryInfo();  // a cell with nothing in it
    EXPECT_EQ(gm->Record().run.VictoryEventIndexes, (std::vector<int>{3, 0}));
    EXPECT_EQ(gm->Record().run.VictoryCellDirections, (std::vector<int>{2, 0}));
    EXPECT_EQ(gm->Record().run.VictoryLevelStatuses, (std::vector<int>{1, 0}));
    EXPECT_EQ(gm->Record().run.VictoryLootIndexes, (std::vector<int>{1, 11, -2, -2}));
    EXPECT_EQ(log.Count("No such victory property: Colour"), 1);
}

// The loot reports to the director it finds in its scene: the cell's record,
// the escape keys that can drop no more, ready to escape, the wealth coin.
TEST_F(DirectorTest, LootGainsReachTheRunsBook) {
    gm->IsShopKeyAvailable = gm->IsWellKeyAvailable = gm->IsTreasureKeyAvailable = true;
    loot->DropFixed(LootType::Coin);
    loot->DropFixed(LootType::WellEK);
    loot->DropFixed(LootType::TreasureEK);
    EXPECT_FALSE(gm->IsWellKeyAvailable);
    EXPECT_FALSE(gm->IsTreasureKeyAvailable);
    EXPECT_TRUE(gm->IsShopKeyAvailable);
    EXPECT_FALSE(gm->ReadyToEscape);
    loot->DropFixed(LootType::ShopEK);
    EXPECT_TRUE(gm->ReadyToEscape);
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) loot->DropPermaBuff(static_cast<PermaBuffType>(t));
    EXPECT_TRUE(gm->GetWealthSkillCoinState());
    EXPECT_TRUE(loot->SkillCoinShown(2));
    EXPECT_EQ(gm->LootThisIndex(), (std::vector<int>{0, 5, 4, 6, 7, 8, 9, 10, 11, 12, 15}));
    gm->LuckyCounter = 1;
    LootDirector& director = *gm;
    EXPECT_EQ(director.Luck(), 1);
    director.ConsumeLuck();
    director.ConsumeLuck();
    EXPECT_EQ(gm->LuckyCounter, 0);
}

// Once armed, the super bonanza stays with the first buff that armed it, and
// every word worth more than 125 points plays its light show.
TEST_F(DirectorTest, TheSuperBonanzaShowsOnBigWordsOnly) {
    loot->DropPermaBuff(PermaBuffType::SuperBonanza);
    loot->DropPermaBuff(PermaBuffType::SuperReveal);
    PermaBuffBehavior& bonanza = *loot->BuffStack[0];
    PermaBuffBehavior& other = *loot->BuffStack[1];
    EXPECT_FALSE(gm->IsSuperBonanza);
    gm->Score(500, 0);
    EXPECT_EQ(bonanza.Effects(), 0) << "not armed yet";
    gm->ActivateSuperBonanza(&bonanza);
    gm->ActivateSuperBonanza(&other);
    EXPECT_TRUE(gm->IsSuperBonanza);
    struct Case {
        int score, effects;
    };
    for (const Case c : {Case{125, 0}, Case{126, 1}, Case{40, 1}, Case{900, 2}}) {
        gm->Score(c.score, 0);
        EXPECT_EQ(bonanza.Effects(), c.effects) << c.score;
    }
    EXPECT_EQ(other.Effects(), 0);
}

TEST_F(DirectorTest, GoalIsMetStrictlyAboveAndLoweringChecksAgain) {
    gm->DetermineScoreGoal(1);
    gm->IncreaseGoal(200);  // changes during a round land in [20, 90]
    EXPECT_FLOAT_EQ(gm->GetCurrentGoalThreshold(), 90.0f);
    gm->MaxScore(1000);
    gm->Score(900, 0);
    EXPECT_FALSE(gm->PlayerSafe);  // 90 % is not above 90 %
    EXPECT_TRUE(gm->ReduceThreshold(5.0f));
    EXPECT_TRUE(gm->PlayerSafe);
    EXPECT_EQ(gm->LevelStatusThisIndex(), 1);
    gm->IncreaseGoal(10);  // raising the goal never takes safety away
    EXPECT_TRUE(gm->PlayerSafe);
    gm->IncreaseGoal(-200);
    EXPECT_FLOAT_EQ(gm->GetCurrentGoalThreshold(), 20.0f);
    EXPECT_FALSE(gm->ReduceThreshold(5.0f));
}

TEST_F(DirectorTest, TimeFreezeRoundsUpToHalfSeconds) {
    struct Case {
        float asked;
        float lasts;
    };
    for (const Case c : {Case{10.0f, 10.0f}, Case{0.7f, 1.0f}}) {
        ASSERT_TRUE(gm->StopTime(c.asked));
        EXPECT_FALSE(gm->StopTime(3.0f));  // a running freeze is not extended
        engine().StepSeconds(c.lasts - 0.1f);
        EXPECT_TRUE(gm->TimeStopped) << c.asked;
        engine().StepSeconds(0.2f);
        EXPECT_FALSE(gm->TimeStopped) << c.asked;
    }
    ASSERT_TRUE(gm->StopTime(5.0f));
    EXPECT_FALSE(gm->StopTime(0.0f));  // cancels at once
    EXPECT_FALSE(gm->TimeStopped);
}

// The fields the run director writes, by their names in the saved-run file;
// the record's other fields belong to other parts of the scene.
const std::set<std::string> DIRECTOR_FIELDS = {
    "IsEmptyGameFile", "HardCore", "Lives", "PlayIntro", "ExternalDifficulty", "InternalDifficulty",
    "LuckyCounter", "PlayerIsWellVirgin", "HallsCompleted", "GoldCount", "GameTime", "ReduceDifficultyActive",
    "PreviousWordSize", "EscapeAvaible", "WellEKAvailable", "ShopEKAvailable", "TreasureEKAvailable",
    "ReadyToEscape", "LoadToVictoryScreen", "PlayCredits", "VictoryCellDirections", "VictoryEventIndexes",
    "VictoryLevelStatuses", "VictoryLootIndexes", "SkippedFirstEscapeDoor", "SkillCoins", "AllClearCount",
    "ProfessionalStatus",
};

Json AsJson(const GameData& record) { return ParseJson(GameDataJson::Write(record)).value_or(Json::object()); }

TEST_F(DirectorTest, SavedFieldsRoundTrip) {
    // Every field away from its fresh value, so a field that is written but
    // never read back shows as fresh again.
    GameData in = SampleRecord();
    gm->LoadData(in);
    EXPECT_EQ(gm->PreviousWordSize, in.PreviousWordSize + 1);  // one more than saved
    EXPECT_EQ(gm->DetermineWordSize(), in.PreviousWordSize);   // the pending reduction, as the next word search meets it
    GameData out;
    gm->SaveData(out);

    const Json saved = AsJson(in), written = AsJson(out), fresh = AsJson(GameData{});
    ASSERT_EQ(written.size(), fresh.size());
    std::size_t owned = 0;
    for (const auto& [name, value] : written.items()) {
        if (!DIRECTOR_FIELDS.count(name)) {
            EXPECT_EQ(value, fresh[name]) << name << " is not the director's to write";
            continue;
        }
        ++owned;
        if (name == "PreviousWordSize") EXPECT_EQ(value, saved[name].get<int>() + 1) << name;
        else EXPECT_EQ(value, saved[name]) << name << " did not come back as saved";
    }
    EXPECT_EQ(owned, DIRECTOR_FIELDS.size());
}

TEST_F(DirectorTest, PendingReductionSurvivesASave) {
    GameData in;
    in.ReduceDifficultyActive = true;
    in.PreviousWordSize = 5;  // the reduced word saved with the run
    gm->LoadData(in);
    EXPECT_EQ(gm->DetermineWordSize(), 5);
}

TEST_F(DirectorTest, ChallengeAndShopKey) {
    LogLines log;
    gm->FailChallengeStatus("Amateur");
    EXPECT_TRUE(gm->Record().run.ProfessionalStatus);
    EXPECT_EQ(log.Count("No such challenge: Amateur"), 1);
    gm->ReduceDifficultyNextRound();
    EXPECT_FALSE(gm->Record().run.ProfessionalStatus);
    gm->IsShopKeyAvailable = true;
    gm->SetHallsComplete(20);
    EXPECT_FALSE(gm->GetShopKeyStatus());
    gm->SetHallsComplete(21);
    EXPECT_TRUE(gm->GetShopKeyStatus());
}

TEST_F(DirectorTest, EventsRaiseTheLevelUpToItsMaximum) {
    LogLines log;
    for (int i = 0; i < 20; ++i) gm->EnterEvent();
    EXPECT_EQ(gm->InternalDifficulty, 14);  // Easy's maximum
    EXPECT_TRUE(gm->Record().run.EscapeAvaible);
    EXPECT_EQ(log.Count("You can get EKs now"), 1);
    EXPECT_FLOAT_EQ(gm->Difficulty().BaseDestabilization(), 26.0f);
    gm->ZoomIn();  // the event camera holds the view
    EXPECT_FALSE(gm->IsZoomed());
}

}  // namespace
}  // namespace lex::test
