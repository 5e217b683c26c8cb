// The keyboard against a target of the frontend's own making: which call each
// key and the wheel make, with no guess row (round/) in the scene.
#include "frontend/KeyboardInterface.h"
#include "frontend/KeyboardTarget.h"
#include "engine/core/GameObject.h"
#include "tests/core/TestEngine.h"

#include <string>
#include <vector>

namespace lex {
namespace {

// Puts all calls into one list, so a test can compare their order across keys and wheel as well as
// their number.
class KeyLog : public KeyboardTarget {
public:
    std::vector<std::string> calls;
    void KeyboardInterfaceSubmitChar(char c) override { calls.push_back(std::string(1, c)); }
    void BackSpace() override { calls.push_back("backspace"); }
    void Shuffle() override { calls.push_back("shuffle"); }
    void SubmitWord() override { calls.push_back("enter"); }
    void TryQuit() override { calls.push_back("quit"); }
    void WheelZoom(bool in) override { calls.push_back(in ? "zoom in" : "zoom out"); }
};

class KeyboardTargetTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = &scene().CreateObject("Row").AddComponent<KeyLog>();
        KeyboardInterface::Setup keys;
        // Only the target is set, so the keys must work without rune slots or a loot panel.
        keys.gameInputField = target;
        scene().CreateObject("Keyboard").AddComponent<KeyboardInterface>(keys);
        engine().StepFrames(1);
    }
    KeyLog* target = nullptr;
};

TEST_F(KeyboardTargetTest, KeysAndTheWheelReachTheTarget) {
    engine().Inject().Type("ox").Tap(Key::Backspace).Tap(Key::Space).Tap(Key::Return).Tap(Key::Escape);
    // The sign of the vertical part picks the direction, and -2 still makes one call; a sideways
    // scroll makes none. The waits keep the scrolls in frames of their own.
    engine().Inject().Scroll({0, 1}).Wait(1).Scroll({0, -2}).Wait(1).Scroll({1, 0});
    // PendingFrames is asked after everything is queued, so the steps cover the whole script with
    // two frames to spare.
    engine().StepFrames(engine().Inject().PendingFrames() + 2);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"o", "x", "backspace", "shuffle", "enter", "quit", "zoom in",
                                                       "zoom out"}));
}

}  // namespace
}  // namespace lex
