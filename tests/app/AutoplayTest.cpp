// Whole runs played by the autoplay bot through the keyboard and the pointer,
// headless, seeded, in a folder of their own: what a player of each skill
// reaches, and the command line's summary line.
#include "app/AutoPlayModule.h"
#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "app/RunStarter.h"
#include "app/templates/LootItems.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/TableMover.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Json.h"
#include "powers/LootManager.h"
#include "powers/SimpleLootBehavior.h"
#include "round/GameManager.h"
#include "dungeon/ChestBehavior.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/SacpadBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "powers/RuneManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "tests/core/LogLines.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <memory>
#include <vector>

using namespace lex;

namespace {

class AutoplayTest : public ::testing::Test {
protected:
    void Start(int difficulty, float skill, std::uint64_t seed, bool hardcore = false) {
        TearDown();  // one game at a time
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        LaunchOptions launch;
        launch.headless = true;
        launch.newRun = true;
        launch.difficulty = difficulty;
        launch.hardcore = hardcore;
        launch.autoplay = skill;
        launch.seed = seed;
        launch.saveDir = (_temp.Path() / "save").string();
        launch.dataDir = LEX_TEST_DATA_DIR;
        _app = std::make_unique<GameApp>(launch);
        ASSERT_NE(_app->AutoPlay(), nullptr);
    }
    void TearDown() override {
        _director.Reset();
        _board.Reset();
        _app.reset();
    }

    Engine& engine() { return _app->GetEngine(); }
    // Looked up once per scene: a search each frame would cost more than the frame.
    GameManager* Director() {
        if (!_director) _director = engine().ActiveScene().FindObjectOfType<GameManager>(true);
        return _director.Get();
    }
    HiddenWordManager* Board() {
        if (!_board) _board = engine().ActiveScene().FindObjectOfType<HiddenWordManager>(true);
        return _board.Get();
    }
    AutoPlayModule::Report Report() { return _app->AutoPlay()->MakeReport(engine()); }

    // Plays frame by frame until done() holds (true) or the game time runs out
    // (false); watch() sees every frame.
    bool PlayUntil(const std::function<bool()>& done, float gameSeconds,
                   const std::function<void()>& watch = [] {}) {
        const long frames = static_cast<long>(gameSeconds * 60.0f);
        for (long i = 0; i < frames; ++i) {
            if (done()) return true;
            if (engine().QuitRequested()) return done();
            engine().Frame();
            watch();
        }
        return done();
    }
    // Says where a run that did not get there stands.
    std::string Where() { return Report().ToJson(); }

    test::TempDir _temp;
    std::unique_ptr<GameApp> _app;
    Ref<GameManager> _director;
    Ref<HiddenWordManager> _board;
};

}  // namespace

TEST(AutoPlayerTest, FindsItsShareOfTheBoardRoundedToTheNearestWord) {
    struct Case {
        float skill;
        int words;
        int found;
    };
    const Case cases[] = {
        {1.0f, 23, 23}, {0.5f, 10, 5}, {0.5f, 3, 2}, {0.7f, 10, 7}, {0.7f, 9, 6},
        {0.01f, 40, 1}, {0.0f, 40, 0}, {0.3f, 0, 0}, {1.0f, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPlayer::WordsToFind(c.skill, c.words), c.found) << c.skill << " of " << c.words;
    }
}

TEST(AutoPlayerTest, TheSummaryIsOneLineOfJson) {
    AutoPlayModule::Report report;
    report.rounds = 12;
    report.events = 4;
    report.escapeDoors = 1;
    report.curses = 2;
    report.lives = 2;
    report.gold = 140;
    report.level = 3;
    report.halls = 11;
    report.coins = 4;
    report.keys = 1;
    report.escapeKeys = 2;
    report.purchases = 3;
    report.tips = 1;
    report.wellThrows = 5;
    report.shopKey = true;
    report.buffs = 3;
    report.sacrifices = 1;
    report.result = "dead";
    report.scene = "VictoryScreen";
    EXPECT_EQ(report.ToJson(),
              R"({"rounds":12,"events":4,"escapeDoors":1,"curses":2,"lives":2,"gold":140,"level":3,"halls":11,"coins":4,"keys":1,)"
              R"("escapeKeys":2,"purchases":3,"tips":1,"wellThrows":5,"shopKey":1,"wellKey":0,"result":"dead","scene":"VictoryScreen",)"
              R"("runesUsed":{"RevealFirst":0,"RevealRandom":0,"ExtendTime":0,"ExtraLife":0,"ReduceGoal":0,"Bonanza":0,"ReduceDiff":0,"CurseBreak":0},)"
              R"("buffs":3,"sacrifices":1})");
    report.runesUsed = {3, 5, 2, 1, 1, 4, 0, 2};
    EXPECT_NE(report.ToJson().find(R"("runesUsed":{"RevealFirst":3,"RevealRandom":5,"ExtendTime":2,"ExtraLife":1,)"
                                   R"("ReduceGoal":1,"Bonanza":4,"ReduceDiff":0,"CurseBreak":2})"),
              std::string::npos);
}

