// The board: generation, zoom and re-arrangement, loot, curses and the death
// word, judging guesses, hints and the destabilizer alert.
#include "engine/physics/Collider.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "tests/round/RoundFixture.h"

namespace lex::test {
namespace {

// Drives a board of hidden words through its manager and checks what the words, the field and the
// round's counters show afterwards. A test deals a word list with Generate, may mark some words
// with a kind, then submits guesses or calls the manager directly and steps the engine so that
// reveals, glides and fades can play out. Results are read from shared state: the manager's word
// list, the field's scale, the run director's score and lives, and the hint and alert texts.
// Difficulty and unlocks have to be set before the call that reads them. The helpers compare local
// positions, so the field's zoom does not enter into a word-to-slot comparison.
class BoardTest : public RoundTest {
protected:
    // Finds a word and lets its reveal, smash and any re-arrangement run out.
    void Find(const std::string& word) {
        // A failed ASSERT leaves only this helper, not the calling test, so the caller carries on
        // with its own checks.
        ASSERT_TRUE(hwm->SubmitWord(word)) << word;
        // Three seconds outlast the slowest path used here: after a guess that reaches a
        // threshold, the glide is still running at 1.6 s and the new zoom is in place by 3.0 s.
        engine().StepSeconds(3.0f);
    }
    Vec2 LocalXY(const HiddenWord* w) const { return Vec2(w->transform().LocalPosition()); }
    Vec2 SlotXY(int i) const { return Vec2(board.slots[static_cast<std::size_t>(i)]->transform().LocalPosition()); }
};

TEST_F(BoardTest, FirstWordAloneThenTwoAFrame) {
    hwm->ResetGlobalIndex();
    // Called directly, without the Generate helper, so that the counts between frames can be
    // sampled.
    hwm->GenerateHiddenWordList(Words(6, 4));
    EXPECT_TRUE(hwm->BusyInstantiating);
    // Sampled before any frame is stepped: the first word has to exist as soon as the call
    // returns. Six words then arrive as 1, 1+2=3, 3+2=5, and the last one makes 6.
    std::vector<int> counts{static_cast<int>(hwm->GetAllHiddenWords().size())};
    for (int f = 0; f < 5; ++f) {
        engine().StepFrames(1);
        counts.push_back(static_cast<int>(hwm->GetAllHiddenWords().size()));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 3, 5, 6, 6, 6}));
    EXPECT_FALSE(hwm->BusyInstantiating);
    // The maximum score already covers the whole list once generation is over: six words of four
    // letters at 150 each make 900.
    EXPECT_EQ(gm->RoundMaxScore(), 6 * 150);
}

TEST_F(BoardTest, WordsFillTheSlotsInListOrderOnTheField) {
    Generate({"STONE", "NOTE", "TON"});
    const auto words = hwm->GetAllHiddenWords();
    ASSERT_EQ(words.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&words[static_cast<std::size_t>(i)]->transform().Parent()->gameObject(), board.field.Get());
        EXPECT_NEAR(glm::distance(LocalXY(words[static_cast<std::size_t>(i)]), SlotXY(i)), 0.0f, 1e-4f);
        // A word keeps its own fixed scale whatever the size of the board. The zoom sits on the
        // field instead, and three words fall in the band of one to five, which gives 4.5.
        EXPECT_NEAR(words[static_cast<std::size_t>(i)]->transform().LocalScale().x, HiddenWordManager::WORD_SCALE, 1e-5f);
    }
    EXPECT_FLOAT_EQ(FieldScale(), 4.5f);
}

// 162 words plus two of unusable length make 164 entries for 160 slots. Four entries find no slot
// and log a line each; of the 160 that do, two get no plate, which leaves 158 words to count and
// score.
TEST_F(BoardTest, TooManyWordsAndOddLengthsAreSkipped) {
    LogLines log;
    std::vector<std::string> words = Words(162, 3);
    words.insert(words.begin(), {"AB", "ABCDEFGH"});
    Generate(words);
    EXPECT_EQ(hwm->GetNumberValidWords(), 158);  // two slots went to the odd words, which got no plate
    EXPECT_EQ(log.Count("holy shit that's a big list, skipping..."), 4);
    EXPECT_EQ(gm->RoundMaxScore(), 158 * 100);
    // An empty list must not leave the busy flag up, or anything waiting for generation to end
    // would wait forever.
    Generate({});
    EXPECT_FALSE(hwm->BusyInstantiating);
}

