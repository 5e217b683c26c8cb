// The word board with the guess row, as a player reaches it: typed guesses
// go through the row to the board.
#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lex;

TEST(BoardDemoTest, ATypedGuessReachesTheBoardThroughTheRow) {
    const auto dir = std::filesystem::temp_directory_path() / "lexidelve-boarddemo-test";
    LaunchOptions launch;
    launch.headless = true;
    launch.scene = "BoardDemo";
    launch.seed = 11;
    launch.saveDir = dir.string();
    launch.settings = {{"boardDemo.bigWord", "STONE"}};
    GameApp app(launch);
    Engine& engine = app.GetEngine();
    engine.StepSeconds(3.0f);
    auto* board = engine.ActiveScene().FindObjectOfType<HiddenWordManager>();
    ASSERT_NE(board, nullptr);
    const int before = board->GetNumberValidWords();
    ASSERT_GT(before, 3);
    engine.Inject().Type("notes\n");
    engine.StepFrames(engine.Inject().PendingFrames() + 2);
    bool revealed = false;
    for (HiddenWord* word : board->GetAllHiddenWords()) revealed = revealed || word->IsRevealed;
    EXPECT_TRUE(revealed || board->GetNumberValidWords() < before);
    std::filesystem::remove_all(dir);
}