TEST_F(AutoplayTest, AnEasyRunAtFullSkillSurvivesTenRounds) {
    Start(RunStarter::EASY, 1.0f, 21);
    const bool reached = PlayUntil([&] {
        const GameManager* d = Director();
        return d && (d->GetHallsComplete() >= 10 || d->PlayerIsDead);
    }, 1500.0f);
    ASSERT_TRUE(reached) << Where();
    const GameManager* director = Director();
    ASSERT_NE(director, nullptr);
    EXPECT_GE(director->GetHallsComplete(), 10) << Where();
    EXPECT_GT(director->GetLives(), 0);
    EXPECT_FALSE(director->PlayerIsDead);
    const AutoPlayer::Tally& tally = _app->AutoPlay()->GetTally();
    // Every round was dealt to the bot, every round but the one just ended was
    // left through the round-end arrow it clicked, and every event cell
    // through its event arrow.
    EXPECT_GE(tally.roundsDealt, 10);
    EXPECT_GE(tally.arrowClicks, director->GetHallsComplete() - 1);
    EXPECT_GE(tally.eventsPassed, 3) << Where();
    EXPECT_GE(tally.eventArrowClicks, tally.eventsPassed);
    EXPECT_EQ(Report().result, "running");
    // Ten rounds of full boards earn loot draws: coins, and maybe a key.
    const LootManager* loot = LootManager::Instance();
    ASSERT_NE(loot, nullptr);
    EXPECT_GT(loot->GetCoinCount() + loot->GetKeyCount(), 0);
    EXPECT_EQ(Report().coins, loot->GetCoinCount());
    EXPECT_EQ(Report().keys, loot->GetKeyCount());
}

// Between rounds the bot takes a loot item lying in view through the pointer,
// and when the next round is dealt the gold counter shows the gold banked.
TEST_F(AutoplayTest, TheBotTakesLootLyingInViewAndTheCounterShowsTheBankedGold) {
    Start(RunStarter::EASY, 1.0f, 23);
    ASSERT_TRUE(PlayUntil([&] {
        const GameManager* d = Director();
        return d && d->GetHallsComplete() >= 1 && d->RoundOver && !d->PlayerIsDead;
    }, 300.0f)) << Where();
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 at = camera->transform().Position() + camera->transform().Forward() * 1.6f - Vec3(0.0f, 0.2f, 0.0f);
    GameObject& laid = engine().ActiveScene().Instantiate(LootItems::Item(LootType::Coin), at, camera->transform().Rotation());
    Ref<SimpleLootBehavior> coin(laid.GetComponent<SimpleLootBehavior>());
    LootManager* loot = LootManager::Instance();
    ASSERT_NE(loot, nullptr);
    const int spawned = loot->CoinsSpawned;
    ASSERT_TRUE(PlayUntil([&] { return !coin || coin->Poofed(); }, 30.0f)) << "the bot left the coin lying";
    EXPECT_EQ(_app->AutoPlay()->GetTally().lootTaken, 1);
    EXPECT_GE(loot->CoinsSpawned, spawned + 1);
    ASSERT_TRUE(PlayUntil([&] { return Director()->RoundInPlay(); }, 60.0f)) << Where();
    EXPECT_EQ(loot->ShownGold(), Director()->GoldCount());
    EXPECT_GT(loot->ShownGold(), 0);
}