TEST_F(BoardTest, ZoomTable) {
    // Both ends of each band are listed, so a threshold that is off by one shows: 112 words still
    // give 1.0 and 111 give 1.1.
    const std::pair<int, float> cases[] = {{160, 1.0f}, {112, 1.0f}, {111, 1.1f}, {84, 1.1f}, {83, 1.25f}, {66, 1.25f},
                                           {65, 1.4f},  {50, 1.4f},  {49, 1.7f},  {32, 1.7f}, {31, 2.0f},  {18, 2.0f},
                                           {17, 2.5f},  {14, 2.5f},  {13, 3.2f},  {8, 3.2f},  {7, 3.5f},   {6, 3.5f},
                                           {5, 4.5f},   {1, 4.5f}};
    for (const auto& [n, scale] : cases) EXPECT_FLOAT_EQ(HiddenWordManager::ScaleFor(n), scale) << n;
    // Each threshold is the largest word count of its band, so the re-arrangement is due when the
    // count falls exactly to one of these numbers.
    EXPECT_EQ(hwm->ScalarThresholds(), (std::array<int, 9>{111, 83, 65, 49, 31, 17, 13, 7, 5}));
}

// Starts one word above the threshold of 111, so a single find sets off the re-arrangement. The
// field keeps its old scale while the words glide and takes the new one by the end.
TEST_F(BoardTest, ReachingAThresholdClosesUpAndZooms) {
    Generate(Words(112, 3));
    EXPECT_FLOAT_EQ(FieldScale(), 1.0f);
    ASSERT_TRUE(hwm->SubmitWord("AAA"));
    engine().StepSeconds(1.6f);  // reveal, smash and the glide are under way
    EXPECT_TRUE(hwm->AlreadyArranging());
    EXPECT_FLOAT_EQ(FieldScale(), 1.0f);
    engine().StepSeconds(1.4f);
    EXPECT_FLOAT_EQ(FieldScale(), 1.1f);
    EXPECT_FALSE(hwm->AlreadyArranging());
    EXPECT_EQ(hwm->NumWords(), 111);
    // The words closed up into the first slots, in list order.
    EXPECT_NEAR(glm::distance(LocalXY(Word("AAB")), SlotXY(0)), 0.0f, 1e-4f);
    // The list runs AAA, AAB and on through the alphabet, so AEH has index 4*26+7 = 111, the last
    // of 112. With AAA gone it moves up one place, to slot 110.
    EXPECT_NEAR(glm::distance(LocalXY(Word("AEH")), SlotXY(110)), 0.0f, 1e-4f);

    // 110 and 109 are no thresholds: nothing moves.
    Find("AAB");
    // Taken after the count has dropped to 110, so that the next find, down to 109, can be shown
    // to leave a gap and not shift its neighbours.
    const Vec2 before = LocalXY(Word("AAD"));
    Find("AAC");
    EXPECT_EQ(hwm->NumWords(), 109);
    EXPECT_FLOAT_EQ(FieldScale(), 1.1f);
    EXPECT_EQ(LocalXY(Word("AAD")), before);
}

// Goes down one word at a time from eight. The counts 7 and 5 are thresholds and change the zoom,
// while 6 lies inside a band and does not.
TEST_F(BoardTest, SmallBoardsZoomAtSevenAndFive) {
    Generate(Words(8, 4));
    EXPECT_FLOAT_EQ(FieldScale(), 3.2f);
    Find("AAAA");
    EXPECT_FLOAT_EQ(FieldScale(), 3.5f);  // 7 left
    Find("AAAB");
    EXPECT_FLOAT_EQ(FieldScale(), 3.5f);  // 6 share it
    Find("AAAC");
    EXPECT_FLOAT_EQ(FieldScale(), 4.5f);  // 5
}

TEST_F(BoardTest, LastWordTellsTheRunDirector) {
    Generate({"TON"});
    ASSERT_TRUE(hwm->SubmitWord("TON"));
    engine().StepSeconds(1.2f);
    // The run director hears of the cleared board with a delay, between 1.2 and 1.4 seconds after
    // the guess, not at the moment the guess is accepted.
    EXPECT_FALSE(gm->PlayerRevealedAll());
    engine().StepSeconds(0.2f);
    EXPECT_TRUE(gm->PlayerRevealedAll());
    EXPECT_FALSE(hwm->AlreadyArranging());
    EXPECT_EQ(hwm->NumWords(), 0);
}

