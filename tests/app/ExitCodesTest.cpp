// The executable's exit code says whether it did what it was asked: a
// screenshot that could not be written fails the run, and the scene names
// that --scene takes are the ones --help and its refusal name.
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

using namespace lex;
using lex::test::TempDir;

namespace {

// The code stays -1 when the program could not be started or did not exit normally. No row expects
// -1, so such a run fails its row.
struct Outcome {
    int code = -1;
    std::string said;  // stdout and stderr
};

// The arguments go through the shell as they are, so a path with spaces would be split.
Outcome RunGame(const std::string& arguments) {
    // The executable is looked for beside the test data folder.
    const std::filesystem::path exe = std::filesystem::path(LEX_TEST_DATA_DIR).parent_path() / "lexidelve";
    Outcome out;
    EXPECT_TRUE(std::filesystem::exists(exe)) << exe << " is built with the tests (ninja lexidelve)";
    FILE* pipe = ::popen((exe.string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    // Longer lines arrive in pieces and are joined again. Reading to the end before pclose keeps
    // the game from blocking on a full pipe.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.said += buffer;
    const int status = ::pclose(pipe);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace

TEST(ExitCodes, TheExitCodeSaysWhetherTheRunDidWhatWasAsked) {
    TempDir temp;
    // Added to every run, so the saves stay inside the temporary folder.
    const std::string save = " --save-dir " + (temp.Path() / "save").string();
    const std::filesystem::path good = temp.Path() / "shot.png";
    struct Case {
        const char* name;
        std::string arguments;
        int code;
        std::string said;
    };
    // The codes are 0 for done, 1 for a screenshot not written and 2 for a refused scene name.
    // /dev/full can be opened but fails each write, so that row reaches the write error, while the
    // missing folder already fails at opening. Scene names match by case: "maingame" is refused.
    const std::vector<Case> cases = {
        {"a screenshot written", "--frames 2 --screenshot " + good.string(), 0, "Screenshot saved to"},
        {"a screenshot into a missing folder", "--frames 2 --screenshot " + (temp.Path() / "no/shot.png").string(), 1,
         "cannot write the file"},
        {"a screenshot onto a full disk", "--frames 2 --screenshot /dev/full", 1, "cannot write the file"},
        {"a screenshot of a headless run", "--headless --frames 2 --screenshot " + (temp.Path() / "h.png").string(), 1,
         "no screenshot written"},
        {"an unknown scene", "--headless --scene Nowhere", 2, "unknown scene 'Nowhere' (" + GameSceneList() + ")"},
        {"a scene in the wrong case", "--headless --scene maingame", 2, "unknown scene 'maingame' (" + GameSceneList() + ")"},
        {"an unknown scene with a new run", "--headless --new-run --scene Nowhere", 2, "unknown scene 'Nowhere' ("},
        {"an unknown scene with --words-of", "--scene Nowhere --words-of stone", 2, "unknown scene 'Nowhere' ("},
        {"a known scene", std::string("--headless --frames 2 --scene ") + SCENE_HOME_MENU, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunGame(c.arguments + save);
        EXPECT_EQ(out.code, c.code) << out.said;
        // An empty text is found in any output, so the known scene's row rests on its exit code
        // alone.
        EXPECT_NE(out.said.find(c.said), std::string::npos) << out.said;
    }
    // file_size throws for a missing file, so this also proves that the screenshot exists.
    EXPECT_GT(std::filesystem::file_size(good), 0u);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "h.png"));
}

// Calls the parser directly, without starting the executable. All three places must agree with
// GameSceneList and GAME_SCENES, so a new scene cannot be accepted yet left out of the help.
TEST(ExitCodes, HelpRefusalAndAcceptanceNameTheSameScenes) {
    const std::string help = UsageText();
    EXPECT_NE(help.find("(" + GameSceneList() + ";"), std::string::npos) << help;
    for (const char* name : GAME_SCENES) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseCommandLine({"--scene", name}).error, "");
    }
    const std::string refused = ParseCommandLine({"--scene", "Elsewhere"}).error;
    // Compares the whole message, where the table above looks only for a part of it.
    EXPECT_EQ(refused, "unknown scene 'Elsewhere' (" + GameSceneList() + ")");
}