// A player of skill 0.7 uses the runes it gains as they help: the reveals
// when it runs out of words, the stop when the lantern runs low, the goal's
// reduction when its words fall short, bonanza words early on a big board.
TEST_F(AutoplayTest, ASeededEasyRunAtSkillSevenTenthsUsesFiveKindsOfRunes) {
    Start(RunStarter::EASY, 0.7f, 1);
    const AutoPlayer::Tally& tally = _app->AutoPlay()->GetTally();
    const auto kinds = [&tally] { return std::count_if(tally.runesUsed.begin(), tally.runesUsed.end(), [](int n) { return n > 0; }); };
    ASSERT_TRUE(PlayUntil([&] {
        const GameManager* d = Director();
        return kinds() >= 5 || (d && d->PlayerIsDead);
    }, 1200.0f)) << Where();
    EXPECT_GE(kinds(), 5) << Where();
    EXPECT_EQ(Report().runesUsed, tally.runesUsed);
    // Every use it counts was a charge spent on the desk.
    const RuneManager* runes = engine().ActiveScene().FindObjectOfType<RuneManager>(true);
    ASSERT_NE(runes, nullptr);
    EXPECT_LT(runes->RuneUsageScore(), 0);
}

// A blessing lying in view between rounds: the bot starts it, picks the
// rune it helps most among those lit for it, and takes it.
TEST_F(AutoplayTest, TheBotPicksARuneForABlessingAndTakesIt) {
    Start(RunStarter::EASY, 1.0f, 23);
    ASSERT_TRUE(PlayUntil([&] {
        const GameManager* d = Director();
        return d && d->GetHallsComplete() >= 1 && d->RoundOver && !d->PlayerIsDead;
    }, 300.0f)) << Where();
    RuneManager& runes = *engine().ActiveScene().FindObjectOfType<RuneManager>(true);
    std::vector<int> before;
    for (const Ref<Rune>& rune : runes.AllRunes()) {
        rune->RuneUnlocked = true;
        before.push_back(rune->RuneLevel);
    }
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 at = camera->transform().Position() + camera->transform().Forward() * 1.6f - Vec3(0.0f, 0.2f, 0.0f);
    GameObject& laid = engine().ActiveScene().Instantiate(LootItems::Item(LootType::RuneBless), at, camera->transform().Rotation());
    Ref<SimpleLootBehavior> blessing(laid.GetComponent<SimpleLootBehavior>());
    ASSERT_TRUE(PlayUntil([&] { return !blessing || blessing->Poofed(); }, 30.0f)) << "the bot left the blessing waiting";
    EXPECT_FALSE(runes.BlessEventBusy);
    // It gains most where the rune is emptiest for its size.
    const auto share = [&](std::size_t i) { return static_cast<float>(before[i]) / runes.AllRunes()[i]->RuneLevelMax; };
    float emptiest = 1.0f;
    for (std::size_t i = 0; i < before.size(); ++i) emptiest = std::min(emptiest, share(i));
    int blessed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Rune& rune = *runes.AllRunes()[i];
        if (rune.RuneLevel == before[i]) continue;
        ++blessed;
        EXPECT_EQ(rune.RuneLevel, before[i] + rune.BlessingGain());
        EXPECT_FLOAT_EQ(share(i), emptiest);
    }
    EXPECT_EQ(blessed, 1);
}

// The bot leaves each event cell by its arrow, through the pointer (the
// first, the free chest, opened on the way).
TEST_F(AutoplayTest, TheBotLeavesEventCellsByTheirArrows) {
    Start(RunStarter::EASY, 1.0f, 26);
    int level = -1, luck = -1;
    ASSERT_TRUE(PlayUntil([&] {
        const GameManager* d = Director();
        if (d && level < 0) {
            level = d->InternalDifficulty;
            luck = d->LuckyCounter;
        }
        return _app->AutoPlay()->GetTally().eventsPassed >= 2 || (d && d->PlayerIsDead);
    }, 900.0f)) << Where();
    const AutoPlayer::Tally& tally = _app->AutoPlay()->GetTally();
    EXPECT_EQ(tally.eventsPassed, 2);
    EXPECT_GE(tally.eventArrowClicks, 2);
    const GameManager* director = Director();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->InternalDifficulty, level + 2);  // raised on entering each
    EXPECT_GE(tally.chestsOpened, 1);
    (void)luck;
    const auto* mover = engine().ActiveScene().FindObjectOfType<TableMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_GE(mover->MoveIndex(), 6);  // two halls of at least two cells, and their turns
    EXPECT_EQ(Report().events, 2);
}

