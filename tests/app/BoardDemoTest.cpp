// The word board with the guess row, as a player reaches it: typed guesses
// go through the row to the board.
#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "tests/core/TempDir.h"

#include <gtest/gtest.h>

using namespace lex;

namespace {

// Compares the text exactly, case included, and returns the first match. When nothing matches, the
// empty Ref tests false, which the test below uses as proof that a word has left the board's list.
Ref<HiddenWord> WordOnBoard(HiddenWordManager& board, const std::string& text) {
    for (HiddenWord* word : board.GetAllHiddenWords()) {
        if (word->GetMyWord() == text) return Ref<HiddenWord>(word);
    }
    return {};
}

}  // namespace

TEST(BoardDemoTest, ATypedGuessReachesTheBoardThroughTheRow) {
    test::TempDir temp;
    LaunchOptions launch;
    launch.headless = true;
    launch.scene = "BoardDemo";
    launch.seed = 11;
    launch.saveDir = (temp.Path() / "save").string();
    launch.settings = {{"boardDemo.bigWord", "STONE"}};
    GameApp app(launch);
    Engine& engine = app.GetEngine();
    engine.StepSeconds(3.0f);
    auto* board = engine.ActiveScene().FindObjectOfType<HiddenWordManager>();
    ASSERT_NE(board, nullptr);
    const int before = board->GetNumberValidWords();
    ASSERT_GT(before, 3);
    // Held by Ref because the word is read again after the guess takes it out of the list, where a
    // second search would no longer find it.
    const Ref<HiddenWord> notes = WordOnBoard(*board, "NOTES");
    ASSERT_TRUE(notes) << "STONE's board holds NOTES";
    ASSERT_FALSE(notes->IsRevealed);

    // A guess that is no word of the board changes nothing.
    engine.Inject().Type("stnoe\n");
    // Typed text is queued and played over frames, so the wait is measured from what is still
    // pending, plus two frames for the board to react.
    engine.StepFrames(engine.Inject().PendingFrames() + 2);
    EXPECT_EQ(board->GetNumberValidWords(), before);

    // Typed in lower case, yet it has to match the board's NOTES.
    engine.Inject().Type("notes\n");
    engine.StepFrames(engine.Inject().PendingFrames() + 2);
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->IsRevealed);
    EXPECT_FALSE(WordOnBoard(*board, "NOTES"));
    EXPECT_EQ(board->GetNumberValidWords(), before - 1);
    for (HiddenWord* word : board->GetAllHiddenWords()) EXPECT_FALSE(word->IsRevealed) << word->GetMyWord();
}
