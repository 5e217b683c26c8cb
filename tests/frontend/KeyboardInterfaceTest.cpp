/*
 * Drives a keyboard with injected key and wheel input and checks what the guess row, the rune
 * slots and the game manager make of it. The fixture brings the row and its own keyboard, and the
 * set-up adds a second keyboard that is given only rune slots. Tests queue input, step frames so
 * that it is played, and then read the outcome.
 */
#include "engine/core/SceneManager.h"
#include "tests/round/GuessEntryFixture.h"

#include <algorithm>

namespace lex {
namespace {

using test::GuessEntryTest;

// A rune slot that counts its uses.
class CountingRune : public Interactable {
public:
    void Interact() override { ++uses; }
    void MouseOverStart() override {}
    void MouseOverEnd() override {}
    int uses = 0;
};

class KeyboardTest : public GuessEntryTest {
protected:
    void SetUp() override {
        GuessEntryTest::SetUp();
        // A second keyboard with rune slots; the fixture's own one types the letters.
        KeyboardInterface::Setup keys;
        // The same order in both lists ties runes[i] to the slot of number key i + 1.
        for (int i = 0; i < 8; ++i) {
            runes.push_back(&scene().CreateObject("Rune").AddComponent<CountingRune>());
            keys.allRunes.emplace_back(runes.back());
        }
        scene().CreateObject("RuneKeys").AddComponent<KeyboardInterface>(keys);
        engine().StepFrames(1);
    }
    std::vector<CountingRune*> runes;
};

TEST_F(KeyboardTest, TypedLettersReturnAndBackspaceReachTheRow) {
    correct = {"STONE"};
    Deal("stone");
    // STON loses two letters to the backspaces, ST is left, and ONE completes STONE for the return
    // key.
    TypeKeys("Ston\b\bone\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"STONE"}));
    TypeKeys("xq");  // letters the row does not hold
    EXPECT_EQ(row->Submission(), "");
}

TEST_F(KeyboardTest, SeveralLettersInOneFrameTypeOnlyTheFirstInAlphabeticalOrder) {
    Deal("stone");
    engine().Inject().Press(Key::T).Press(Key::O).Press(Key::N);
    engine().Inject().Release(Key::T).Release(Key::O).Release(Key::N);
    engine().StepFrames(3);
    // O and T are dropped, not kept for a later frame.
    EXPECT_EQ(row->Submission(), "N");
}

TEST_F(KeyboardTest, SpaceShufflesAndEscapeAsksToQuit) {
    Deal("lantern");
    TypeKeys("la");
    const std::string before = row->RowOrder();
    std::set<std::string> orders;
    // One shuffle may give back the old order by chance, so six are tried and two different orders
    // suffice.
    for (int i = 0; i < 6; ++i) {
        TypeKeys(" ");
        orders.insert(row->RowOrder());
    }
    EXPECT_GT(orders.size(), 1u);
    EXPECT_EQ(row->Submission(), "LA");
    engine().Inject().Tap(Key::Escape);
    engine().StepFrames(2);
    EXPECT_TRUE(row->ReadyToQuit());
}

TEST_F(KeyboardTest, NumberKeysUseTheRuneSlots) {
    Deal("stone");
    engine().Inject().Press(Key::Alpha1).Press(Key::Alpha3);
    engine().Inject().Release(Key::Alpha1).Release(Key::Alpha3).Wait(1);
    engine().Inject().Tap(Key::Alpha8).Tap(Key::Alpha9).Tap(Key::Keypad2);
    engine().StepFrames(10);
    std::vector<int> uses;
    for (CountingRune* rune : runes) uses.push_back(rune->uses);
    // Keys 1 and 3 both count though pressed in one frame; 9 has no slot, and keypad 2 leaves the
    // second slot at zero.
    EXPECT_EQ(uses, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(KeyboardTest, TheWheelZoomsOnlyWhileTheZoomTileIsActive) {
    engine().Inject().Scroll({0, 1});
    engine().StepFrames(2);
    EXPECT_FALSE(gameManager->IsZoomed());  // nothing dealt yet: the tile is not active
    Deal("stone");
    engine().Inject().Scroll({0, 2});
    engine().StepFrames(2);
    EXPECT_TRUE(gameManager->IsZoomed());
}

TEST_F(KeyboardTest, OnAPhoneTheKeyboardRemovesItself) {
    KeyboardInterface::Setup keys;
    keys.mobile = true;
    GameObject& phone = scene().CreateObject("PhoneKeys");
    phone.AddComponent<KeyboardInterface>(keys);
    engine().StepFrames(2);
    EXPECT_EQ(scene().Find("PhoneKeys"), nullptr);
    const auto boards = scene().FindObjectsOfType<KeyboardInterface>();
    // The two left are the fixture's keyboard and the one with the runes.
    EXPECT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards.front()->Keyboard().size(), 26u);
    EXPECT_EQ(boards.front()->GetInterfaceType(), KeyboardInterface::InterfaceType::Main);
}

}  // namespace
}  // namespace lex