// The bot opens the free chest and a locked one with the key the easy early
// game gives there, takes what they raise through the pointer, and leaves
// both completed: runes and coins from the chests, the key spent.
TEST_F(AutoplayTest, TheBotOpensTheChestsAndTakesWhatTheyRaise) {
    Start(RunStarter::EASY, 1.0f, 26);
    bool freeDone = false, lockedDone = false;
    int items = 0, coins = 0;
    const TurnEventHandler* counted = nullptr;
    // Counts what each completed chest cell raised, once.
    const auto watch = [&] {
        const auto* mover = engine().ActiveScene().FindObjectOfType<TableMover>();
        const DungeonCellPiece* cell = mover ? mover->CurrentCell() : nullptr;
        const TurnEventHandler* handler = cell ? cell->Handler() : nullptr;
        if (!handler || !handler->EventComplete || handler == counted) return;
        const TurnEventName event = handler->GetEventName();
        if (event != TurnEventName::FreeChest && event != TurnEventName::LockedChest) return;
        counted = handler;
        (event == TurnEventName::FreeChest ? freeDone : lockedDone) = true;
        for (int i = 0; i < 2; ++i) {
            const ChestBehavior* chest = handler->ChestOf(i);
            if (!chest || chest->Closed()) continue;
            for (ChestContent c : chest->Loot()) {
                items += c == ChestContent::Empty ? 0 : 1;
                coins += c == ChestContent::Coin ? 1 : 0;
            }
        }
    };
    ASSERT_TRUE(PlayUntil([&] {
        const GameManager* d = Director();
        return (freeDone && lockedDone && d && d->RoundInPlay()) || (d && d->PlayerIsDead);
    }, 3000.0f, watch)) << Where();
    const AutoPlayer::Tally& tally = _app->AutoPlay()->GetTally();
    EXPECT_GE(tally.chestsOpened, 2);
    EXPECT_GE(tally.lootTaken, items) << "every raised item taken";
    const auto* runes = engine().ActiveScene().FindObjectOfType<RuneManager>(true);
    ASSERT_NE(runes, nullptr);
    EXPECT_GE(runes->RunesDroppedAllDay() + runes->GetRuneCount(), 2) << "the free chest's runes taken";
    const LootManager* loot = LootManager::Instance();
    ASSERT_NE(loot, nullptr);
    EXPECT_GE(loot->TotalKeysSpent(), 1) << "the locked chest took the key the easy early game gives there";
    EXPECT_GE(loot->GetCoinCount() + loot->TotalCoinsSpent(), coins);
    const AutoPlayModule::Report report = Report();
    EXPECT_EQ(report.coins, loot->GetCoinCount());
    EXPECT_EQ(report.keys, loot->GetKeyCount());
}

// At a sacrifice pad with charges to spare the bot wakes the pad, lays its
// runes on it through their keys and confirms with the pointer: the pad's
// cell is complete, the charges are gone and its reward has come.
TEST_F(AutoplayTest, TheBotSacrificesSpareChargesAtAPad) {
    Start(RunStarter::EASY, 1.0f, 26);
    const TurnEventHandler* pad = nullptr;
    int levelsBefore = 0, levelsAfter = 0;
    const auto watch = [&] {
        const auto* mover = engine().ActiveScene().FindObjectOfType<TableMover>();
        const DungeonCellPiece* cell = mover ? mover->CurrentCell() : nullptr;
        const TurnEventHandler* handler = cell ? cell->Handler() : nullptr;
        const auto* runes = engine().ActiveScene().FindObjectOfType<RuneManager>(true);
        if (!handler || handler->GetEventName() != TurnEventName::Sacrifice || !runes) return;
        const SacpadBehavior* sacpad = handler->SacpadOf();
        if (!sacpad) return;
        if (sacpad->GetState() == SacpadBehavior::State::Active && sacpad->SacIndex() == 0) levelsBefore = runes->GetRuneCount();
        if (sacpad->GetState() == SacpadBehavior::State::Used && pad != handler) {
            pad = handler;
            levelsAfter = runes->GetRuneCount();
        }
    };
    ASSERT_TRUE(PlayUntil([&] {
        const GameManager* d = Director();
        return _app->AutoPlay()->GetTally().sacrifices >= 1 || (d && d->PlayerIsDead);
    }, 3000.0f, watch)) << Where();
    ASSERT_EQ(_app->AutoPlay()->GetTally().sacrifices, 1) << Where();
    // The confirm click plays out over a few frames.
    ASSERT_TRUE(PlayUntil([&] { return pad != nullptr; }, 5.0f, watch)) << Where();
    EXPECT_TRUE(pad->EventComplete);
    EXPECT_FALSE(pad->DenyEscape);
    const SacpadBehavior::Outcome paid = pad->SacpadOf()->LastOutcome();
    EXPECT_NE(paid.reward, SacpadBehavior::Reward::Nothing);
    EXPECT_LE(levelsAfter, levelsBefore - SacpadBehavior::FEWEST_RUNES) << "the charges laid on the pad are spent";
    EXPECT_EQ(Report().sacrifices, 1);
    EXPECT_EQ(Report().buffs, static_cast<int>(LootManager::Instance()->BuffStack.size()));
}

