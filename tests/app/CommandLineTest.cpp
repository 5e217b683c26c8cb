#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace lex;

TEST(CommandLineTest, GoodOptionsAreRead) {
    const auto r = ParseCommandLine({"--headless", "--seed", "42", "--scene", "MainGame", "--frames=120",
                                     "--screenshot", "out.png", "--width", "720", "--height", "1280",
                                     "--save-dir", "/tmp/s", "--data", "/tmp/d", "--set", "a.b=3"});
    ASSERT_EQ(r.error, "");
    const LaunchOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "MainGame");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    ASSERT_EQ(o.settings.size(), 1u);
    EXPECT_EQ(o.settings[0].first, "a.b");
    EXPECT_EQ(o.settings[0].second, "3");
}

TEST(CommandLineTest, BadInputGivesOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--frames", "0"}, "--frames needs a positive"},
        {{"--width", "10"}, "--width needs a size"},
        {{"--height", "12x"}, "--height needs a size"},
        {{"--scene"}, "--scene needs a value"},
        {{"--set", "novalue"}, "--set needs KEY=VALUE"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, RunAndAutoplayOptions) {
    struct Case {
        std::vector<std::string> args;
        bool newRun;
        int difficulty;
        bool hardcore;
        std::optional<float> autoplay;
    };
    const Case cases[] = {
        {{}, false, 1, false, std::nullopt},
        {{"--new-run"}, true, 1, false, std::nullopt},
        {{"--new-run", "--difficulty", "hard", "--hardcore"}, true, 3, true, std::nullopt},
        {{"--new-run", "--difficulty=Medium"}, true, 2, false, std::nullopt},
        {{"--autoplay"}, false, 1, false, DEFAULT_AUTOPLAY_SKILL},
        {{"--autoplay=0"}, false, 1, false, 0.0f},
        {{"--autoplay=1", "--new-run"}, true, 1, false, 1.0f},
        {{"--autoplay=.25"}, false, 1, false, 0.25f},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.newRun, c.newRun);
        EXPECT_EQ(r.options.difficulty, c.difficulty);
        EXPECT_EQ(r.options.hardcore, c.hardcore);
        EXPECT_EQ(r.options.autoplay, c.autoplay);
    }
    // The skill never takes the next word as its value.
    const auto r = ParseCommandLine({"--autoplay", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
}

TEST(CommandLineTest, BadRunAndAutoplayOptionsGiveOneLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--new-run", "--difficulty", "nightmare"}, "--difficulty needs easy, medium or hard"},
        {{"--new-run", "--difficulty"}, "--difficulty needs a value"},
        {{"--difficulty", "hard"}, "--difficulty only goes with --new-run"},
        {{"--hardcore"}, "--hardcore only goes with --new-run"},
        {{"--new-run", "--scene", "BoardDemo"}, "--new-run opens MainGame"},
        {{"--new-run=yes"}, "--new-run takes no value"},
        {{"--autoplay=1.5"}, "--autoplay needs a skill between 0 and 1"},
        {{"--autoplay=-0.1"}, "--autoplay needs a skill between 0 and 1"},
        {{"--autoplay=nan"}, "--autoplay needs a skill between 0 and 1"},
        {{"--autoplay=high"}, "--autoplay needs a skill between 0 and 1"},
        {{"--autoplay="}, "--autoplay needs a skill between 0 and 1"},
    };
    for (const auto& [args, mentions] : cases) {
        const auto r = ParseCommandLine(args);
        EXPECT_NE(r.error.find(mentions), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}
