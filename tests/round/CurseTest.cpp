// The curses: the meter's marks and the cursing, each curse's strike and
// lifting as the director and the board see them, the double life loss
// under high stakes, the screen effect against the curse rounds owed, and a
// run saved and continued in the middle of its curses.
#include "RoundFixture.h"

#include "engine/core/Random.h"
#include "persistence/GameData.h"
#include "persistence/GameDataJson.h"
#include "powers/Curse.h"
#include "powers/CurseHighStakes.h"
#include "presentation/CurseCamFXController.h"
#include "presentation/CurseMeterMarks.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace lex::test {
namespace {

enum Kind { DEATH_WORD, DUMDUM, HIGH_STAKES, INCREASE_GOAL, RUNELESS, TIMELESS };

class CurseTest : public RoundTest {
protected:
    Curse& Nth(int k) const { return *curses->AllTheCurses()[static_cast<std::size_t>(k)].Get(); }
    int Active() const {
        int n = 0;
        for (int k = 0; k < Curses::KINDS; ++k) n += Nth(k).IsActive ? 1 : 0;
        return n;
    }
    // A round start's strikes, to the end.
    void Strike() {
        curses->UseActiveCurses();
        for (int i = 0; i < 2000 && curses->IsManagingCurses(); ++i) engine().StepFrames(1);
        ASSERT_FALSE(curses->IsManagingCurses());
    }
    void SetMeter(int marks) {
        GameData data;
        data.CurseMeterLevel = marks;
        curses->LoadData(data);
    }
    void LoadRounds(const std::vector<int>& rounds) {
        GameData data;
        data.CurseSimple = rounds;
        curses->LoadData(data);
    }
    std::string CountShown(int k) const { return cursePanel.looks[static_cast<std::size_t>(k)].curseCountText->text; }
    bool IconShown(int k) const { return cursePanel.looks[static_cast<std::size_t>(k)].visualMainObject->ActiveSelf(); }
    bool MarkerShown(int k) const { return cursePanel.looks[static_cast<std::size_t>(k)].myAttentionGrabber->ActiveSelf(); }
    int MarksShown() const { return meter.marks->MarkIndex(); }
    int DisabledRunes() const {
        int n = 0;
        for (int i = 0; i < RuneManager::RUNE_KINDS; ++i) n += runes->RuneAt(i)->DisabledByCurse ? 1 : 0;
        return n;
    }
    // Only runes with charges can be disabled.
    void ChargeRunes() {
        for (int i = 0; i < RuneManager::RUNE_KINDS; ++i) runes->RuneAt(i)->RuneLevel = 1;
    }
};

TEST_F(CurseTest, FillsAddOneMarkEveryStepInTurn) {
    for (int i = 0; i < 3; ++i) curses->FillCurseMeter();
    EXPECT_TRUE(curses->CinematicPlaying);
    // A mark every 0.85 s (0.25 s to show it, then 0.6 s).
    const struct {
        float at;
        int shown;
        bool playing;
    } steps[] = {{0.2f, 0, true}, {0.3f, 1, true}, {1.15f, 2, true}, {2.0f, 3, true}, {2.6f, 3, false}};
    float now = 0.0f;
    for (const auto& s : steps) {
        engine().StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(MarksShown(), s.shown) << s.at;
        EXPECT_EQ(curses->CinematicPlaying, s.playing) << s.at;
    }
    EXPECT_EQ(curses->GetCurseMeter(), 3);
    EXPECT_EQ(curses->Fills(), 3);
    EXPECT_EQ(Active(), 0);
}

TEST_F(CurseTest, TheEighthMarkEmptiesTheMeterAndCursesThePlayer) {
    SetMeter(7);
    EXPECT_EQ(MarksShown(), 7);
    curses->FillCurseMeter();
    engine().StepSeconds(2.15f);  // 0.25 + 1 + 0.4 + 0.6 = 2.25 s
    EXPECT_TRUE(curses->CinematicPlaying);
    EXPECT_EQ(curses->GetCurseMeter(), 0);
    EXPECT_EQ(Active(), 1);
    engine().StepSeconds(0.2f);
    EXPECT_FALSE(curses->CinematicPlaying);
    EXPECT_EQ(MarksShown(), 0);
    EXPECT_EQ(curses->CursesReceived(), 1);
    EXPECT_EQ(gm->LootThisIndex(), (std::vector<int>{16}));
    for (int k = 0; k < Curses::KINDS; ++k) {
        // The new curse waits for the next round start: nothing shows yet.
        EXPECT_EQ(Nth(k).RemainingCharges, Nth(k).IsActive ? 3 : 0) << k;
        EXPECT_FALSE(IconShown(k)) << k;
    }
    EXPECT_NEAR(curses->Intensity(), std::sqrt(0.24f), 1e-5f);
}

TEST_F(CurseTest, TheCurseChosenIsOneNotYetActive) {
    for (int missing = 0; missing < Curses::KINDS; ++missing) {
        for (int k = 0; k < Curses::KINDS; ++k) {
            Nth(k).IsActive = k != missing;
            Nth(k).RemainingCharges = k != missing ? 1 : 0;
        }
        curses->CursePlayer();
        EXPECT_EQ(Active(), 6) << missing;
        EXPECT_EQ(Nth(missing).RemainingCharges, 3) << missing;
    }
    // All six on the player: only the meter empties, and the curse is still recorded.
    LogLines log;
    curses->CursePlayer();
    EXPECT_EQ(log.Count("No more curses"), 1);
    EXPECT_EQ(curses->CursesReceived(), 7);
    EXPECT_EQ(gm->LootThisIndex(), std::vector<int>(7, 16));
}

TEST_F(CurseTest, TheChoiceFollowsTheSeedAndSparesHardCoreTheHighStakes) {
    auto chosen = [this](std::uint64_t seed) {
        for (int k = 0; k < Curses::KINDS; ++k) {
            Nth(k).IsActive = false;
            Nth(k).RemainingCharges = 0;
        }
        Random::Seed(seed);
        curses->CursePlayer();
        for (int k = 0; k < Curses::KINDS; ++k) {
            if (Nth(k).IsActive) return k;
        }
        return -1;
    };
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const int k = chosen(seed);
        EXPECT_EQ(chosen(seed), k) << seed;  // the same seed, the same curse
        seen.insert(k);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));

    GameData hardCore;
    hardCore.HardCore = true;
    hardCore.Lives = 1;
    gm->LoadData(hardCore);
    LogLines log;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) EXPECT_NE(chosen(seed), HIGH_STAKES) << seed;
    EXPECT_EQ(log.Count("It's hardcore, no high stakes."), 60);
}

