/*
 * Covers what is kept on disk and how failures there are reported: preferences, layered
 * configuration, atomic file writes, the save folder and JSON. Two of the preference tests restart
 * the engine on one folder by destroying it and calling SetUp again, so what they then read must
 * have come from the file. The failure tests look for an error text, a log line or a file set
 * aside, and check that the rest carries on with earlier values or defaults.
 */
#include "TestEngine.h"

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <fstream>

using namespace lex;
using lex::test::EngineTest;
using lex::test::TempDir;

namespace {
// Holding sub keeps the listener alive while the action runs; it ends on return, before the vector
// its lambda refers to can go.
std::vector<std::string> CaptureLog(const std::function<void()>& action) {
    std::vector<std::string> lines;
    auto sub = Log::Subscribe([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    action();
    return lines;
}
}  // namespace

TEST_F(EngineTest, PreferencesSurviveARestartAndDeleteAllClearsThem) {
    Prefs::SetInt("Music", 3);
    Prefs::SetFloat("Gamma", 1.25f);
    engine().StepFrames(1);  // written at the frame's end
    EXPECT_TRUE(std::filesystem::exists(Paths::Persistent("prefs.json")));
    // The old engine goes first, so two never work on the same preferences.
    _engine.reset();
    SetUp();  // a new engine on the same folder
    EXPECT_EQ(Prefs::GetInt("Music"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Gamma"), 1.25f);
    EXPECT_EQ(Prefs::GetInt("Gamma", -1), -1);  // a float is not an int
    EXPECT_EQ(Prefs::GetInt("Missing", 42), 42);
    Prefs::DeleteAll();
    engine().StepFrames(1);
    _engine.reset();
    SetUp();
    EXPECT_FALSE(Prefs::HasKey("Music"));
}

TEST_F(EngineTest, ADamagedPreferencesFileIsSetAsideNotLost) {
    // Ends the engine before the bad file is planted, so that it cannot write its own preferences
    // over it and the next SetUp finds it.
    _engine.reset();
    std::filesystem::create_directories(temp() / "save");
    std::ofstream(temp() / "save" / "prefs.json") << "{ not json";
    SetUp();
    EXPECT_FALSE(Prefs::HasKey("Music"));
    int kept = 0;
    for (auto& entry : std::filesystem::directory_iterator(temp() / "save")) {
        // rfind with position 0 tests for a prefix; what follows the dash may vary.
        if (entry.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) ++kept;
    }
    EXPECT_EQ(kept, 1);
}

TEST(ConfigTest, UserFileAndOverridesLayerOverTheShippedOne) {
    TempDir dir;
    std::ofstream(dir.Path() / "shipped.json") << R"({"save": {"file": "run.json", "scrambled": true}, "volume": 3})";
    std::ofstream(dir.Path() / "user.json") << R"({"save": {"scrambled": false}})";
    Config config;
    // Layers merge member by member: the user's save object holds only scrambled, yet file still
    // comes from the shipped one. Values from Set go on top, with a dotted name reaching into
    // nested objects.
    config.Load(dir.Path() / "shipped.json", dir.Path() / "user.json");
    config.Set("volume", "7");
    config.Set("dictionary.base", "http://127.0.0.1:1");
    EXPECT_EQ(config.GetString("save.file"), "run.json");
    EXPECT_FALSE(config.GetBool("save.scrambled", true));
    EXPECT_EQ(config.GetInt("volume"), 7);
    EXPECT_EQ(config.GetString("dictionary.base"), "http://127.0.0.1:1");
    EXPECT_EQ(config.GetString("nothing.here", "fallback"), "fallback");
}

TEST(ConfigTest, AMalformedFileGivesOneLineAndDefaults) {
    TempDir dir;
    std::ofstream(dir.Path() / "shipped.json") << R"({"a": 1})";
    // The doubled comma spoils the whole file, so its 2 is dropped and the shipped 1 stays.
    std::ofstream(dir.Path() / "user.json") << R"({"a": 2,,})";
    Config config;
    const auto lines = CaptureLog([&] { config.Load(dir.Path() / "shipped.json", dir.Path() / "user.json"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("malformed"), std::string::npos);
    EXPECT_EQ(config.GetInt("a"), 1);
}

TEST(FilesTest, AtomicWriteReplacesTheWholeFile) {
    TempDir dir;
    const auto file = dir.Path() / "run.json";
    ASSERT_TRUE(Files::WriteAtomic(file, "first version, rather long"));
    // Shorter than the first text, so any remainder of the old content would show.
    ASSERT_TRUE(Files::WriteAtomic(file, "second"));
    EXPECT_EQ(Files::ReadText(file).value(), "second");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "run.json.tmp"));
    std::string error;
    // Missing parent folders are not created; the write fails.
    EXPECT_FALSE(Files::WriteAtomic(dir.Path() / "no" / "such" / "dir.json", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Files::ReadText(dir.Path() / "missing.txt").has_value());
}

// A folder beneath a plain file can be made by nobody, root included.
TEST(FilesTest, AnUnwritableSaveFolderIsReported) {
    TempDir dir;
    std::ofstream(dir.Path() / "plain-file") << "x";
    const std::filesystem::path save = dir.Path() / "plain-file" / "save";
    std::string error;
    EXPECT_FALSE(Files::EnsureWritableDirectory(save, &error));
    EXPECT_FALSE(error.empty());

    // The engine says so once and runs on, keeping its preferences in memory.
    EngineOptions options;
    options.headless = true;
    options.saveDir = save;
    options.dataDir = LEX_TEST_DATA_DIR;
    std::unique_ptr<Engine> engine;
    const std::vector<std::string> lines = CaptureLog([&] { engine = std::make_unique<Engine>(options); });
    EXPECT_FALSE(Paths::PersistentWritable());
    // Only the part before the reason is compared, so the reason's wording is free.
    const std::string said = "Save folder '" + save.string() + "' is not writable (";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&said](const std::string& l) { return l.rfind(said, 0) == 0; }), 1)
        << "said: " << (lines.empty() ? "" : lines.front());
    Prefs::SetInt("Music", 3);
    engine->StepFrames(2);
    EXPECT_EQ(Prefs::GetInt("Music"), 3);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "plain-file"));
}

TEST(JsonTest, RoundTripKeepsMemberOrderAndTypes) {
    Json record = Json::object();
    record["Zeta"] = 1;
    record["Alpha"] = "two";
    record["Cells"] = Json::array({1, 2, 3});
    record["Ratio"] = 0.5;
    const std::string text = record.dump(2);
    auto back = ParseJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    EXPECT_EQ(back->begin().key(), "Zeta");  // written order, not sorted
    std::string error;
    // Text that stops inside an array gives no value and fills in the error.
    EXPECT_FALSE(ParseJson("{\"a\": [1, 2", &error));
    EXPECT_FALSE(error.empty());
}