// The first escape door stands at the end of the eleventh to thirteenth hall.
// This run holds the three escape keys by then (the treasure key from a
// locked chest, the well's and the shop's) and leaves the dungeon through
// that door: unlocked with one click, opened with the next, the finale.
TEST_F(AutoplayTest, ASeededEasyRunAtFullSkillEscapesThroughItsFirstEscapeDoor) {
    Start(RunStarter::EASY, 1.0f, 21);
    int eventsAtTheDoor = -1;
    const bool reached = PlayUntil([&] { return engine().ActiveScene().Name() == "VictoryScreen"; }, 2400.0f, [&] {
        const GameManager* d = Director();
        if (d && d->PlayerIsDead && eventsAtTheDoor < 0) eventsAtTheDoor = _app->AutoPlay()->GetTally().eventsPassed;
    });
    ASSERT_TRUE(reached) << Where();
    EXPECT_TRUE(engine().QuitRequested());
    const AutoPlayModule::Report report = Report();
    EXPECT_EQ(report.result, "escaped") << Where();
    EXPECT_EQ(report.scene, "VictoryScreen");
    EXPECT_EQ(report.escapeDoors, 0) << "it escaped through the first door it reached";
    EXPECT_EQ(report.escapeKeys, 3);
    EXPECT_GE(eventsAtTheDoor, 10) << Where();
    EXPECT_EQ(report.lives, 3);
    // On the way it has played the shops and the wells, through the pointer.
    EXPECT_GT(report.purchases, 0) << Where();
    EXPECT_GT(report.wellThrows, 0) << Where();
    // The run is written as finished, once, with the escape as its last cell and the emerald granted once.
    const auto saved = RunStarter::ReadSavedRun();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->PlayCredits);
    EXPECT_TRUE(saved->LoadToVictoryScreen);
    ASSERT_FALSE(saved->VictoryEventIndexes.empty());
    EXPECT_EQ(saved->VictoryEventIndexes.back(), 6);
    const auto& codes = saved->VictoryLootIndexes;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 20), 1) << "the emerald";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 21), 0) << "no sapphire at the first door";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 22), 0) << "amber only in HardCore";
    EXPECT_EQ(saved->GoldCount, report.gold);
    EXPECT_EQ(saved->BestGolds[0], report.gold) << "the victory screen keeps the bests";
    EXPECT_FLOAT_EQ(saved->BestTimes[0], saved->GameTime);
}

TEST_F(AutoplayTest, AHardRunAtFullSkillSurvivesFiveRoundsOfCurses) {
    Start(RunStarter::HARD, 1.0f, 22);
    int cursedBoards = 0;
    int startLevel = -1;
    // Five rounds, and on through event cells, where the level rises.
    const bool reached = PlayUntil(
        [&] {
            const GameManager* d = Director();
            if (!d) return false;
            if (startLevel < 0) startLevel = d->InternalDifficulty;
            return d->PlayerIsDead || (d->GetHallsComplete() >= 5 && d->InternalDifficulty > startLevel);
        },
        900.0f,
        [&] {
            const GameManager* d = Director();
            const HiddenWordManager* board = Board();
            if (!d || !board) return;
            if (d->RoundInPlay() && board->GetNumberCurseWords() > 0) ++cursedBoards;
        });
    ASSERT_TRUE(reached) << Where();
    const GameManager* director = Director();
    ASSERT_NE(director, nullptr);
    EXPECT_GE(director->GetHallsComplete(), 5) << Where();
    EXPECT_FALSE(director->PlayerIsDead);
    EXPECT_GT(cursedBoards, 0) << "no round had cursed words";
    EXPECT_GT(director->InternalDifficulty, startLevel) << "the level did not rise at an event cell";
}

