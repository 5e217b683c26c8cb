/*
 * Checks the path from command line words to a running engine: the words are parsed into launch
 * options or an error, the folders are checked, and the options become the engine's configuration.
 * Most tests are tables of cases run through one loop, so a new rule usually needs just a new row.
 * A good parse leaves the error empty, and the tests assert that before they read the options. A
 * bad one must give a single line containing the expected fragment. The last test builds a real
 * engine, because unknown settings are reported there and not by the parser.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "tests/core/LogLines.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace lex;

TEST(CommandLineTest, GoodOptionsAreRead) {
    // Mixes both ways of giving a value, as the next word and after an equals sign. For --set the
    // value is itself a pair: a.b=3 is split into the key a.b and the text 3, which stays text at
    // this stage.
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

// --scene takes the game's own scenes, and the help names each of them; the
// retired part scenes and the engine's showcase are no longer among them.
TEST(CommandLineTest, TheSceneOptionOffersTheGamesScenes) {
    for (const char* name : GAME_SCENES) {
        EXPECT_TRUE(IsGameScene(name)) << name;
        EXPECT_NE(UsageText().find(name), std::string::npos) << name;
        EXPECT_NE(GameSceneList().find(name), std::string::npos) << name;
    }
    // The lower-case maingame shows that scene names are matched with their exact case, and the
    // empty name shows that a blank is not taken as a scene.
    for (const char* name : {"BoardDemo", "GuessDemo", "GaugesDemo", "Showcase", "maingame", ""}) {
        EXPECT_FALSE(IsGameScene(name)) << name;
    }
}

TEST(CommandLineTest, BadInputGivesOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A value starting with one dash is still read as a value: -3 reaches the number check and
    // fails there, while a following word such as --frames is reported as an option in the value's
    // place. The 12x row shows that digits followed by other characters are refused, not cut down
    // to 12.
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
        // An option that needs a value never takes the next option as it.
        {{"--screenshot", "--frames", "2"}, "--screenshot needs a value, got the option '--frames'"},
        {{"--data", "--headless"}, "--data needs a value, got the option '--headless'"},
        {{"--seed", "--set", "a=1"}, "--seed needs a value, got the option '--set'"},
        {{"--set", "--help"}, "--set needs a value, got the option '--help'"},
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
        // Empty means autoplay was not asked for, which must stay distinct from a skill of 0, a
        // valid request.
        std::optional<float> autoplay;
    };
    // Difficulty is stored as a number: 1 when not given, 2 for medium, 3 for hard, with capitals
    // accepted, as in Medium. The skills 0, 0.25 and 1 have exact float values, so plain equality
    // is enough to compare them.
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

TEST(CommandLineTest, TheCursesOfANewRunAreTheMarksThenEachCursesRounds) {
    const auto r = ParseCommandLine({"--new-run", "--curses", "7,0,3,0,0,0,1"});
    ASSERT_EQ(r.error, "");
    // Read by position: 7 marks, then six round counts, giving the second curse 3 rounds, the
    // sixth 1 and the others none.
    EXPECT_EQ(r.options.curses, (std::vector<int>{7, 0, 3, 0, 0, 0, 1}));
    // An empty list means the option was not given, which differs from a list of zeros.
    EXPECT_TRUE(ParseCommandLine({"--new-run"}).options.curses.empty());
}

TEST(CommandLineTest, BadRunAndAutoplayOptionsGiveOneLine) {
    // The row of eight numbers is one mark count plus seven round counts, one more than there are
    // curses. The nan row matters because every ordered comparison with NaN is false, so a check
    // written as "below 0 or above 1" would let it through.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--new-run", "--difficulty", "nightmare"}, "--difficulty needs easy, medium or hard"},
        {{"--new-run", "--difficulty"}, "--difficulty needs a value"},
        {{"--difficulty", "hard"}, "--difficulty only goes with --new-run"},
        {{"--hardcore"}, "--hardcore only goes with --new-run"},
        {{"--curses", "4"}, "--curses only goes with --new-run"},
        {{"--new-run", "--curses", "8"}, "--curses needs the marks (0 to 7)"},  // the eighth empties the meter
        {{"--new-run", "--curses", "4,5"}, "--curses needs"},                  // three rounds at most
        {{"--new-run", "--curses", "4,,3"}, "--curses needs"},
        {{"--new-run", "--curses", "0,1,1,1,1,1,1,1"}, "--curses needs"},      // six curses
        {{"--new-run", "--scene", "HomeMenu"}, "--new-run opens MainGame"},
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

TEST(CommandLineTest, TheDataFolderMustBeThere) {
    lex::test::TempDir temp;
    // The stream is a temporary, closed at the end of this statement, so the file exists before
    // any folder is checked.
    std::ofstream(temp.Path() / "file.txt") << "not a folder";
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},  // not given: the shipped folder is found
        {LEX_TEST_DATA_DIR, ""},
        {(temp.Path() / "missing").string(), "the data folder '" + (temp.Path() / "missing").string() + "' does not exist"},
        {(temp.Path() / "file.txt").string(), "is not a folder"},
    };
    for (const auto& [dir, mentions] : cases) {
        LaunchOptions launch;
        launch.dataDir = dir;
        const std::string error = CheckLaunchFolders(launch);
        // An empty fragment stands for "accepted" and needs its own branch: searching for an empty
        // string succeeds in any text, so the other check would pass even on an error.
        if (mentions.empty()) EXPECT_EQ(error, "") << dir;
        else EXPECT_NE(error.find(mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, AnUnknownSettingIsWarnedOfOnceByName) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> warned;  // keys named in a warning, once each
        bool applied = true;              // false: the last key would turn a known text into an object
    };
    // Keys are case-sensitive: save.filename is warned of although save.fileName is known. In the
    // volume row the key is set twice but warned of once, and the known save.scrambled adds
    // nothing, so the expected total is 1.
    const Case cases[] = {
        {{"--set", "save.fileName=other.dat", "--set", "dictionary.baseAddress=http://127.0.0.1:1"}, {}},
        {{"--set", "save.codeWord=0123456789abcdef0123456789abcdef", "--set", "save={}"}, {}},
        {{"--set", "save.filename=x.dat"}, {"save.filename"}},
        {{"--set", "volume=3", "--set", "volume=4", "--set", "save.scrambled=false"}, {"volume"}},
        {{"--set", "dictionary.baseAddress.port=80"}, {"dictionary.baseAddress.port"}, false},
    };
    for (const Case& c : cases) {
        ParseResult parsed = ParseCommandLine(c.args);
        ASSERT_EQ(parsed.error, "");
        lex::test::TempDir temp;
        parsed.options.headless = true;
        parsed.options.saveDir = (temp.Path() / "save").string();
        parsed.options.dataDir = LEX_TEST_DATA_DIR;
        // Must exist before the engine, since the warnings are logged while the engine is being
        // constructed.
        lex::test::LogLines log;
        Engine engine(EngineOptionsFor(parsed.options));
        // The total catches warnings about keys that are not listed, and the loop below then
        // checks each listed key by name. The failure message prints the first setting, as the
        // word at index 0 is --set itself.
        EXPECT_EQ(log.Count("Unknown configuration key"), static_cast<int>(c.warned.size())) << c.args[1];
        for (const std::string& key : c.warned) EXPECT_EQ(log.Count("'" + key + "'"), 1) << key;
        // A slip is still applied: a script may set a key the game reads without shipping it;
        // but not over a known text, which would lose the text.
        const auto& [key, value] = parsed.options.settings.back();
        // Looks up just the last setting of the row, so the key whose outcome matters has to come
        // last.
        EXPECT_EQ(engine.GetConfig().Find(key) != nullptr, c.applied) << key;
        if (!c.applied) {
            EXPECT_EQ(log.Count("must be a text, not an object"), 1);
            // The refused key would have needed dictionary.baseAddress to become an object holding
            // port; the shipped text must still be readable.
            EXPECT_EQ(engine.GetConfig().GetString("dictionary.baseAddress"), "https://api.dictionaryapi.dev");
        }
    }
}