// Each curse over its three rounds: what its strike does to the round, the
// count on its icon, and its lifting at the end of the third round.
TEST_F(CurseTest, EachCurseStrikesThreeRoundsAndIsLifted) {
    struct Case {
        Kind kind;
        std::function<bool()> struck;  // its harm is on the round
    };
    float goalBefore = 0.0f;
    const Case cases[] = {
        {DEATH_WORD, [&] { return hwm->DeathWord && hwm->DeathWord->IsDeathWord; }},
        {DUMDUM, [&] { return Word("CAT")->IsDumDum && Word("DOG")->IsDumDum && !Word("BIRD")->IsDumDum; }},
        {HIGH_STAKES, [&] { return static_cast<CurseHighStakes&>(Nth(HIGH_STAKES)).ReadyToKill; }},
        {INCREASE_GOAL, [&] {
             const float raised = gm->GetCurrentGoalThreshold() - goalBefore;
             return raised >= 10.0f && raised <= 15.0f;
         }},
        {RUNELESS, [&] { return DisabledRunes() > 0; }},
        {TIMELESS, [&] { return gm->_fasterCountDown; }},
    };
    ChargeRunes();
    for (const Case& c : cases) {
        SCOPED_TRACE(Nth(c.kind).GetCurseName());
        Nth(c.kind).ActivateCurse();
        for (int round = 0; round < 3; ++round) {
            hwm->DestroyHiddenWords();
            engine().StepFrames(1);
            Generate({"BIRD", "CAT", "DOG", "TREE"});
            gm->DetermineScoreGoal(1);
            goalBefore = gm->GetCurrentGoalThreshold();
            Strike();
            EXPECT_TRUE(c.struck()) << round;
            EXPECT_TRUE(cursePanel.root->ActiveSelf());
            EXPECT_TRUE(IconShown(c.kind));
            EXPECT_TRUE(MarkerShown(c.kind));  // from its first strike on
            EXPECT_EQ(CountShown(c.kind), std::to_string(3 - round));
            EXPECT_EQ(Nth(c.kind).RemainingCharges, 2 - round);
            curses->StopAllCurses();  // the round ends
            EXPECT_EQ(Nth(c.kind).IsActive, round < 2) << round;
        }
        EXPECT_FALSE(IconShown(c.kind));
        EXPECT_FALSE(cursePanel.root->ActiveSelf());
        // The lasting harms go with the curse.
        EXPECT_FALSE(static_cast<CurseHighStakes&>(Nth(HIGH_STAKES)).ReadyToKill);
        EXPECT_EQ(DisabledRunes(), 0);
        EXPECT_FALSE(gm->_fasterCountDown);
        EXPECT_FLOAT_EQ(curses->Intensity(), 0.0f);
    }
}

