/*
 * Carries a press on a letter tile into the guess and back. A press that passes the guards marks
 * the tile used, refreshes its opacities and hands over the letter. RestoreTile clears the mark
 * without calling the input field.
 */
#include "round/KeyTile.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "round/GameManager.h"
#include "round/InputField.h"

#include <string>

namespace lex {

KeyTile::KeyTile(Setup setup)
    : lex::InputTile(std::move(setup.tile)),
      _audioSource(setup.audioSource),
      _moveSounds(std::move(setup.moveSounds)) {}

void KeyTile::Awake() {
    // Inside this class the plain name InputTile means the method, so the base class needs its
    // lex:: qualifier.
    lex::InputTile::Awake();
    _inputField = FindObjectOfType<InputField>(true);
    if (!_inputField) Log::Error("No input field found!");
    _gameManager = FindObjectOfType<GameManager>(true);
}

void KeyTile::Interact() {
    if (!_inputField || _inputField->IgnoreInput || IsUsed) return;
    if (_gameManager && _gameManager->TutorialUIActive) return;
    InputTile();
}

void KeyTile::InputTile() {
    PlaySound("Move");
    // Set before ApplyAlpha, which shows resting opacities that depend on this flag.
    IsUsed = true;
    ApplyAlpha();  // letter hidden, face dimmed
    if (_inputField) _inputField->InputThisTile(_tileCharacter);
}

void KeyTile::RestoreTile() {
    PlaySound("Move");
    IsUsed = false;
    ApplyAlpha();
}

void KeyTile::AssignCharacter(char ch) {
    _tileCharacter = ch;
    if (_charText) _charText->text = std::string(1, ch);
}

void KeyTile::PlaySound(const std::string& tag) {
    if (tag != "Move") {
        Log::Warning("sound " + tag + "not found!");
        return;
    }
    if (!_audioSource || _moveSounds.empty()) return;
    _audioSource->PlayOneShot(_moveSounds[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(_moveSounds.size())))]);
}

}  // namespace lex
