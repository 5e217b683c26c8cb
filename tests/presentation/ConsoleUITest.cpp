// The on-screen log: it keeps the last lines of the kinds it shows, hears the
// log only while shown, and is off in the run unless the setting asks for it;
// the developer's key shows and hides it.
#include "app/templates/ScreenShell.h"
#include "engine/ui/UiText.h"
#include "frontend/KeyboardInterface.h"
#include "presentation/ConsoleUI.h"
#include "tests/ui/UiFixture.h"

namespace lex {
namespace {

using Type = ConsoleUI::LogType;

// Feeds lines to the on-screen console and checks the text it writes, heading included. Make puts
// the console on an object that can start shown or hidden, since being shown decides whether it
// listens to the log. The last test takes the console from ScreenShell instead and works it
// through the keyboard component with injected key taps.
class ConsoleUITest : public test::UiTest {
protected:
    ConsoleUI& Make(int maxLogs, bool shown = true) {
        GameObject& o = scene().CreateObject("Console");
        text = &o.AddComponent<UiText>();
        ConsoleUI& console = o.AddComponent<ConsoleUI>(ConsoleUI::Setup{text, maxLogs});
        o.SetActive(shown);
        engine().StepFrames(1);
        return console;
    }
    UiText* text = nullptr;
};

TEST_F(ConsoleUITest, KeepsTheLastLinesOfTheKindsItShows) {
    ConsoleUI& console = Make(3);
    const struct {
        const char* line;
        Type type;
        bool kept;
    } messages[] = {
        {"first", Type::Log, true},
        {"an assertion", Type::Assert, false},
        {"second", Type::Warning, true},
        {"an exception", Type::Exception, false},
        {"third", Type::Error, true},
        {"fourth", Type::Log, true},  // pushes out the first
    };
    // Assert and Exception lines are dropped without taking a place, so four lines remain for
    // three places and the oldest, "first", goes.
    for (const auto& m : messages) console.HandleLog(m.line, "", m.type);
    EXPECT_EQ(text->text, "CONSOLE:\nsecond\nthird\nfourth\n");
    EXPECT_EQ(console.LogStrings().size(), 3u);
}

TEST_F(ConsoleUITest, HearsTheLogOnlyWhileShown) {
    ConsoleUI& console = Make(10);
    EXPECT_TRUE(console.Listening());
    Log::Warning("heard");
    Log::Debug("heard too");
    // Hiding stops the listening but keeps the lines already there, so "heard" is still in the
    // text afterwards and "missed" never turns up.
    console.SetShown(false);
    EXPECT_FALSE(console.Listening());
    Log::Error("missed");
    console.SetShown(true);
    Log::Info("heard again");
    EXPECT_EQ(text->text, "CONSOLE:\nheard\nheard too\nheard again\n");
}

TEST_F(ConsoleUITest, IsOffUnlessAskedForAndTheDevelopersKeyTogglesIt) {
    Screen::Set(1280, 720);
    const Ref<ConsoleUI> console = ScreenShell::Console(scene(), false);
    KeyboardInterface::Setup keys;
    keys.console = console;
    scene().CreateObject("Keyboard").AddComponent<KeyboardInterface>(keys);
    engine().StepFrames(1);
    EXPECT_FALSE(console->Shown());
    EXPECT_FALSE(console->Listening());
    engine().Inject().Tap(KeyboardInterface::CONSOLE_KEY);
    // A tap is a press and a release, so a few frames pass before its effect is checked and the
    // same key is tapped again.
    engine().StepFrames(3);
    ASSERT_TRUE(console->Shown());
    Log::Info("a line for the console");
    EXPECT_NE(scene().Find("ConsoleText", true)->GetComponent<UiText>()->text.find("a line for the console"),
              std::string::npos);
    engine().Inject().Tap(KeyboardInterface::CONSOLE_KEY);
    engine().StepFrames(3);
    EXPECT_FALSE(console->Shown());
    EXPECT_TRUE(ScreenShell::Console(scene(), true)->Shown());
}

}  // namespace
}  // namespace lex