TEST_F(CurseTest, InactiveCursesDoNotStrike) {
    Generate({"BIRD", "CAT", "DOG", "TREE"});
    Strike();
    EXPECT_FALSE(cursePanel.root->ActiveSelf());
    EXPECT_FALSE(hwm->DeathWord);
    EXPECT_FALSE(Word("CAT")->IsDumDum);
    EXPECT_FALSE(gm->_fasterCountDown);
}

TEST_F(CurseTest, UnderHighStakesALostLifeCostsTwo) {
    Nth(HIGH_STAKES).ActivateCurse();
    gm->LoseLife();  // received this round: no harm yet
    EXPECT_EQ(gm->GetLives(), 2);
    EXPECT_EQ(gm->ExtraLife(), 3);
    Strike();
    gm->LoseLife();
    EXPECT_EQ(gm->GetLives(), 1);
    EXPECT_FALSE(gm->PlayerIsDead);
    EXPECT_EQ(gm->LootThisIndex(), (std::vector<int>{18, 19, 18, 18}));
}

TEST_F(CurseTest, OnceHighStakesIsLiftedALifeCostsOne) {
    Nth(HIGH_STAKES).ActivateCurse();
    for (int round = 0; round < 3; ++round) {
        Strike();
        curses->StopAllCurses();
    }
    gm->LoseLife();
    EXPECT_EQ(gm->GetLives(), 2);
}

TEST_F(CurseTest, TheScreenEffectGrowsWithTheRoundsOwed) {
    const CurseCamFXController* fx = scene().FindObjectOfType<CurseCamFXController>();
    ASSERT_NE(fx, nullptr);
    const struct {
        std::vector<int> rounds;
        float intensity;
    } cases[] = {
        {{3, 0, 0, 0, 0, 0}, std::sqrt(0.24f)},  // one fresh curse
        {{3, 3, 0, 0, 0, 0}, std::sqrt(0.48f)},  // two
        {{0, 1, 0, 2, 0, 0}, std::sqrt(0.24f)},  // rounds owed count, not curses
        {{3, 3, 3, 3, 1, 0}, 1.0f},              // 13 rounds: full strength
        {{3, 3, 3, 3, 3, 3}, 1.0f},
        {{0, 0, 0, 0, 0, 0}, 0.0f},              // all gone: the room's own look
    };
    for (const auto& c : cases) {
        LoadRounds(c.rounds);
        engine().StepFrames(1);
        const float t = c.intensity;
        EXPECT_NEAR(curses->Intensity(), t, 1e-5f);
        EXPECT_NEAR(look->post.contrast, 10.0f + t * 20.0f, 1e-3f);
        EXPECT_NEAR(look->post.saturation, -8.0f + t * -42.0f, 1e-3f);
        EXPECT_NEAR(look->post.hueShift, -10.0f * t, 1e-3f);
        EXPECT_NEAR(look->post.vignetteIntensity, 0.34f + t * 0.16f, 1e-4f);
        EXPECT_NEAR(look->post.grainIntensity, 0.08f + t * 0.92f, 1e-4f);
    }
}