TEST_F(BoardTest, JudgingGuesses) {
    LogLines log;
    // TON is on the board twice, so one guess must take one copy and leave the other to be found
    // by the next.
    Generate({"STONE", "NOTE", "TON", "TON"});
    EXPECT_FALSE(hwm->SubmitWord("NOTES"));
    EXPECT_EQ(log.Count("'WordWrong'"), 1);
    EXPECT_TRUE(hwm->SubmitWord("TON"));
    EXPECT_EQ(log.Count("'WordCorrect'"), 1);
    // No frame has been stepped since the guess: a found word leaves the list at once, while its
    // reveal has still to play. That is what lets the next guess reach the second TON.
    EXPECT_EQ(hwm->GetAllHiddenWords().size(), 3u);
    EXPECT_TRUE(hwm->SubmitWord("TON"));  // a word twice on the board is found once a guess
    EXPECT_FALSE(hwm->SubmitWord("TON"));  // found earlier in the round: wrong
    EXPECT_EQ(dictionary->ReuseFlashes(), 1);
    EXPECT_EQ(dictionary->SolvedWords(), (std::vector<std::string>{"TON", "TON"}));
    // Only the two accepted guesses count here. NOTES and the third TON were refused and leave the
    // total at 8.
    EXPECT_FLOAT_EQ(gm->DestabilizationCountdown(), 2 * 4.0f);  // two correct guesses on Easy
    EXPECT_FLOAT_EQ(gm->HintCountdown(), 8.0f);
    EXPECT_EQ(gm->HintsThisRound(), 0);
    EXPECT_FALSE(hwm->SubmitWord("stone"));  // guesses come in upper case
}

TEST_F(BoardTest, AWordTheRoundEndRevealedIsNeverFoundOrRevealedAgain) {
    Generate({"STONE", "NOTE", "TON"});
    Word("STONE")->MakeDeathWord();
    Word("NOTE")->MakeCursedWord(true);
    gm->RoundOver = true;
    for (HiddenWord* w : hwm->GetAllHiddenWords()) w->RevealWord();
    engine().StepSeconds(3.0f);
    // The death word and the curse have had their effect by now. These two values are the
    // baseline, and the same numbers further down prove that a second reveal charges nothing more.
    ASSERT_EQ(gm->GetLives(), 2);
    ASSERT_EQ(curses->Fills(), 1);
    // Still listed while they fall, but out of reach of a guess and of a second reveal.
    for (const std::string word : {"STONE", "NOTE", "TON"}) {
        SCOPED_TRACE(word);
        HiddenWord* w = Word(word);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(hwm->SubmitWord(word));
        w->RevealWord();
    }
    engine().StepSeconds(3.0f);
    EXPECT_EQ(gm->GetLives(), 2);
    EXPECT_EQ(curses->Fills(), 1);
    // The counter has to come back to zero; a refused second reveal that still raised it would
    // leave it stuck.
    EXPECT_EQ(hwm->WordsBeingRevealed, 0);
}

TEST_F(BoardTest, GuessSoundsFollowTheKind) {
    LogLines log;
    Generate({"STONE", "NOTE", "TONE", "TON"});
    Word("STONE")->MakeLootWord();
    Word("NOTE")->MakeBonanzaWord();
    Word("TON")->MakeCursedWord(true);
    hwm->SubmitWord("STONE");
    hwm->SubmitWord("NOTE");
    hwm->SubmitWord("TON");
    // The quotes belong to the text searched for, so the plain 'WordCorrect' is not confused with
    // the longer names. Three guesses give four sounds, which means one kind plays the plain sound
    // beside its own.
    EXPECT_EQ(log.Count("'WordCorrectLoot'"), 1);
    EXPECT_EQ(log.Count("'WordCorrectBonanza'"), 1);
    EXPECT_EQ(log.Count("'WordCorrect'"), 1);
    EXPECT_EQ(log.Count("'WordCorrectCursed'"), 1);
}

