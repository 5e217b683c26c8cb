// The permanent buffs at a round's start, over what the run director and the
// board hold: what each does at once, what it arms for the round, the shows
// it plays, and the loot manager's sequence waiting on a busy buff.
#include "persistence/GameData.h"
#include "powers/BoardWord.h"
#include "powers/CurseManager.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "powers/RuneBoard.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneReveal.h"
#include "tests/powers/RuneFixture.h"

#include <string>

namespace lex {
namespace {

// A word that counts its reveal-first letters.
class CountingWord : public BoardWord {
public:
    void Interact() override {}
    void MouseOverStart() override {}
    void MouseOverEnd() override {}
    void MakeBonanzaWord() override {}
    void RemoveCurseOrDumDum() override {}
    void RevealFirstActivate() override {}
    void RevealFirstNextLetter() override { ++firstLetters; }
    std::vector<BoardLetter*> BoardLetters() const override { return {}; }
    int firstLetters = 0;
};

class WordsBoard : public Component, public RuneBoard {
public:
    std::vector<BoardWord*> GetBoardWords() const override {
        std::vector<BoardWord*> out;
        for (const Ref<CountingWord>& w : words) {
            if (w) out.push_back(w.Get());
        }
        return out;
    }
    int GetNumberCurseWords() const override { return 0; }
    void SetRevealActive(bool) override {}
    std::vector<Ref<CountingWord>> words;
};

class PermaBuffTest : public test::RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        Build();
        loot = &scene().CreateObject("Loot").AddComponent<LootManager>();
        board = &scene().CreateObject("Board").AddComponent<WordsBoard>();
        curses = &scene().CreateObject("Curses").AddComponent<CurseManager>();
        engine().StepFrames(1);
    }
    void Words(int n) {
        for (int i = 0; i < n; ++i) board->words.emplace_back(&board->gameObject().AddComponent<CountingWord>());
    }
    int FirstLetters() const {
        int sum = 0;
        for (const Ref<CountingWord>& w : board->words) sum += w->firstLetters;
        return sum;
    }
    void CurseMeter(int level) {
        GameData data;
        data.CurseMeterLevel = level;
        curses->LoadData(data);
    }
    // Runs the loot manager's sequence to its end; false if it never ends.
    bool RunSequence() {
        loot->StartRoutine(loot->BuffRoutine());
        return SequenceEnds();
    }
    bool SequenceEnds() {
        for (int i = 0; i < 600 && loot->IsBusy; ++i) engine().StepFrames(1);
        return !loot->IsBusy;
    }

    LootManager* loot = nullptr;
    WordsBoard* board = nullptr;
    CurseManager* curses = nullptr;
};

TEST_F(PermaBuffTest, EachBuffActsAtTheRoundsStartAsItsKindSays) {
    struct Case {
        PermaBuffType type;
        bool goalAtMinimum;
        int words, curseMeter;
        int shows, bonanza, lantern;
        float goalReduced;
        int firstLetters, curseMeterAfter;
    };
    using P = PermaBuffType;
    const Case cases[] = {
        {P::SuperReveal, false, 3, 0, 1, 0, 0, 0.0f, 0, 0},
        {P::SuperFirst, false, 4, 0, 1, 0, 0, 0.0f, 4, 0},    // fewer than ten words: each once
        {P::SuperFirst, false, 14, 0, 1, 0, 0, 0.0f, 10, 0},  // the first ten only
        {P::SuperBonanza, false, 3, 0, 0, 1, 0, 0.0f, 0, 0},
        {P::SuperScale, false, 3, 0, 1, 0, 0, 10.0f, 0, 0},
        {P::SuperScale, true, 3, 0, 0, 0, 0, 0.0f, 0, 0},     // at its lowest: nothing
        {P::SuperLantern, false, 3, 0, 0, 0, 1, 0.0f, 0, 0},
        {P::SuperCurse, false, 3, 6, 1, 0, 0, 0.0f, 0, 2},
        {P::SuperCurse, false, 3, 3, 1, 0, 0, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        scene().CreateObject("RevealRune").AddComponent<RuneReveal>();
        scene().CreateObject("CurseBreakerRune").AddComponent<RuneCurseBreaker>();
        engine().StepFrames(1);
        director->goalAtMinimum = c.goalAtMinimum;
        Words(c.words);
        CurseMeter(c.curseMeter);
        loot->DropPermaBuff(c.type);
        const int floaties = loot->FloatiesMade();
        const std::string what = "buff " + std::to_string(static_cast<int>(c.type)) + " words " + std::to_string(c.words);
        ASSERT_TRUE(RunSequence()) << what;
        PermaBuffBehavior& buff = *loot->BuffStack.front();
        EXPECT_EQ(buff.RoundsActivated(), 1) << what;
        EXPECT_EQ(buff.Shows(), c.shows) << what;
        EXPECT_EQ(loot->FloatiesMade() - floaties, c.shows) << what;  // every show floats the buff's icon
        EXPECT_FALSE(buff.IsBusy) << what;
        EXPECT_EQ(director->bonanzaArmed, c.bonanza) << what;
        EXPECT_EQ(director->lanternArmed, c.lantern) << what;
        EXPECT_FLOAT_EQ(director->goalReduced, c.goalReduced) << what;
        EXPECT_EQ(FirstLetters(), c.firstLetters) << what;
        EXPECT_EQ(curses->GetCurseMeter(), c.curseMeterAfter) << what;
    }
}

// The first word's letter at once, each further word a little later: the
// sequence waits on the buff until the last.
TEST_F(PermaBuffTest, TheSequenceWaitsWhileTheRevealFirstBuffWorks) {
    Words(6);
    loot->DropPermaBuff(PermaBuffType::SuperFirst);
    loot->DropPermaBuff(PermaBuffType::SuperScale);
    loot->StartRoutine(loot->BuffRoutine());
    engine().StepFrames(1);
    PermaBuffBehavior& first = *loot->BuffStack[0];
    EXPECT_TRUE(first.IsBusy);
    EXPECT_EQ(FirstLetters(), 1);
    engine().StepSeconds(3 * PermaBuffBehavior::SUPER_FIRST_WAIT);
    EXPECT_GT(FirstLetters(), 1);
    EXPECT_LT(FirstLetters(), 6);
    EXPECT_EQ(loot->BuffStack[1]->RoundsActivated(), 0);
    ASSERT_TRUE(SequenceEnds());
    EXPECT_EQ(FirstLetters(), 6);
    EXPECT_EQ(loot->BuffStack[1]->RoundsActivated(), 1);
}

// With all six the four with a show play it, the two armed ones play none.
TEST_F(PermaBuffTest, AllSixShowFourTimesAndArmTwo) {
    Words(3);
    for (int t = 0; t < LootManager::PERMA_BUFF_KINDS; ++t) loot->DropPermaBuff(static_cast<PermaBuffType>(t));
    EXPECT_TRUE(loot->GotAllPermabuffs);
    ASSERT_TRUE(RunSequence());
    int shows = 0;
    for (const Ref<PermaBuffBehavior>& b : loot->BuffStack) shows += b->Shows();
    EXPECT_EQ(shows, 4);
    EXPECT_EQ(director->bonanzaArmed, 1);
    EXPECT_EQ(director->lanternArmed, 1);
}

}  // namespace
}  // namespace lex
