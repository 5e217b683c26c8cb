// One hidden word: kinds and their look, reveals and their sequences,
// destabilization, hints on letters, reveal-first and the glide.
#include "dungeon/CursorBehavior.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/WorldText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SpriteRenderer.h"
#include "tests/round/RoundFixture.h"

namespace lex::test {
namespace {

// Each test builds a small board with Generate, changes words through their public calls, then
// steps the engine and reads flags, material colours and the managers' counters. The helpers look
// at what a plate shows rather than at what its flags claim.
class HiddenWordTest : public RoundTest {
protected:
    // Dereferences without a check, so each plate asked about must have a KindEffect child
    // carrying a ParticleEffect.
    static ParticleEffect& Fx(HiddenWord& w) {
        return *w.transform().Find("KindEffect")->gameObject().GetComponent<ParticleEffect>();
    }
    static Color Border(HiddenWord& w) { return w.GetComponent<MeshRenderer>()->material.GetColor(HiddenWord::BORDER_COLOR); }
    static Color Emission(HiddenWord& w) { return w.GetComponent<MeshRenderer>()->material.GetColor(HiddenWord::EMISSION_COLOR); }
};

// All kinds stand on one board, so a colour leaking from one plate's material to another would
// show up as a mismatch. TON takes the dumb-word curse because only a three-letter word accepts
// it.
TEST_F(HiddenWordTest, KindsShowTheirLook) {
    Generate({"STONE", "NOTES", "ONSET", "TONES", "TON", "SET"});
    HiddenWord& loot = *Word("STONE");
    HiddenWord& cursed = *Word("NOTES");
    HiddenWord& death = *Word("ONSET");
    HiddenWord& bonanza = *Word("TONES");
    HiddenWord& quiet = *Word("SET");
    HiddenWord& dumb = *Word("TON");
    loot.MakeLootWord();
    cursed.MakeCursedWord(false);
    death.MakeDeathWord();
    bonanza.MakeBonanzaWord();
    quiet.MakeCursedWord(true);
    ASSERT_TRUE(dumb.ApplyDumDumCurse());
    struct Case {
        HiddenWord* word;
        Color border, glyph;
        bool playing;
    };
    // Border and glyph are the kind's base colour times a brightness that differs by kind: loot
    // glyphs use 1.5, cursed 2, the rest 3, and only the bonanza border stays unscaled. For the
    // dumb word the red border channel is 0.75 * 2 = 1.5.
    const Case cases[] = {
        {&loot, loot.LootColor() * 2.0f, loot.LootColor() * 1.5f, true},
        {&cursed, cursed.CursedColor() * 2.0f, cursed.CursedColor() * 2.0f, true},
        {&death, death.DeathColor() * 2.0f, death.DeathColor() * 3.0f, true},
        {&bonanza, bonanza.BonanzaColor(), bonanza.BonanzaColor() * 3.0f, true},
        {&dumb, Color(0.75f, 0.05f, 0.75f, 1.0f) * 2.0f, Color(0.75f, 0.05f, 0.75f, 1.0f) * 3.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Border(*c.word), c.border) << c.word->GetMyWord();
        EXPECT_EQ(Fx(*c.word).GetColor(HiddenWord::GLYPH_COLOR), c.glyph) << c.word->GetMyWord();
        EXPECT_EQ(Fx(*c.word).IsPlaying(), c.playing) << c.word->GetMyWord();
    }
    // Passing true to MakeCursedWord keeps the cursed border but leaves the effect stopped, which
    // is why this word is checked outside the table.
    EXPECT_EQ(Border(quiet), quiet.CursedColor() * 2.0f);
    EXPECT_FALSE(Fx(quiet).IsPlaying());
    EXPECT_TRUE(dumb.IsCursedWord && dumb.IsDumDum);
}

// The order matters: loot applied after a curse clears the cursed flag, and the effect's gravity
// has to end at zero.
TEST_F(HiddenWordTest, LootLiftsACurse) {
    Generate({"STONE"});
    HiddenWord& w = *Word("STONE");
    w.MakeCursedWord(false);
    w.MakeLootWord();
    EXPECT_FALSE(w.IsCursedWord);
    EXPECT_TRUE(w.IsLootWord);
    EXPECT_FLOAT_EQ(Fx(w).GetFloat(HiddenWord::GRAVITY_MOD), 0.0f);
}

TEST_F(HiddenWordTest, BonanzaIsBlockedOnCursedWords) {
    Generate({"STONE", "NOTES"});
    HiddenWord& w = *Word("STONE");
    w.MakeCursedWord(false);
    // Taken before the refused call, because that call changes the glyph colour for a moment.
    const Color before = Fx(w).GetColor(HiddenWord::GLYPH_COLOR);
    w.MakeBonanzaWord();
    EXPECT_FALSE(w.IsBonanzaWord);
    // A refused bonanza turns the glyphs black at once, and one frame later the curse's own colour
    // is back. Reading only after the step would miss the black frame.
    EXPECT_EQ(Fx(w).GetColor(HiddenWord::GLYPH_COLOR), Color(0, 0, 0, 1));
    engine().StepFrames(1);
    EXPECT_EQ(Fx(w).GetColor(HiddenWord::GLYPH_COLOR), before);
    Word("NOTES")->MakeDeathWord();
    Word("NOTES")->MakeBonanzaWord();
    EXPECT_FALSE(Word("NOTES")->IsBonanzaWord);
}

// Each refusal has its own cause: NOTE has four letters, SET is already cursed, NET is loot and
// TEN is a death word. TON alone is both plain and three letters long.
TEST_F(HiddenWordTest, DumbWordCurseTakesOnlyPlainThreeLetterWords) {
    Generate({"NOTE", "TON", "SET", "NET", "TEN"});
    Word("SET")->MakeCursedWord(true);
    Word("NET")->MakeLootWord();
    Word("TEN")->MakeDeathWord();
    EXPECT_FALSE(Word("NOTE")->ApplyDumDumCurse());
    EXPECT_FALSE(Word("SET")->ApplyDumDumCurse());
    EXPECT_FALSE(Word("NET")->ApplyDumDumCurse());
    EXPECT_FALSE(Word("TEN")->ApplyDumDumCurse());
    EXPECT_TRUE(Word("TON")->ApplyDumDumCurse());
    EXPECT_FALSE(Word("NOTE")->IsDumDum);
}

// Lifting the curse resets the border immediately, while the effect plays a short burst in the
// breaker colour that has stopped by 0.3 seconds.
TEST_F(HiddenWordTest, BreakingACurse) {
    Generate({"TON"});
    HiddenWord& w = *Word("TON");
    ASSERT_TRUE(w.ApplyDumDumCurse());
    w.RemoveCurseOrDumDum();
    EXPECT_FALSE(w.IsCursedWord || w.IsDumDum);
    EXPECT_EQ(Border(w), w.DefaultColor());
    EXPECT_EQ(Fx(w).GetColor(HiddenWord::GLYPH_COLOR), w.CurseBreakerColor() * 3.0f);
    EXPECT_TRUE(Fx(w).IsPlaying());
    engine().StepSeconds(0.3f);
    EXPECT_FALSE(Fx(w).IsPlaying());
}

TEST_F(HiddenWordTest, ValuesByLength) {
    Generate({"PLASTER", "PLATES", "PLATE", "PLAT", "PAL"});
    // From seven letters down to three the words are worth 600, 400, 250, 150 and 100, so the full
    // board is 1500.
    EXPECT_EQ(gm->RoundMaxScore(), 600 + 400 + 250 + 150 + 100);
    for (const char* w : {"PLASTER", "PAL"}) hwm->SubmitWord(w);
    // Points arrive only after the found word's sequence has run, so the score is read after a
    // wait. 600 + 100 gives 700 points, and here 14 gold, one for every 50 points.
    engine().StepSeconds(1.2f);
    EXPECT_EQ(gm->RoundScore(), 700);
    EXPECT_EQ(gm->GoldCount(), 14);
}

TEST_F(HiddenWordTest, RevealFlashFallsFromEightToAlmostNothing) {
    Generate({"TON"});
    HiddenWord& w = *Word("TON");
    w.RevealWord();
    // Read before any step: the flash and the letters are set inside RevealWord itself, not on the
    // next frame.
    EXPECT_FLOAT_EQ(Emission(w).r, 8.0f);
    EXPECT_TRUE(w.IsRevealed);
    EXPECT_EQ(w.HiddenChars()[1]->GetComponent<WorldText>()->Text(), "O");
    EXPECT_EQ(w.HiddenChars()[1]->GetComponent<WorldText>()->GetColor(), Color(1.0f));
    engine().StepSeconds(0.25f);
    // 0.00390625 is 1/256, so within a quarter of a second the glow drops from 2^3 to 2^-8 without
    // reaching zero.
    EXPECT_FLOAT_EQ(Emission(w).a, 0.00390625f);
}

TEST_F(HiddenWordTest, FoundLootWordScoresDropsARuneAndShatters) {
    Generate({"STONE", "TON"});
    // A Ref rather than a raw pointer, since the word is destroyed during the test and the Ref
    // then tests false.
    Ref<HiddenWord> w = Word("STONE");
    w->MakeLootWord();
    hwm->SubmitWord("STONE");
    EXPECT_EQ(w->transform().Parent(), nullptr);  // detached at once
    // Nothing is paid at 0.8 seconds; by 1.0 the score, the rune and the shards are all there and
    // the plate is hidden. The object itself lives on until some time before 2.6 seconds, when the
    // word count has dropped to one.
    engine().StepSeconds(0.8f);
    EXPECT_EQ(gm->RoundScore(), 0);
    engine().StepSeconds(0.2f);
    EXPECT_EQ(gm->RoundScore(), 250);
    EXPECT_EQ(runes->RunesDroppedAllDay(), 1);
    EXPECT_FALSE(w->GetComponent<MeshRenderer>()->visible);
    EXPECT_NE(scene().Find("PlateShards5"), nullptr);
    engine().StepSeconds(1.6f);
    EXPECT_FALSE(w);
    EXPECT_EQ(hwm->NumWords(), 1);
}

// Submitting the word while the round runs takes the found path, so it pays the usual 100 for
// three letters and the curse meter stays empty.
TEST_F(HiddenWordTest, FoundCursedWordDoesNoHarm) {
    Generate({"TON", "NOT"});
    Word("TON")->MakeCursedWord(true);
    hwm->SubmitWord("TON");
    engine().StepSeconds(2.0f);
    EXPECT_EQ(gm->RoundScore(), 100);
    EXPECT_EQ(curses->Fills(), 0);
}

TEST_F(HiddenWordTest, UnfoundCursedWordFillsTheCurseMeter) {
    Generate({"TON", "NOT"});
    HiddenWord& w = *Word("TON");
    w.MakeCursedWord(true);
    // RoundOver has to be set before RevealWord: the same call then treats the word as unfound and
    // plays its penalty instead of its reward.
    gm->RoundOver = true;
    w.RevealWord();
    // The count goes up inside the call and comes down only once the shaking is over, between 1.7
    // and 2.0 seconds. Then the meter fills once and the body stops being kinematic, so the plate
    // can fall.
    EXPECT_EQ(hwm->WordsBeingRevealed, 1);
    EXPECT_TRUE(w.CurseAnimationPlaying());
    engine().StepSeconds(1.7f);
    EXPECT_EQ(curses->Fills(), 0);  // still shaking
    engine().StepSeconds(0.3f);
    EXPECT_EQ(curses->Fills(), 1);
    EXPECT_FALSE(w.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(hwm->WordsBeingRevealed, 0);
    EXPECT_EQ(gm->RoundScore(), 0);
}

TEST_F(HiddenWordTest, UnfoundDeathWordShakesThenCostsALife) {
    LogLines log;
    Generate({"STONE"});
    HiddenWord& w = *Word("STONE");
    w.MakeDeathWord();
    // Saved before the reveal, so that any distance from it later proves the plate is shaking.
    const Vec3 start = w.transform().Position();
    gm->RoundOver = true;
    w.RevealWord();
    // The life is lost between 1.3 and 1.5 seconds, sooner than a cursed word fills the meter, so
    // the two waits are not interchangeable.
    engine().StepSeconds(1.3f);
    EXPECT_EQ(gm->GetLives(), 3);
    EXPECT_GT(glm::distance(w.transform().Position(), start), 0.0f);
    engine().StepSeconds(0.2f);
    EXPECT_EQ(gm->GetLives(), 2);
    EXPECT_EQ(log.Count("DEATHWORD UNSOLVED!"), 1);
}

// The run's end clears the board while words are still shaking on their way
// off it; the round end waits on the count, so each destroyed word gives its
// share back.
TEST_F(HiddenWordTest, AWordDestroyedMidRevealGivesBackItsCount) {
    Generate({"STONE", "TON", "NOT"});
    Word("TON")->MakeCursedWord(true);
    Word("STONE")->MakeDeathWord();
    gm->RoundOver = true;
    Word("TON")->RevealWord();
    Word("STONE")->RevealWord();
    Word("NOT")->RevealWord();  // a plain word is off the board at once
    EXPECT_EQ(hwm->WordsBeingRevealed, 2);
    engine().StepSeconds(0.5f);
    EXPECT_EQ(hwm->WordsBeingRevealed, 2);  // both still shaking
    hwm->DestroyHiddenWords();
    engine().StepFrames(1);
    EXPECT_EQ(hwm->WordsBeingRevealed, 0);
    // The total of 2.5 seconds lies past the end of both penalties. A sequence that outlived its
    // word would show here as a meter fill, a lost life or a count below zero.
    engine().StepSeconds(2.0f);
    EXPECT_EQ(hwm->WordsBeingRevealed, 0);
    EXPECT_EQ(curses->Fills(), 0);
    EXPECT_EQ(gm->GetLives(), 3);
}

// A plain unfound word has no shaking phase: its body is released inside RevealWord. It rises
// first, then has to be more than one unit below its start after 2.1 seconds.
TEST_F(HiddenWordTest, UnfoundWordFallsOffTheDesk) {
    Generate({"STONE"});
    HiddenWord& w = *Word("STONE");
    const float y = w.transform().Position().y;
    gm->RoundOver = true;
    w.RevealWord();
    EXPECT_FALSE(w.GetComponent<Rigidbody>()->IsKinematic());
    engine().StepSeconds(0.1f);
    EXPECT_GT(w.transform().Position().y, y);  // pushed up first
    engine().StepSeconds(2.0f);
    EXPECT_LT(w.transform().Position().y, y - 1.0f);
    EXPECT_EQ(hwm->WordsBeingRevealed, 0);
}

// A dropped word may land on the round-end arrow: the pointer reaches through it.
TEST_F(HiddenWordTest, DroppedWordsDoNotCatchThePointer) {
    Generate({"STONE", "TON"});
    HiddenWord& plain = *Word("STONE");
    HiddenWord& cursed = *Word("TON");
    cursed.MakeCursedWord(true);
    // The ray starts three units behind the plate's present position and runs six along its
    // forward axis. It is aimed anew on each call, so a later miss cannot come from the plate
    // having moved away.
    const auto rayHits = [this](const HiddenWord& w) {
        const Vec3 at = w.transform().Position();
        RaycastHit hit;
        return Physics::Raycast(Ray{at - w.transform().Forward() * 3.0f, w.transform().Forward()}, 6.0f, hit) &&
               hit.gameObject == &w.gameObject();
    };
    engine().StepSeconds(0.1f);
    // Both plates must be hit while they still stand, or the misses at the end would prove
    // nothing.
    ASSERT_TRUE(rayHits(plain));
    ASSERT_TRUE(rayHits(cursed));
    gm->RoundOver = true;
    plain.RevealWord();
    cursed.RevealWord();
    // Long enough for the cursed word too, which shakes for up to two seconds before it drops.
    engine().StepSeconds(2.0f);
    EXPECT_FALSE(rayHits(plain));
    EXPECT_FALSE(rayHits(cursed));
}

// The word counts as cursed from the first call but turns unstable only after about 15 seconds:
// not at 14.5, but by 15.5. Falling apart strips the loot, so there is no rune and no score, yet
// the meter fills and the dictionary lists the word as cursed.
TEST_F(HiddenWordTest, DestabilizedLootWordFallsApartWorthNothing) {
    Generate({"STONE", "TON"});
    HiddenWord& w = *Word("STONE");
    w.MakeLootWord();
    w.DestabilizeWord();
    EXPECT_TRUE(w.IsCursedWord);
    EXPECT_EQ(breaker->LockSpriteChecks(), 1);
    engine().StepSeconds(14.5f);
    EXPECT_FALSE(w.IsRevealed);
    engine().StepSeconds(1.0f);
    EXPECT_TRUE(w.IsUnstableWord);
    EXPECT_FALSE(w.IsLootWord);
    engine().StepSeconds(1.0f);
    EXPECT_EQ(runes->RunesDroppedAllDay(), 0);
    EXPECT_EQ(gm->RoundScore(), 0);
    EXPECT_EQ(curses->Fills(), 1);
    EXPECT_EQ(Word("STONE"), nullptr);
    EXPECT_EQ(dictionary->CursedWords(), (std::vector<std::string>{"STONE"}));
    EXPECT_EQ(hwm->DestabilizedWords(), 0);
    EXPECT_EQ(hwm->NumWords(), 1);
}

TEST_F(HiddenWordTest, BrokenCurseStopsTheDestabilization) {
    Generate({"STONE"});
    HiddenWord& w = *Word("STONE");
    w.DestabilizeWord();
    engine().StepSeconds(5.0f);
    w.RemoveCurseOrDumDum();
    // 5 + 12 = 17 seconds is past the point where the word would have fallen apart, so a countdown
    // still running would have revealed it.
    engine().StepSeconds(12.0f);
    EXPECT_FALSE(w.IsRevealed);
    EXPECT_FALSE(w.IsCursedWord);
    EXPECT_EQ(hwm->DestabilizedWords(), 0);
    EXPECT_EQ(Word("STONE"), &w);
}

TEST_F(HiddenWordTest, StoppedTimePausesTheDestabilization) {
    Generate({"STONE"});
    HiddenWord& w = *Word("STONE");
    w.DestabilizeWord();
    gm->TimeStopped = true;
    // 16 seconds would be enough to finish the countdown if it ran. Once time moves again, the
    // word still needs its own 15 seconds or so.
    engine().StepSeconds(16.0f);
    EXPECT_FALSE(w.IsUnstableWord);
    gm->TimeStopped = false;
    engine().StepSeconds(15.5f);
    EXPECT_TRUE(w.IsUnstableWord);
}

// The refusal leaves a log line and changes neither the cursed flag nor the manager's count of
// destabilized words.
TEST_F(HiddenWordTest, DeathWordsCannotBeDestabilized) {
    LogLines log;
    Generate({"STONE"});
    HiddenWord& w = *Word("STONE");
    w.MakeDeathWord();
    w.DestabilizeWord();
    EXPECT_EQ(log.Count("Can't destabilize death words!"), 1);
    EXPECT_FALSE(w.IsCursedWord);
    EXPECT_EQ(hwm->DestabilizedWords(), 0);
}

// With PlayerIsDead set, the submitted word raises DeadWordFound instead of paying the 150 points
// four letters would otherwise bring.
TEST_F(HiddenWordTest, FoundOnTheEndOfRunBoardIsNotScored) {
    Generate({"DEAD"});
    gm->PlayerIsDead = true;
    hwm->SubmitWord("DEAD");
    engine().StepSeconds(2.0f);
    EXPECT_TRUE(gm->DeadWordFound());
    EXPECT_EQ(gm->RoundScore(), 0);
}

TEST_F(HiddenWordTest, BonanzaWordsRevealLettersWhenFound) {
    Generate({"STONE", "TON"});
    Word("STONE")->MakeBonanzaWord();
    gm->IsSuperBonanza = true;
    hwm->SubmitWord("STONE");
    hwm->SubmitWord("TON");
    engine().StepSeconds(1.5f);
    // The first number is the word's length. STONE makes two calls, one for its own bonanza and
    // one for the super bonanza; TON is no bonanza word, so its single call comes from
    // IsSuperBonanza alone.
    EXPECT_EQ(bonanza->Calls(), (std::vector<std::array<int, 3>>{{5, 1, 3}, {5, 0, 2}, {3, 0, 2}}));
}

TEST_F(HiddenWordTest, LettersShowHintsAndSoftReveals) {
    Generate({"TON"});
    HiddenCharacter& c = *Word("TON")->HiddenChars()[0];
    WorldText& text = *c.GetComponent<WorldText>();
    EXPECT_EQ(text.Text(), " ");
    c.SetHintAlpha(1.0f);
    EXPECT_EQ(text.Text(), "T");
    // A full hint stays at three quarters strength: alpha 1.0 becomes 0.75, and green is 0.75 *
    // 0.9216, about 0.69.
    EXPECT_EQ(text.GetColor(), Color(0.75f, 0.75f * 0.92156863f, 0.75f * 0.015686275f, 0.75f));
    c.SetHintAlpha(0.005f);
    // A hint this faint is replaced by a space rather than drawn almost invisibly.
    EXPECT_EQ(text.Text(), " ");
    c.SoftReveal();
    EXPECT_TRUE(c.IsRevealed);
    EXPECT_EQ(text.GetColor(), Color(1.0f, 1.0f, 1.0f, 0.6f));
}

TEST_F(HiddenWordTest, RevealFirstShowsTheNextLetterAndDisarms) {
    CursorBehavior& cursor = scene().CreateObject("Cursor").AddComponent<CursorBehavior>(CursorBehavior::Setup{});
    Generate({"TON", "NOT"});
    HiddenWord& w = *Word("TON");
    cursor.RevealActive = true;
    for (HiddenWord* each : hwm->GetAllHiddenWords()) each->RevealFirstActivate();
    Collider* button = w.transform().Find("RevealButton")->gameObject().GetComponent<Collider>();
    EXPECT_TRUE(button->Enabled());
    // With the first letter already shown, Interact has to skip it and reveal the one at index 1.
    w.HiddenChars()[0]->SoftReveal();
    w.Interact();
    EXPECT_TRUE(w.HiddenChars()[1]->IsRevealed);
    EXPECT_FALSE(w.HiddenChars()[2]->IsRevealed);
    EXPECT_EQ(revealFirst->RevealEffects(), 1);
    EXPECT_FALSE(cursor.RevealActive);
    // One use disarms every word on the board, not just the one that was picked.
    for (HiddenWord* each : hwm->GetAllHiddenWords()) {
        EXPECT_FALSE(each->transform().Find("RevealButton")->gameObject().GetComponent<Collider>()->Enabled());
    }
    // Calling Interact directly works even though the button is off. The first call shows the last
    // letter and makes two effects; the second adds none.
    w.Interact();
    w.Interact();  // nothing left: disarmed without a reveal
    EXPECT_EQ(revealFirst->RevealEffects(), 2);
    EXPECT_TRUE(w.IsFullySoftRevealed);
}

TEST_F(HiddenWordTest, GlideIsLinearOverHalfASecond) {
    Generate({"TON"});
    HiddenWord& w = *Word("TON");
    const Vec3 a = w.transform().Position(), b = a + Vec3(1.0f, 0.0f, 0.0f);
    w.ReArrangeSingle(a, b);
    EXPECT_TRUE(w.IsRearranging);
    engine().StepSeconds(0.25f);
    // Half of the half-second glide covers half the distance; the 0.05 tolerance allows for frame
    // steps. The end position is compared exactly, so the glide must finish on b itself.
    EXPECT_NEAR(w.transform().Position().x, a.x + 0.5f, 0.05f);
    engine().StepSeconds(0.3f);
    EXPECT_FALSE(w.IsRearranging);
    EXPECT_EQ(w.transform().Position(), b);
}

TEST_F(HiddenWordTest, MarkerFlashesOnlyForColourBlindPlayers) {
    Generate({"TON"});
    auto* sprite = Word("TON")->transform().Find("KindMarker")->gameObject().GetComponent<SpriteRenderer>();
    float most = 0.0f;
    for (int f = 0; f < 600; ++f) {
        engine().StepFrames(1);
        most = std::max(most, sprite->color.a);
    }
    EXPECT_EQ(most, 0.0f);
    gm->ColorBlindEnabled = true;
    for (int f = 0; f < 600; ++f) {
        engine().StepFrames(1);
        most = std::max(most, sprite->color.a);
        // Checked on each frame, since the alpha varies and a single sample could miss a peak
        // above 0.2. The small extra allows for float rounding.
        ASSERT_LE(sprite->color.a, 0.2f + 1e-5f);
    }
    EXPECT_GT(most, 0.1f);
}

}  // namespace
}  // namespace lex::test