TEST_F(BoardTest, LootWordsAreLongAndAtMostThree) {
    gm->ExternalDifficulty = 2;
    gm->SetHallsComplete(5);
    std::vector<std::string> words = Words(10, 3);
    for (const std::string& w : Words(10, 5)) words.push_back(w);
    Generate(words);
    hwm->AssignLootWord(3);
    // With these settings the sum is 0.30 + 0.15 + 0.65 = 1.10, so a higher difficulty and more
    // completed halls both raise the value.
    EXPECT_FLOAT_EQ(hwm->LootWordChance(), 0.15f * 2 + 0.03f * 5 + 0.65f);
    int loot = 0;
    for (HiddenWord* w : hwm->GetAllHiddenWords()) {
        if (!w->IsLootWord) continue;
        ++loot;
        EXPECT_GE(w->GetMyWord().size(), 4u);
    }
    EXPECT_LE(loot, 3);

    hwm->DestroyHiddenWords();
    engine().StepFrames(1);
    // A board of three-letter words has no candidate at all, so the result does not depend on
    // luck.
    Generate(Words(20, 3));
    hwm->AssignLootWord(3);
    for (HiddenWord* w : hwm->GetAllHiddenWords()) EXPECT_FALSE(w->IsLootWord);
}

TEST_F(BoardTest, LootIsLikelyEarlyOnEasy) {
    int loot = 0;
    for (int round = 0; round < 10; ++round) {
        Generate(Words(20, 4));
        hwm->AssignLootWord(3);
        for (HiddenWord* w : hwm->GetAllHiddenWords()) loot += w->IsLootWord ? 1 : 0;
        hwm->DestroyHiddenWords();
        engine().StepFrames(1);
    }
    // Six draws of luck against a cost of 0.8 a word: nearly always three.
    EXPECT_GE(loot, 25);
}

TEST_F(BoardTest, CurseCountFollowsTheDifficulty) {
    struct Case {
        int external, level, halls, cursed;
    };
    // Each row gives the settings and the number of cursed words expected out of 40, from none at
    // all up to the whole board.
    const Case cases[] = {{1, 10, 20, 12}, {1, 5, 20, 0}, {2, 3, 0, 0}, {3, 1, 0, 1}, {3, 50, 0, 40}};
    for (const Case& c : cases) {
        gm->ExternalDifficulty = c.external;
        gm->InternalDifficulty = c.level;
        gm->SetHallsComplete(c.halls);
        Generate(Words(40, 4));
        hwm->TryCurseAllWords();
        int cursed = 0;
        for (HiddenWord* w : hwm->GetAllHiddenWords()) {
            if (!w->IsCursedWord) continue;
            ++cursed;
            // The round start's curses are quiet: no burst.
            EXPECT_FALSE(w->transform().Find("KindEffect")->gameObject().GetComponent<ParticleEffect>()->IsPlaying());
        }
        EXPECT_EQ(cursed, c.cursed) << c.external << "/" << c.level;
        // The manager's own tally must agree with the flags counted on the words, also after
        // earlier boards were destroyed.
        EXPECT_EQ(hwm->GetNumberCurseWords(), c.cursed);
        hwm->DestroyHiddenWords();
        engine().StepFrames(1);
    }
}

TEST_F(BoardTest, LootWordsAreNeverCursed) {
    gm->InternalDifficulty = 50;  // share 1: every candidate
    Generate(Words(10, 4));
    Word("AAAA")->MakeLootWord();
    hwm->TryCurseAllWords();
    EXPECT_FALSE(Word("AAAA")->IsCursedWord);
    // Nine of ten: with a share of 1 the loot word is the one left out, so its exemption cannot be
    // down to chance.
    EXPECT_EQ(hwm->GetNumberCurseWords(), 9);
}

TEST_F(BoardTest, DeathWordFallsBackToFourLetters) {
    Generate({"STONE", "NOTE", "TON"});
    Word("NOTE")->MakeCursedWord(true);
    hwm->AssignDeathWord();
    // The five-letter word goes first although NOTE is also long enough. Once STONE is taken, the
    // next call falls back to NOTE, which gives up its curse to become the death word.
    EXPECT_EQ(hwm->DeathWord.Get(), Word("STONE"));
    hwm->AssignDeathWord();
    EXPECT_EQ(hwm->DeathWord.Get(), Word("NOTE"));
    EXPECT_TRUE(Word("NOTE")->IsDeathWord);
    EXPECT_FALSE(Word("NOTE")->IsCursedWord);
    hwm->AssignDeathWord();  // no candidate left
    EXPECT_EQ(hwm->DeathWord.Get(), Word("NOTE"));
    EXPECT_FALSE(Word("TON")->IsDeathWord);
}

