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