// A player who stops finding words leaves the destabilizer's countdown to run
// out: on Hard it then shakes a word loose, on Easy's first levels never.
TEST_F(AutoplayTest, TheDestabilizerShakesAWordLooseOnHardButNotOnEasysFirstLevel) {
    struct Case {
        int difficulty;
        bool shakes;
    };
    for (const Case c : {Case{RunStarter::HARD, true}, Case{RunStarter::EASY, false}}) {
        SCOPED_TRACE(c.difficulty);
        Start(c.difficulty, 0.5f, 25);
        bool dealt = false;
        int shaken = 0, shaking = 0;
        const bool ended = PlayUntil(
            [&] {
                const GameManager* d = Director();
                dealt = dealt || (d && d->RoundInPlay());
                return dealt && d && !d->RoundInPlay();
            },
            400.0f,
            [&] {
                // A player without runes: their reveals would keep it finding words.
                if (RuneManager* runes = engine().ActiveScene().FindObjectOfType<RuneManager>(true)) {
                    for (const Ref<Rune>& rune : runes->AllRunes()) {
                        if (rune) rune->RuneLevel = 0;
                    }
                }
                const HiddenWordManager* board = Board();
                if (!board) return;
                shaken += std::max(0, board->DestabilizedWords() - shaking);
                shaking = board->DestabilizedWords();
            });
        ASSERT_TRUE(ended) << Where();
        ASSERT_NE(Director(), nullptr);
        EXPECT_EQ(Director()->InternalDifficulty, 1);
        if (c.shakes) EXPECT_GT(shaken, 0) << "the destabilizer never shook a word";
        else EXPECT_EQ(shaken, 0);
    }
}

TEST_F(AutoplayTest, AtSkillZeroTheRunEndsOnTheBoardOfDead) {
    Start(RunStarter::EASY, 0.0f, 23);
    const bool reached = PlayUntil([&] {
        const GameManager* d = Director();
        return d && d->OnDeadBoard();
    }, 900.0f);
    ASSERT_TRUE(reached) << Where();
    // The bot finds nothing, so the board of DEAD waits.
    engine().StepSeconds(5.0f);
    const GameManager* director = Director();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->OnDeadBoard());
    EXPECT_EQ(director->BigWord(), "DEAD");
    EXPECT_EQ(director->GetLives(), 0);
    const AutoPlayModule::Report report = Report();
    EXPECT_EQ(report.result, "dead");
    EXPECT_EQ(report.scene, "MainGame");
    EXPECT_EQ(_app->AutoPlay()->GetTally().wordsTyped, 0);
    EXPECT_GE(report.rounds, 3);  // one round for each of Easy's lives
}

// The unfound death word takes the only life while cursed words are still
// shaking off the board; the game over clears the board under them. The round
// end must not be left waiting on them: seeds that once stalled it (2, 3, 7, 8)
// among others that did not.
TEST_F(AutoplayTest, AHardCoreDeathLeavesNoRoundEndWaitingOnRevealedWords) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::LogLines log;
        Start(RunStarter::HARD, 0.0f, seed, true);
        ASSERT_TRUE(PlayUntil([&] { return Director() && Director()->OnDeadBoard(); }, 600.0f)) << Where();
        engine().StepSeconds(HiddenWord::CURSED_SHAKE_TIME + GameManager::STALL_LOG_SECONDS);
        EXPECT_EQ(Board()->WordsBeingRevealed, 0);
        EXPECT_EQ(log.Count("The round has waited over"), 0);
        EXPECT_TRUE(Director()->OnDeadBoard());
        TearDown();
    }
}

