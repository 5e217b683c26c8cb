// Every stored setting is held to what its slider or switch can give,
// whatever prefs.json holds: out of range is brought to the nearest end,
// numbers too big for their kind are dropped, and a file that is no plain
// file of a sensible size is set aside without holding the game up.
#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/PrefStore.h"
#include "presentation/CameraController.h"
#include "tests/core/LogLines.h"
#include "testkit/HostileFiles.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

using namespace lex;
using namespace lex::test;

namespace {

constexpr float NOT_STORED = -12345.0f;  // the fallback asked for, to tell "dropped" apart

struct Case {
    const char* name;
    std::string file;  // prefs.json's content, or HOSTILE_PIPE / HOSTILE_HUGE
    std::string key;
    bool whole;        // read with GetInt
    float expected;    // NOT_STORED when the key must read as absent
    std::string said;  // a part of one logged line ("" none asked for)
};

}  // namespace

TEST(PreferenceRanges, EveryStoredSettingStaysInItsRange) {
    const std::string fov = CameraController::FOV_PREF;
    const std::vector<Case> cases = {
        {"a field of view of 1e308", R"({"FOVAdjusted": 1e308})", fov, false, CameraController::MAX_FOV,
         "Preference 'FOVAdjusted' holds 1e+308, outside 75 to 90"},
        {"a negative field of view", R"({"FOVAdjusted": -5.5})", fov, false, CameraController::MIN_FOV, "outside"},
        {"a field of view too narrow", R"({"FOVAdjusted": 1.5})", fov, false, CameraController::MIN_FOV, "outside"},
        {"a field of view not chosen yet", R"({"FOVAdjusted": 0.0})", fov, false, 0.0f, ""},
        {"a field of view in range", R"({"FOVAdjusted": 80.5})", fov, false, 80.5f, ""},
        {"music too loud", R"({"Music": 7.0})", "Music", false, 1.0f, "'Music' holds 7, outside 0 to 1"},
        {"sound below silence", R"({"Sound": -1e30})", "Sound", false, 0.0f, "outside"},
        {"gamma at its end", R"({"Gamma": 1.0})", "Gamma", false, 1.0f, ""},
        {"colour-blind of 5", R"({"ColorBlind": 5})", "ColorBlind", true, 1.0f, "'ColorBlind' holds 5"},
        {"colour-blind that wraps to 1 as an int", R"({"ColorBlind": 4294967297})", "ColorBlind", true, 1.0f,
         "outside"},
        {"tutorial of -2147483648", R"({"TutorialComplete": -2147483648})", "TutorialComplete", true, 0.0f,
         "outside"},
        {"the review mark beyond any number", R"({"Review": 1e400})", "Review", true, NOT_STORED, "is unreadable"},
        {"an unknown key beyond int", R"({"Other": 99999999999})", "Other", true, NOT_STORED, "too big a number"},
        {"an unknown key beyond float", R"({"Other": 1e300})", "Other", false, NOT_STORED, "too big a number"},
        {"an unknown key in range", R"({"Other": 3})", "Other", true, 3.0f, ""},
        {"a pipe for the file", HOSTILE_PIPE, fov, false, NOT_STORED, "not a plain file"},
        {"a file of megabytes", HOSTILE_HUGE, fov, false, NOT_STORED, "bytes, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.Path() / "prefs.json";
        lex::test::PlaceHostileFile(file, c.file);
        if (HasFatalFailure()) return;

        EngineOptions options;
        NameTheGame(options);
        options.headless = true;
        options.saveDir = dir.Path();
        options.dataDir = LEX_TEST_DATA_DIR;
        LogLines log;
        auto engine = std::make_unique<Engine>(options);
        const float got = c.whole ? static_cast<float>(Prefs::GetInt(c.key, static_cast<int>(NOT_STORED)))
                                  : Prefs::GetFloat(c.key, NOT_STORED);
        EXPECT_EQ(got, c.expected);
        if (!c.said.empty()) {
            EXPECT_EQ(log.Count(c.said), 1) << (log.lines.empty() ? "" : log.lines.back());
        } else {
            EXPECT_EQ(log.Count("Preference"), 0) << log.lines.back();
        }
        // A value brought into range is what the file holds from the next save on.
        if (c.said.find("outside") != std::string::npos) {
            EXPECT_TRUE(Prefs::Store().Dirty());
        }
        // What the game sets is held too, and what it keeps reads back the same.
        Prefs::SetFloat(CameraController::FOV_PREF, 1e30f);
        EXPECT_EQ(Prefs::GetFloat(CameraController::FOV_PREF), CameraController::MAX_FOV);
        Prefs::SetInt("ColorBlind", -7);
        EXPECT_EQ(Prefs::GetInt("ColorBlind", 9), 0);
        engine.reset();
        engine = std::make_unique<Engine>(options);
        EXPECT_EQ(Prefs::GetFloat(CameraController::FOV_PREF), CameraController::MAX_FOV);
        EXPECT_EQ(Prefs::GetInt("ColorBlind", 9), 0);
    }
}
