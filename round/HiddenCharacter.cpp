/*
 * Draws one letter slot and records whether it is shown; a soft reveal also makes the parent word
 * check whether its slots are all open.
 */
#include "round/HiddenCharacter.h"

#include "engine/scene/WorldText.h"
#include "round/HiddenWord.h"

#include <string>

namespace lex {

void HiddenCharacter::Awake() {
    if (_text) _text->SetText(" ");
}

void HiddenCharacter::Show(char c, const Color& color) {
    if (!_text) return;
    _text->SetText(std::string(1, c));
    _text->SetColor(color);
}

void HiddenCharacter::SoftReveal() {
    IsRevealed = true;
    Show(_myChar, _softReveal);
    if (HiddenWord* word = GetComponentInParent<HiddenWord>()) word->CheckForFullySoft();
}

void HiddenCharacter::HardReveal() {
    IsRevealed = true;
    Show(_myChar, Color(1.0f));
}

void HiddenCharacter::SetHintAlpha(float alpha01) {
    // Full strength gives a = 0.75 and the colour (0.75, 0.69, 0.012, 0.75), so tint and opacity
    // fade together.
    const float a = alpha01 * 0.75f;
    Show(alpha01 > 0.01f ? _myChar : ' ', Color(a, a * 0.92156863f, a * 0.015686275f, a));
}

}  // namespace lex