// Something in front of the raised arrow: the bot says what its clicks meet,
// and once the way is clear the run goes on.
TEST_F(AutoplayTest, ABlockedArrowIsReportedAndTheRunGoesOnOnceItIsClear) {
    test::LogLines log;
    Start(RunStarter::EASY, 1.0f, 21);
    const auto raisedArrow = [&]() -> ContinueButton* {
        for (ContinueButton* arrow : engine().ActiveScene().FindObjectsOfType<ContinueButton>()) {
            if (arrow->IsRaised() && !arrow->DisableInteract) return arrow;
        }
        return nullptr;
    };
    ASSERT_TRUE(PlayUntil([&] { return raisedArrow() != nullptr; }, 400.0f)) << Where();
    GameObject& boulder = engine().ActiveScene().CreateObject("Boulder");
    boulder.transform().SetPosition(raisedArrow()->ClickPoint());
    boulder.AddComponent<BoxCollider>(Vec3(1.5f));
    const int halls = Director()->GetHallsComplete();
    const int clicks = _app->AutoPlay()->GetTally().arrowClicks;

    PlayUntil([] { return false; }, 15.0f);
    EXPECT_EQ(log.Count("the round-end arrow has ignored 10 clicks; the pointer meets 'Boulder'"), 1);
    EXPECT_GE(_app->AutoPlay()->GetTally().arrowClicks, clicks + 10);
    EXPECT_NE(raisedArrow(), nullptr);

    engine().ActiveScene().Destroy(boulder);
    EXPECT_TRUE(PlayUntil([&] { return Director()->GetHallsComplete() > halls; }, 200.0f)) << Where();
}

TEST_F(AutoplayTest, AtHalfSkillTheRunReachesTheVictoryScreenAfterItsLastLife) {
    // HardCore: one life, and a death word on every board that half the words leave unfound sooner or later.
    Start(RunStarter::EASY, 0.5f, 24, true);
    const bool reached = PlayUntil([&] { return engine().ActiveScene().Name() == "VictoryScreen"; }, 1500.0f);
    ASSERT_TRUE(reached) << Where();
    // The bot found a word of the board of DEAD, and the game ended itself there.
    EXPECT_TRUE(engine().QuitRequested());
    EXPECT_EQ(_app->AutoPlay()->GetTally().deadBoardWords, 1);
    const AutoPlayModule::Report report = Report();
    EXPECT_EQ(report.result, "dead");
    EXPECT_EQ(report.scene, "VictoryScreen");
    EXPECT_EQ(report.lives, 0);
    EXPECT_GE(report.rounds, 1);
    const auto saved = RunStarter::ReadSavedRun();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->LoadToVictoryScreen);
    EXPECT_FALSE(saved->PlayCredits);
}

TEST(AutoplayCommandLineTest, AHeadlessAutoplayPrintsOneJsonLine) {
    const std::filesystem::path exe = std::filesystem::path(LEX_TEST_DATA_DIR).parent_path() / "lexidelve";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe << " is built with the tests (ninja lexidelve)";
    test::TempDir temp;
    const std::string command = exe.string() + " --headless --new-run --autoplay=1 --seed 5 --frames 600 --save-dir " +
                                (temp.Path() / "save").string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    // Exactly one line, and it is the report: its members in order, with their types.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    const std::optional<Json> report = ParseJson(out);
    ASSERT_TRUE(report && report->is_object()) << out;
    std::vector<std::string> keys;
    for (const auto& [key, value] : report->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"rounds", "events", "escapeDoors", "curses", "lives", "gold", "level", "halls",
                                              "coins", "keys", "escapeKeys", "purchases", "tips", "wellThrows",
                                              "shopKey", "wellKey", "result", "scene", "runesUsed", "buffs", "sacrifices"}));
    ASSERT_TRUE((*report)["runesUsed"].is_object());
    EXPECT_EQ((*report)["runesUsed"].size(), 8u);
    for (const auto& [kind, uses] : (*report)["runesUsed"].items()) EXPECT_TRUE(uses.is_number_integer()) << kind;
    for (const char* key : {"rounds", "events", "escapeDoors", "curses", "lives", "gold", "level", "halls", "coins", "keys",
                            "escapeKeys", "purchases", "tips", "wellThrows", "shopKey", "wellKey", "buffs", "sacrifices"}) {
        EXPECT_TRUE((*report)[key].is_number_integer()) << key;
    }
    const std::string result = (*report)["result"].get<std::string>();
    EXPECT_TRUE(result == "dead" || result == "escaped" || result == "running") << result;
    EXPECT_EQ((*report)["scene"], "MainGame");
}