TEST_F(BoardTest, HintTextShowsTheLetterAndBlanks) {
    Generate({"STONE"});
    hwm->HintWordMain(1);
    engine().StepSeconds(1.0f);
    // Each hidden letter is written as an underscore and a space, hence the space at the end. The
    // letter shown in the hint stays hidden on the board itself.
    EXPECT_EQ(hint->text, "Hint: S_ _ _ _ ");
    EXPECT_FLOAT_EQ(hint->color.a, 0.5f);
    HiddenCharacter* first = Word("STONE")->HiddenChars()[0].Get();
    EXPECT_FALSE(first->IsRevealed);
    engine().StepSeconds(3.2f);
    EXPECT_EQ(hint->text, "");
    EXPECT_FLOAT_EQ(hint->color.a, 0.0f);
}

TEST_F(BoardTest, RevealedLettersDoNotCountTowardsTheHint) {
    Generate({"STONE"});
    Word("STONE")->HiddenChars()[0]->SoftReveal();
    Word("STONE")->HintWord(2);
    engine().StepSeconds(0.5f);
    // S is already showing, so the two hinted letters are the next hidden ones, T and O.
    EXPECT_EQ(hint->text, "Hint: STO_ _ ");
}

TEST_F(BoardTest, HintsPickTheShortestWordsAndNeverSevenLetters) {
    // With nothing but seven-letter words there is no candidate and the text stays empty. On the
    // second board TAP wins with three letters over PLATES with six.
    Generate({"PLASTER", "STAPLER"});
    hwm->HintWordMain(1);
    engine().StepSeconds(1.0f);
    EXPECT_EQ(hint->text, "");
    hwm->DestroyHiddenWords();
    engine().StepFrames(1);
    Generate({"PLASTER", "PLATES", "TAP"});
    hwm->HintWordMain(1);
    engine().StepSeconds(1.0f);
    EXPECT_EQ(hint->text, "Hint: T_ _ ");
}

TEST_F(BoardTest, DestabilizerAlertPulsesWhileAWordDestabilizes) {
    Generate({"STONE"});
    hwm->DestabilizeWordMain();
    EXPECT_EQ(hwm->DestabilizedWords(), 1);
    float brightest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        engine().StepFrames(1);
        brightest = std::max(brightest, alert->color.a);
        // Red follows alpha on each frame, so the colour as a whole fades towards zero and not
        // just its opacity.
        EXPECT_FLOAT_EQ(alert->color.r, alert->color.a);
    }
    EXPECT_GT(brightest, 0.9f);
    hwm->SubmitWord("STONE");
    engine().StepFrames(3);
    EXPECT_EQ(hwm->DestabilizedWords(), 0);
    EXPECT_EQ(alert->color, Color(0.0f));
}

TEST_F(BoardTest, AllWordsSoftLocksOnlyUnlockedRunes) {
    // Set on one rune only; the other serves as the counter-check that a rune not unlocked shows
    // no lock.
    reveal->RuneUnlocked = true;
    Generate({"TON", "NOTE"});
    for (HiddenWord* w : hwm->GetAllHiddenWords()) {
        for (const auto& c : w->HiddenChars()) c->SoftReveal();
    }
    EXPECT_TRUE(hwm->AllWordsSoft);
    EXPECT_TRUE(reveal->LockSpriteOn());
    EXPECT_FALSE(revealFirst->LockSpriteOn());
    EXPECT_TRUE(Word("TON")->IsFullySoftRevealed);
    EXPECT_FALSE(Word("TON")->IsRevealed);  // still to be typed
}

TEST_F(BoardTest, DestroyHiddenWordsTakesDetachedOnesToo) {
    Generate({"STONE", "NOTE"});
    gm->RoundOver = true;
    Word("NOTE")->RevealWord();  // detached and falling
    hwm->DestroyHiddenWords();
    engine().StepFrames(1);
    // Searches the scene and not the manager's list, since a word that has left the field could
    // survive there unnoticed.
    EXPECT_TRUE(scene().FindObjectsOfType<HiddenWord>(true).empty());
    EXPECT_TRUE(hwm->GetAllHiddenWords().empty());
}

}  // namespace
}  // namespace lex::test
