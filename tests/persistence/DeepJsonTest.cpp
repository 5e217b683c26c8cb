// Every JSON the game reads (the configuration and its overrides, the
// preferences, the saved run plain or scrambled) refuses text nested deeper
// than MAX_JSON_DEPTH as malformed, instead of building a tree that runs out
// of stack when it is copied. Text that only looks deep stays readable.
#include "tests/core/LogLines.h"
#include "tests/core/TestEngine.h"

#include "engine/platform/Config.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefStore.h"
#include "persistence/FileDataHandler.h"
#include "persistence/Utf16.h"

using namespace lex;
using lex::test::EngineTest;
using lex::test::LogLines;

namespace {

// {"a": {"a": ... {"a": 1} ... }}, levels objects deep.
std::string NestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\": ";
    text += "1";
    text.append(static_cast<std::size_t>(levels), '}');
    return text;
}

// {"a": [[ ... [1] ... ]]}: closed, so the parser itself would accept it.
std::string ObjectOfNestedArrays(int levels) {
    return "{\"a\": " + std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']') + "}";
}

struct Case {
    const char* name;
    std::string text;
    bool readable;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"objects as deep as allowed", NestedObjects(MAX_JSON_DEPTH), true},
        {"objects one level too deep", NestedObjects(MAX_JSON_DEPTH + 1), false},
        {"objects 100000 levels deep", NestedObjects(100000), false},
        {"arrays 100000 levels deep inside an object", ObjectOfNestedArrays(100000), false},
        {"arrays and objects mixed", "{\"a\": " + std::string(40, '[') + NestedObjects(40) + std::string(40, ']') + "}",
         false},
        {"brackets inside a string", "{\"a\": \"" + std::string(100000, '[') + "\"}", true},
        {"brackets after an escaped quote", "{\"a\": \"\\\"" + std::string(100000, '{') + "\"}", true},
        {"brackets after an escaped backslash", "{\"a\": \"\\\\\", \"b\": " + ObjectOfNestedArrays(200) + "}", false},
    };
    return cases;
}

class DeepJsonTest : public EngineTest {};

}  // namespace

TEST_F(DeepJsonTest, EveryReaderRefusesTooDeepNesting) {
    const std::filesystem::path shipped = std::filesystem::path(LEX_TEST_DATA_DIR) / "config.json";
    const std::filesystem::path file = temp() / "hostile.json";
    FileDataHandler plain(Paths::PersistentDir(), "run.save", false);
    FileDataHandler scrambled(Paths::PersistentDir(), "run.save", true);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(ParseJson(c.text, &error).has_value(), c.readable) << error;
        EXPECT_EQ(ParseJsonAs<nlohmann::json>(c.text).has_value(), c.readable);
        if (!c.readable) {
            EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
        }

        // The player's override: skipped with a line, the shipped values kept.
        ASSERT_TRUE(Files::WriteAtomic(file, c.text));
        {
            LogLines log;
            Config config;
            config.Load(shipped, file);
            EXPECT_EQ(log.Count("is malformed"), c.readable ? 0 : 1);
            EXPECT_EQ(config.Find("a") != nullptr, c.readable);
            EXPECT_NE(config.Find("save"), nullptr);
        }
        // The shipped file itself.
        {
            Config config;
            config.Load(file, {});
            EXPECT_EQ(config.Find("a") != nullptr, c.readable);
        }
        // --set: a value that is not JSON is kept as its text.
        {
            Config config;
            config.Load(shipped, {});
            config.Set("a", c.text);
            ASSERT_NE(config.Find("a"), nullptr);
            EXPECT_EQ(config.Find("a")->is_object(), c.readable);
        }
        // Preferences: the file is set aside, none of it read.
        {
            LogLines log;
            PrefStore prefs;
            prefs.Open(file);
            EXPECT_EQ(log.Count("is unreadable"), c.readable ? 0 : 1);
            EXPECT_EQ(std::filesystem::exists(file), c.readable);
        }
        // The saved run, plain and scrambled.
        if (!c.readable) {
            std::string problem;
            EXPECT_FALSE(plain.FromFileText(c.text, &problem));
            EXPECT_NE(problem.find("nested deeper than"), std::string::npos) << problem;
            const std::string hidden =
                Utf16::ToUtf8(scrambled.EncryptDecrypt(Utf16::FromUtf8(c.text).value_or(std::u16string())));
            EXPECT_FALSE(scrambled.FromFileText(hidden));
        }
    }
}
