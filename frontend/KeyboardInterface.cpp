/*
 * Polls the keys that went down this frame and passes them to the controls of the run's screen.
 * Start asks for the object's removal on mobile, and otherwise fills the list of letter keys that
 * FirstPressedLetter scans. Update acts only for the Main interface type, and a control whose
 * reference is empty is passed over.
 */
#include "frontend/KeyboardInterface.h"

#include "engine/core/InputState.h"
#include "engine/core/SceneManager.h"

namespace lex {

KeyboardInterface::KeyboardInterface(Setup setup)
    : _mobile(setup.mobile),
      _interfaceType(setup.interfaceType),
      _gameInputField(setup.gameInputField),
      _allRunes(std::move(setup.allRunes)),
      _extraLootController(setup.extraLootController),
      _console(setup.console) {}

void KeyboardInterface::Start() {
    if (_mobile) {
        Destroy(gameObject());
        return;
    }
    KEYBOARD.clear();
    // Relies on the values of Key running from A to Z without a gap.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k) KEYBOARD.push_back(static_cast<Key>(k));
}

void KeyboardInterface::Update() {
    if (_mobile) return;
    switch (_interfaceType) {
        case InterfaceType::Main: MainUpdate(); break;
        // The menu's name entry and the victory screen's scrolling arrive with their screens.
        case InterfaceType::Home:
        case InterfaceType::Victory: break;
    }
}

char KeyboardInterface::FirstPressedLetter() const {
    for (Key key : KEYBOARD) {
        // Only one letter is typed per frame: if B and A go down together, A is returned and B is
        // dropped.
        if (Input::GetKeyDown(key)) return LetterOf(key);
    }
    return 0;
}

void KeyboardInterface::MainUpdate() {
    KeyboardTarget* row = _gameInputField.Get();
    if (Input::AnyKeyDown()) {
        if (const char letter = FirstPressedLetter(); letter && row) row->KeyboardInterfaceSubmitChar(letter);
        for (std::size_t slot = 0; slot < ALPHA_CODES.size(); ++slot) {
            // With three runes set, key 4 means slot 3, which is past the end of the list and is
            // ignored.
            if (!Input::GetKeyDown(ALPHA_CODES[slot]) || slot >= _allRunes.size()) continue;
            if (Interactable* rune = _allRunes[slot].Get()) rune->Interact();
        }
    }
    if (Input::GetKeyDown(EXTRA_LOOT_KEY)) {
        if (ExtraLootMasker* extraLoot = _extraLootController.Get()) extraLoot->ToggleUI();
    }
    if (Input::GetKeyDown(CONSOLE_KEY)) {
        if (ConsoleUI* console = _console.Get()) console->Toggle();
    }
    // The panel and the log above work without a guess row; everything below needs one.
    if (!row) return;
    if (Input::GetKeyDown(Key::Backspace)) row->BackSpace();
    if (Input::GetKeyDown(Key::Space)) row->Shuffle();
    if (Input::GetKeyDown(Key::Return)) row->SubmitWord();
    if (Input::GetKeyDown(Key::Escape)) row->TryQuit();
    const float wheel = Input::MouseScrollDelta().y;
    if (wheel > 0.0f) row->WheelZoom(true);
    else if (wheel < 0.0f) row->WheelZoom(false);
}

}  // namespace lex
