#include "engine/core/SceneManager.h"
#include "presentation/InterfacePictures.h"
#include "tests/round/GuessEntryFixture.h"

#include <algorithm>

namespace lex {
namespace {

using test::GuessEntryTest;
using F = FunctionTile::Function;

TEST_F(GuessEntryTest, RepeatedLettersDealTwoTilesAndTheKeyboardTakesTheFirstFree) {
    Deal("tree");
    ASSERT_EQ(Tiles().size(), 4u);
    EXPECT_EQ(row->BlankTiles().size(), 4u);
    KeyTile* firstE = TileWith('E', 0);
    KeyTile* secondE = TileWith('E', 1);
    ASSERT_TRUE(firstE && secondE);

    TypeKeys("e");
    EXPECT_TRUE(firstE->IsUsed);
    EXPECT_FALSE(secondE->IsUsed);
    EXPECT_EQ(firstE->Face()->color.a, KeyTile::USED_FACE_ALPHA);
    EXPECT_EQ(firstE->CharText()->color.a, 0.0f);

    // The first E is taken back by a click on backspace; the keyboard takes it again.
    Click(*Function(F::Backspace));
    EXPECT_FALSE(firstE->IsUsed);
    Click(*secondE);
    TypeKeys("e");
    EXPECT_TRUE(firstE->IsUsed && secondE->IsUsed);
    TypeKeys("e");  // no free E left: nothing happens
    EXPECT_EQ(row->Submission(), "EE");
    EXPECT_EQ(panel.inputField->CharacterTiles().size(), 4u);
}

TEST_F(GuessEntryTest, BackspaceRestoresTheFirstUsedTileInDealingOrder) {
    Deal("abacus");
    KeyTile* firstA = TileWith('A', 0);
    KeyTile* secondA = TileWith('A', 1);
    Click(*firstA);
    Click(*TileWith('B'));
    Click(*secondA);  // the last A pressed
    EXPECT_EQ(row->Submission(), "ABA");
    Click(*Function(F::Backspace));
    EXPECT_EQ(row->Submission(), "AB");
    EXPECT_FALSE(firstA->IsUsed);  // first in dealing order, though pressed first
    EXPECT_TRUE(secondA->IsUsed);
    EXPECT_EQ(firstA->Face()->color.a, 1.0f);
    EXPECT_EQ(firstA->CharText()->color.a, 1.0f);
    EXPECT_EQ(panel.inputField->Submission(), "AB");
}

TEST_F(GuessEntryTest, EnterBackspaceAndShuffleFollowTheGuess) {
    Deal("stone");
    const struct {
        const char* typed;
        bool enter, backspace, shuffle;
    } steps[] = {
        {"", false, false, true}, {"s", false, true, true}, {"t", false, true, true},
        {"o", true, true, true},  {"n", true, true, true},  {"e", true, true, false},
    };
    for (const auto& step : steps) {
        TypeKeys(step.typed);
        SCOPED_TRACE(row->Submission());
        EXPECT_EQ(Function(F::Enter)->ButtonActive(), step.enter);
        EXPECT_EQ(Function(F::Backspace)->ButtonActive(), step.backspace);
        EXPECT_EQ(Function(F::Shuffle)->ButtonActive(), step.shuffle);
    }
    EXPECT_TRUE(Function(F::Zoom)->ButtonActive());
    EXPECT_TRUE(Function(F::Split)->ButtonActive());
}

TEST_F(GuessEntryTest, ShortGuessesReachTheBoardOnlyThroughTheEnterKey) {
    Deal("stone");
    TypeKeys("st");
    Click(*Function(F::Enter));  // inactive with two letters
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(row->Submission(), "ST");
    TypeKeys("\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"ST"}));
    EXPECT_EQ(row->Submission(), "");
    EXPECT_EQ(UsedCount(), 0);
    TypeKeys("\n");  // an empty guess sends nothing
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GuessEntryTest, ACorrectGuessOffersSmartFillWhichTypesItAgain) {
    correct = {"TONE"};
    Deal("stone");
    TypeKeys("tone");
    Click(*Function(F::Enter));
    EXPECT_EQ(heard, (std::vector<std::string>{"TONE"}));
    FunctionTile* enter = Function(F::Enter);
    EXPECT_TRUE(enter->SmartFillReady());
    EXPECT_TRUE(enter->ButtonActive());
    EXPECT_EQ(enter->Face()->picture, InterfacePictures::TileFace(InterfacePictures::TileSymbol::SmartFill));

    Click(*enter);  // smart fill: the same word typed again, ready to edit
    EXPECT_EQ(row->Submission(), "TONE");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(UsedCount(), 4);
    EXPECT_FALSE(enter->SmartFillReady());

    // Emptied by hand and typed anew: a letter first turns the tile back to enter.
    for (int i = 0; i < 4; ++i) TypeKeys("\b");
    EXPECT_TRUE(enter->SmartFillReady());
    TypeKeys("s");
    EXPECT_FALSE(enter->SmartFillReady());
    EXPECT_EQ(enter->Face()->picture, InterfacePictures::TileFace(InterfacePictures::TileSymbol::Enter));
}

TEST_F(GuessEntryTest, PanelFlashesGreenForACorrectGuessAndRedForAWrongOne) {
    correct = {"NOTE"};
    Deal("stone");
    UiImage* face = panel.panel->GetComponent<UiImage>();
    TypeKeys("note\n");
    EXPECT_GT(face->color.g, face->color.r);
    EXPECT_EQ(row->SmartFillSubmission(), "NOTE");
    engine().StepSeconds(1.0f);
    EXPECT_EQ(face->color, panel.panel->BaseColor());
    TypeKeys("tons\n");
    EXPECT_GT(face->color.r, face->color.g);
    EXPECT_EQ(row->SmartFillSubmission(), "NOTE");  // a wrong guess keeps the last correct one
}

TEST_F(GuessEntryTest, AWrongGuessWhileTheIndicatorRunsDoesNotRestartIt) {
    Deal("stone");
    UiImage* face = panel.panel->GetComponent<UiImage>();
    UiImage* mark = scene().Find("WrongIndicator")->GetComponent<UiImage>();
    TypeKeys("sto\n");
    EXPECT_TRUE(row->Indicating());
    EXPECT_GT(mark->color.a, 0.9f);
    TypeKeys("ton");  // typed while the mark fades
    engine().StepSeconds(0.62f);
    EXPECT_EQ(face->color, panel.panel->BaseColor());  // the red flash is over
    const float before = mark->color.a;
    ASSERT_GT(before, 0.0f);
    TypeKeys("\n");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_LT(mark->color.a, before);                   // still falling, not restarted
    EXPECT_EQ(face->color, panel.panel->BaseColor());  // and no second flash
    EXPECT_EQ(UsedCount(), 0);
    engine().StepSeconds(0.3f);
    EXPECT_FALSE(row->Indicating());
    EXPECT_EQ(mark->color.a, 0.0f);

    TypeKeys("one\n");  // the indicator has ended: it starts again
    EXPECT_TRUE(row->Indicating());
    EXPECT_GT(face->color.r, face->color.g);
}

TEST_F(GuessEntryTest, QuitNeedsASecondPressWhileTheGaugeLasts) {
    engine().Scenes().Register(InputField::QUIT_SCENE, [](Scene&) {});
    Deal("stone");
    UiImage* gauge = scene().Find("QuitGauge")->GetComponent<UiImage>();
    EXPECT_EQ(gauge->fillAmount, 0.0f);
    Click(*panel.quitButton);
    EXPECT_TRUE(row->ReadyToQuit());
    EXPECT_EQ(gauge->fillAmount, 1.0f);
    engine().StepSeconds(0.9f);
    EXPECT_EQ(gauge->fillAmount, 1.0f);  // full for a second
    engine().StepSeconds(1.1f);
    EXPECT_NEAR(gauge->fillAmount, 0.5f, 0.05f);  // then empties over two
    engine().StepSeconds(1.1f);
    EXPECT_EQ(gauge->fillAmount, 0.0f);
    EXPECT_FALSE(row->ReadyToQuit());

    // Pressed again after 3.5 seconds: only a new cool-down.
    engine().StepSeconds(0.4f);
    engine().Inject().Tap(Key::Escape);
    engine().StepFrames(3);
    EXPECT_EQ(Scenes::ActiveName(), scene().Name());
    EXPECT_TRUE(row->ReadyToQuit());
    EXPECT_EQ(gauge->fillAmount, 1.0f);
    engine().StepSeconds(2.0f);
    engine().Inject().Tap(Key::Escape);
    engine().StepFrames(3);
    EXPECT_EQ(Scenes::ActiveName(), InputField::QUIT_SCENE);
}

TEST_F(GuessEntryTest, TilesDoNothingWhileInputIsIgnoredOrATutorialShows) {
    Deal("stone");
    row->IgnoreInput = true;
    TypeKeys("st");
    Click(*TileWith('O'));
    EXPECT_EQ(row->Submission(), "");
    row->IgnoreInput = false;
    gameManager->TutorialUIActive = true;  // a tutorial page shows: tiles do nothing
    TypeKeys("s");
    EXPECT_EQ(row->Submission(), "");
    const std::string order = row->RowOrder();
    for (int i = 0; i < 10; ++i) Click(*Function(F::Shuffle));
    EXPECT_EQ(row->RowOrder(), order);
    gameManager->TutorialUIActive = false;
    TypeKeys("s");
    EXPECT_EQ(row->Submission(), "S");
    // The same clicks do shuffle once the page is gone.
    for (int i = 0; i < 10 && row->RowOrder() == order; ++i) Click(*Function(F::Shuffle));
    EXPECT_NE(row->RowOrder(), order);
}

TEST_F(GuessEntryTest, OnceTheRoundEndsNoGuessIsSentAndTheGuessIsEmptied) {
    Deal("stone");
    TypeKeys("ton");
    row->IgnoreInput = true;  // the round ends, as the run director ends it
    row->StartRoutine(row->TileReveal(false));
    TypeKeys("\n");  // while the row still shows
    EXPECT_TRUE(heard.empty());
    engine().StepSeconds(0.5f);
    EXPECT_EQ(row->Submission(), "");
    row->IgnoreInput = false;  // even with input open again, the old guess is gone
    TypeKeys("\n");
    EXPECT_TRUE(heard.empty());
}

TEST_F(GuessEntryTest, ALetterTypedWhileTheTilesFadeInStaysDim) {
    row->InitializeTiles("stone");
    TypeKeys("st\b");  // at once: T is taken back, S stays used
    KeyTile* s = TileWith('S');
    KeyTile* t = TileWith('T');
    ASSERT_TRUE(s && t);
    EXPECT_EQ(s->Face()->color.a, 0.0f);  // not reached by the fade yet: unseen, not dim
    engine().StepSeconds(2.5f);
    EXPECT_TRUE(s->IsUsed);
    EXPECT_EQ(s->Face()->color.a, KeyTile::USED_FACE_ALPHA);
    EXPECT_EQ(s->CharText()->color.a, 0.0f);
    EXPECT_EQ(t->Face()->color.a, 1.0f);
    EXPECT_EQ(t->CharText()->color.a, 1.0f);
    // A used tile fades out from its dim look, its letter never showing.
    row->IgnoreInput = true;
    row->StartRoutine(row->TileReveal(false));
    float letter = 0.0f, face = 0.0f;
    for (int f = 0; f < 90; ++f) {
        engine().StepFrames(1);
        letter = std::max(letter, s->CharText()->color.a);
        face = std::max(face, s->Face()->color.a);
    }
    EXPECT_EQ(letter, 0.0f);
    EXPECT_LE(face, KeyTile::USED_FACE_ALPHA);
}

TEST_F(GuessEntryTest, TheEmptyPanelGoesAwayWhenTheRoundEndsDuringAFlash) {
    Deal("stone");
    TypeKeys("sto\n");  // a wrong guess: the panel flashes red
    ASSERT_TRUE(panel.panel->Busy());
    row->IgnoreInput = true;  // time runs out within the flash
    row->StartRoutine(row->TileReveal(false));
    engine().StepSeconds(0.4f);
    EXPECT_TRUE(panel.panel->gameObject().ActiveSelf());  // the flash is seen to its end
    engine().StepSeconds(1.5f);
    EXPECT_FALSE(panel.panel->gameObject().ActiveSelf());
}

TEST_F(GuessEntryTest, TheZoomTileAndTheWheelReachTheRunDirector) {
    Deal("stone");
    Click(*Function(F::Zoom));
    EXPECT_TRUE(gameManager->IsZoomed());
    engine().Inject().Scroll({0, -1});
    engine().StepFrames(2);
    EXPECT_FALSE(gameManager->IsZoomed());
    engine().Inject().Scroll({0, 1});
    engine().StepFrames(2);
    EXPECT_TRUE(gameManager->IsZoomed());
}

}  // namespace
}  // namespace lex
