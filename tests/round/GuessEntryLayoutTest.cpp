#include "engine/core/Log.h"
#include "round/WordRules.h"
#include "tests/round/GuessEntryFixture.h"

#include <algorithm>
#include <set>

namespace lex {
namespace {

using test::GuessEntryTest;
using F = FunctionTile::Function;

// Row order with every letter as 'L': the shape of the layout.
std::string Shape(const std::string& rowOrder) {
    std::string shape = rowOrder;
    for (char& c : shape) c = c == '_' ? '_' : 'L';
    return shape;
}

std::string Letters(const std::string& rowOrder) {
    std::string letters = rowOrder;
    std::erase(letters, '_');
    return letters;
}

TEST_F(GuessEntryTest, SplitLayoutsForFourToSevenLetters) {
    const struct {
        const char* word;
        const char* split;
    } cases[] = {{"gold", "LL____LL"}, {"stone", "LLL___LL"}, {"candle", "LLL__LLL"}, {"lantern", "LLLLLLL_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Deal(c.word);
        EXPECT_EQ(Shape(row->RowOrder()), c.split);
        std::string dealt, sortedWord = WordRules::ToUpper(c.word);
        for (KeyTile* t : Tiles()) dealt += t->GetChar();
        std::sort(dealt.begin(), dealt.end());
        std::sort(sortedWord.begin(), sortedWord.end());
        EXPECT_EQ(dealt, sortedWord);

        // The split tile gathers the letters in the middle and splits them again.
        const std::string letters = Letters(row->RowOrder());
        Click(*Function(F::Split));
        EXPECT_FALSE(row->UseSplitInput);
        EXPECT_EQ(row->RowOrder(), letters);
        Click(*Function(F::Split));
        EXPECT_TRUE(row->UseSplitInput);
        EXPECT_EQ(Shape(row->RowOrder()), c.split);

        row->StartRoutine(row->TileReveal(false));
        engine().StepSeconds(3.0f);
    }
}

TEST_F(GuessEntryTest, TheRowIsDrawnFromTheRightAndTheSplitShowsTwoGroups) {
    Deal("gold");
    engine().StepFrames(1);
    std::vector<float> xs;
    for (Transform* child : scene().Find("Row")->transform().Children()) {
        xs.push_back(child->gameObject().GetComponent<RectTransform>()->ScreenCenter().x);
    }
    ASSERT_EQ(xs.size(), 8u);
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()));  // row order runs right to left
    // Every place lies on the screen, above its bottom edge.
    for (Transform* child : scene().Find("Row")->transform().Children()) {
        const UiRect r = child->gameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, 1280.0f);
        EXPECT_LE(r.y + r.height, 720.0f);
        EXPECT_GT(r.y, 720.0f * 0.7f);  // at the bottom of the screen
    }
}

TEST_F(GuessEntryTest, ASubmittedGuessGathersAtTheEndOfTheRow) {
    Deal("stones");
    TypeKeys("notes\n");
    // The guess reads from the first letter at the end of row order backwards, so from the left on screen.
    std::string letters = Letters(row->RowOrder());
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_EQ(letters.substr(1), "SETON");
    EXPECT_EQ(Shape(row->RowOrder()), "LLL__LLL");
}

TEST_F(GuessEntryTest, ShuffleKeepsUsedTilesFirst) {
    Deal("candle");
    TypeKeys("ld");
    KeyTile* l = TileWith('L');
    KeyTile* d = TileWith('D');
    // The used tiles end first, the last of them in dealing order at the very start.
    const std::vector<KeyTile*> tiles = Tiles();
    const bool lFirstDealt = std::find(tiles.begin(), tiles.end(), l) < std::find(tiles.begin(), tiles.end(), d);
    const std::string expectedStart = lFirstDealt ? "DL" : "LD";
    for (int i = 0; i < 5; ++i) {
        TypeKeys(" ");
        SCOPED_TRACE(row->RowOrder());
        EXPECT_EQ(Letters(row->RowOrder()).substr(0, 2), expectedStart);
        EXPECT_EQ(Shape(row->RowOrder()), "LLL__LLL");
        EXPECT_EQ(row->Submission(), "LD");
    }
    // Shuffling changes the order of the free tiles sooner or later.
    std::set<std::string> orders;
    for (int i = 0; i < 10; ++i) {
        TypeKeys(" ");
        orders.insert(row->RowOrder());
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(GuessEntryTest, TilesFadeInOneAfterAnotherAndTheClearRemovesThem) {
    row->InitializeTiles("stone");
    EXPECT_TRUE(row->InputFieldBusy);
    EXPECT_FALSE(panel.panel->gameObject().ActiveSelf());
    FunctionTile* split = Function(F::Split);
    FunctionTile* zoom = Function(F::Zoom);
    KeyTile* lastDealt = Tiles().back();
    KeyTile* firstDealt = Tiles().front();
    engine().StepSeconds(0.3f);
    EXPECT_FALSE(row->InputFieldBusy);
    EXPECT_TRUE(panel.panel->gameObject().ActiveSelf());
    EXPECT_GT(split->Face()->color.a, 0.5f);       // first in the order
    EXPECT_GT(lastDealt->Face()->color.a, 0.0f);   // letters from the last dealt
    EXPECT_EQ(firstDealt->Face()->color.a, 0.0f);
    EXPECT_EQ(zoom->Face()->color.a, 0.0f);        // zoom comes last
    engine().StepSeconds(1.5f);
    EXPECT_EQ(zoom->Face()->color.a, 1.0f);
    EXPECT_EQ(firstDealt->CharText()->color.a, 1.0f);

    row->IgnoreInput = true;
    row->StartRoutine(row->TileReveal(false));
    EXPECT_TRUE(row->InputFieldBusy);
    // 0.25 s, two frames, ten tiles at 0.1 s (the blanks take no time), then a second.
    engine().StepSeconds(2.1f);
    EXPECT_TRUE(row->InputFieldBusy);
    EXPECT_EQ(zoom->Face()->color.a, 0.0f);
    EXPECT_FALSE(panel.panel->gameObject().ActiveSelf());
    engine().StepSeconds(0.4f);
    EXPECT_FALSE(row->InputFieldBusy);
    EXPECT_TRUE(row->CharacterTiles().empty());
    EXPECT_TRUE(row->BlankTiles().empty());
    EXPECT_EQ(scene().Find("Row")->transform().ChildCount(), 0);
    EXPECT_EQ(scene().Find("GuessText")->GetComponent<UiText>()->text, "");

    // The next deal starts afresh.
    row->IgnoreInput = false;
    Deal("gold");
    EXPECT_EQ(Shape(row->RowOrder()), "LL____LL");
    EXPECT_TRUE(row->SmartFillSubmission().empty());
}

TEST_F(GuessEntryTest, ALetterTileWithoutARowStaysInert) {
    Template lone("KeyTile", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<KeyTile>(KeyTile::Setup{});
    });
    scene().Destroy(row->gameObject());
    engine().StepFrames(1);
    std::vector<std::string> errors;
    auto listen = Log::Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    KeyTile& tile = *scene().Instantiate(lone).GetComponent<KeyTile>();
    EXPECT_EQ(errors, (std::vector<std::string>{"No input field found!"}));
    tile.AssignCharacter('A');
    tile.Interact();
    EXPECT_FALSE(tile.IsUsed);
}

}  // namespace
}  // namespace lex
