// A seed repeats a run's boards whatever the frame rate: a window's frames
// come as fast as the machine draws them, and the looks and sounds that draw
// once a frame (particles, flicker, shakes) must not change the words dealt.
#include "app/GameApp.h"
#include "app/RunStarter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"
#include "round/KeyTile.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace lex;

namespace {

// What the player is dealt: the big word, the row's letter order, every
// hidden word with its kind, and the word already picked for the next round.
struct Deal {
    std::string bigWord;
    std::string row;
    std::vector<std::string> board;
    std::string nextBigWord;
};

std::string Describe(const Deal& d) {
    std::string text = d.bigWord + " row " + d.row + " next " + d.nextBigWord + " board";
    for (const std::string& w : d.board) text += " " + w;
    return text;
}

// What the run's scene deals now.
Deal DealNow(Scene& scene, const GameManager& director) {
    Deal deal;
    deal.bigWord = director.BigWord();
    deal.nextBigWord = director.NextBigWord();
    if (auto* row = scene.FindObjectOfType<InputField>()) {
        for (const Ref<KeyTile>& tile : row->CharacterTiles()) deal.row += tile ? tile->GetChar() : '?';
    }
    if (auto* board = scene.FindObjectOfType<HiddenWordManager>()) {
        for (const HiddenWord* w : board->GetAllHiddenWords()) {
            deal.board.push_back(w->GetMyWord() + (w->IsLootWord ? "+loot" : "") + (w->IsCursedWord ? "+cursed" : "") +
                                 (w->IsDeathWord ? "+death" : ""));
        }
    }
    return deal;
}

// Plays a new Easy run seeded 3 with frames of these lengths (in turn): the
// bot finds nothing, so each round runs out of time (its words revealed,
// shaken and dropped) and the bot moves the desk on. Returns the first
// rounds' deals, each taken once the next big word is chosen.
std::vector<Deal> FirstDeals(const std::vector<float>& frameLengths, std::size_t rounds) {
    test::TempDir temp;
    ::setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    LaunchOptions launch;
    launch.headless = true;
    launch.newRun = true;
    launch.difficulty = RunStarter::EASY;
    launch.autoplay = 0.0f;
    launch.seed = 3;
    launch.saveDir = (temp.Path() / "save").string();
    launch.dataDir = LEX_TEST_DATA_DIR;
    GameApp app(launch);
    Engine& engine = app.GetEngine();
    std::vector<Deal> deals;
    bool taken = false;
    float played = 0.0f;
    for (std::size_t i = 0; deals.size() < rounds && played < 600.0f && !engine.QuitRequested(); ++i) {
        Scene& scene = engine.ActiveScene();
        if (const auto* director = scene.FindObjectOfType<GameManager>(); director && director->RoundInPlay()) {
            if (!taken && !director->DeterminingNextBigWord()) {
                deals.push_back(DealNow(scene, *director));
                taken = true;
            }
        } else {
            taken = false;
        }
        const float step = frameLengths[i % frameLengths.size()];
        engine.Frame(step);
        played += step;
    }
    return deals;
}

TEST(SeededRunTest, TheSameSeedDealsTheSameBoardsWhateverTheFrameRate) {
    Log::SetConsoleLevel(LogLevel::Error);
    constexpr std::size_t ROUNDS = 3;
    const std::vector<Deal> steady = FirstDeals({1.0f / 60.0f}, ROUNDS);
    ASSERT_EQ(steady.size(), ROUNDS);
    ASSERT_FALSE(steady[0].board.empty());
    // A slow window, and one whose frames come unevenly, as real frames do.
    const std::vector<std::vector<float>> others = {{1.0f / 24.0f}, {0.011f, 0.05f, 0.023f, 0.09f, 0.016f}};
    for (const auto& frames : others) {
        const std::vector<Deal> other = FirstDeals(frames, ROUNDS);
        ASSERT_EQ(other.size(), ROUNDS);
        for (std::size_t r = 0; r < ROUNDS; ++r) {
            EXPECT_EQ(Describe(other[r]), Describe(steady[r])) << "round " << r << ", first frame " << frames.front();
        }
    }
    Log::SetConsoleLevel(LogLevel::Info);
}

}  // namespace