TEST_F(CurseTest, TheEffectEasesAsTheRoundsAreStruckAndEndsWithTheCurse) {
    Nth(TIMELESS).ActivateCurse();
    curses->UpdateCameraFX();
    const float expected[] = {std::sqrt(0.16f), std::sqrt(0.08f), 0.0f};
    for (float t : expected) {
        Strike();
        curses->StopAllCurses();  // the round end recomputes it
        engine().StepFrames(1);
        EXPECT_NEAR(curses->Intensity(), t, 1e-5f);
    }
    EXPECT_FLOAT_EQ(look->post.contrast, 10.0f);
    EXPECT_FLOAT_EQ(look->post.grainIntensity, 0.08f);
}

TEST_F(CurseTest, TheBreakerTakesMarksOffButNeverBelowNothing) {
    SetMeter(5);
    LogLines log;
    curses->RemoveCurseFill(3);
    EXPECT_EQ(curses->GetCurseMeter(), 2);
    EXPECT_EQ(MarksShown(), 2);
    curses->RemoveCurseFill(4);
    EXPECT_EQ(curses->GetCurseMeter(), 0);
    curses->RemoveCurseFill(1);  // an empty meter: nothing, not even the effect
    EXPECT_EQ(curses->GetCurseMeter(), 0);
    Nth(RUNELESS).ActivateCurse();
    curses->RemoveCurseFill(2);
    EXPECT_TRUE(Nth(RUNELESS).IsActive);  // marks only: an active curse stays
}

// A run quit in the middle of two curses and a half-full meter: the continue
// owes the same rounds, shows the same marks and grading, and the curses
// strike on from where they were.
TEST_F(CurseTest, AContinuedRunKeepsItsCursesAndMeter) {
    Nth(DUMDUM).ActivateCurse();
    Nth(TIMELESS).ActivateCurse();
    Generate({"BIRD", "CAT", "DOG", "TREE"});
    Strike();
    curses->StopAllCurses();
    for (int i = 0; i < 5; ++i) curses->FillCurseMeter();
    engine().StepSeconds(5.0f);
    GameData saved;
    curses->SaveData(saved);
    EXPECT_EQ(saved.CurseSimple, (std::vector<int>{0, 2, 0, 0, 0, 2}));
    EXPECT_EQ(saved.CurseMeterLevel, 5);
    const std::optional<GameData> read = GameDataJson::Read(GameDataJson::Write(saved));
    ASSERT_TRUE(read);

    // The continued run's scene: the same pieces, freshly made.
    Scene& s = scene();
    Curses::Meter meter2 = Curses::DeskMeter(s, s.CreateObject("Desk2").transform(), Vec3(0.0f), 0.0f, 1.0f);
    GameObject& canvas = s.CreateObject("Canvas2");
    canvas.AddComponent<RectTransform>();
    Curses::Panel panel2 = Curses::CursePanel(s, canvas.transform());
    CurseManager& continued = Curses::AddCurses(s, s.CreateObject("Run2"), meter2, panel2, look);
    engine().StepFrames(1);
    GameData copy = *read;
    continued.LoadData(copy);
    EXPECT_EQ(continued.GetCurseMeter(), 5);
    EXPECT_EQ(meter2.marks->MarkIndex(), 5);
    EXPECT_NEAR(continued.Intensity(), std::sqrt(0.32f), 1e-5f);
    const auto curse = [&continued](int k) -> Curse& { return *continued.AllTheCurses()[static_cast<std::size_t>(k)].Get(); };
    for (int k = 0; k < Curses::KINDS; ++k) EXPECT_EQ(curse(k).IsActive, k == DUMDUM || k == TIMELESS) << k;

    gm->_fasterCountDown = false;  // the flags come back with the next strike
    continued.UseActiveCurses();
    for (int i = 0; i < 2000 && continued.IsManagingCurses(); ++i) engine().StepFrames(1);
    EXPECT_TRUE(gm->_fasterCountDown);
    EXPECT_EQ(panel2.looks[TIMELESS].curseCountText->text, "2");
    continued.StopAllCurses();
    continued.UseActiveCurses();
    for (int i = 0; i < 2000 && continued.IsManagingCurses(); ++i) engine().StepFrames(1);
    EXPECT_EQ(panel2.looks[TIMELESS].curseCountText->text, "1");
    continued.StopAllCurses();
    EXPECT_FALSE(curse(TIMELESS).IsActive);
    EXPECT_FALSE(curse(DUMDUM).IsActive);
    EXPECT_FALSE(gm->_fasterCountDown);
}

}  // namespace
}  // namespace lex::test
