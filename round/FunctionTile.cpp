/*
 * Turns a press on a function tile into one call on the guess row. A press runs from Interact
 * through ApplyFunction, which checks the tile, the row and the tutorial state before it picks the
 * row's action. Awake fills in the row and the game manager, so a press needs Awake to have run
 * unless the setup named them.
 */
#include "round/FunctionTile.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "round/GameManager.h"
#include "round/InputField.h"

namespace lex {

FunctionTile::FunctionTile(Setup setup)
    : InputTile(std::move(setup.tile)),
      _inputField(setup.inputField),
      _gameManager(setup.gameManager),
      _wooshInSound(std::move(setup.wooshInSound)),
      _audioSource(setup.audioSource),
      _function(setup.function) {}

void FunctionTile::Awake() {
    InputTile::Awake();
    if (!_inputField) _inputField = FindObjectOfType<InputField>(true);
    if (!_gameManager) _gameManager = FindObjectOfType<GameManager>(true);
}

const char* FunctionTile::FunctionName(Function func) {
    switch (func) {
        case Function::Backspace: return "Backspace";
        case Function::Enter: return "Enter";
        case Function::Shuffle: return "Shuffle";
        case Function::Split: return "Split";
        case Function::Zoom: return "Zoom";
        case Function::ZoomIn: return "ZoomIn";
        case Function::ZoomOut: return "ZoomOut";
    }
    // Kept outside the switch so that a value cast in from outside the enum still gives the log a
    // printable name.
    return "Unknown";
}

void FunctionTile::Interact() {
    Log::Info("INTERACT {}", FunctionName(_function));
    ApplyFunction(_function);
}

void FunctionTile::ApplyFunction(Function func) {
    // Without a row there is nothing to act on, so the press is dropped; a missing game manager
    // only skips the tutorial check below.
    if (!_buttonActive || !_inputField || _inputField->IgnoreInput) return;
    if (_gameManager && _gameManager->TutorialUIActive) return;
    InputField& row = *_inputField;
    switch (func) {
        case Function::Backspace: row.BackSpace(); break;
        // Which of the two meanings Enter has is settled at the moment of the press.
        case Function::Enter: _smartFillReady ? row.SmartFill() : row.SubmitWord(); break;
        case Function::Shuffle: row.Shuffle(); break;
        case Function::Split: row.ToggleSplitState(); break;
        case Function::Zoom: row.Zoom(); break;
        case Function::ZoomIn: row.ZoomIn(); break;
        case Function::ZoomOut: row.ZoomOut(); break;
    }
}

void FunctionTile::PlaySound(const std::string& tag) {
    if (tag != "WooshIn") {
        Log::Warning("sound " + tag + "not found!");
        return;
    }
    if (!_audioSource || _wooshInSound.empty()) return;
    // The size serves as the upper bound and the pick as an index, so this relies on Range leaving
    // that bound out: three clips must give 0, 1 or 2.
    const int pick = FxRandom::Range(0, static_cast<int>(_wooshInSound.size()));
    _audioSource->PlayOneShot(_wooshInSound[static_cast<std::size_t>(pick)]);
}

}  // namespace lex
