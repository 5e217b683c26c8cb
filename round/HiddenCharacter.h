#pragma once
// One letter slot of a word plate: blank (a single space) until its letter
// is revealed, faintly (soft) or fully (hard), and lit warm yellow while a
// hint points at it.
#include "engine/core/Ref.h"
#include "powers/BoardLetter.h"

namespace lex {

class HiddenWord;
class WorldText;

class HiddenCharacter : public BoardLetter {
public:
    struct Setup {
        Ref<WorldText> text;
    };

    explicit HiddenCharacter(Setup setup) : _text(setup.text) {}

    void SetChar(char c) { _myChar = c; }
    char GetChar() const { return _myChar; }
    void SoftReveal() override;
    void HardReveal();
    void SetHintAlpha(float alpha01);

    const Color& SoftRevealColor() const { return _softReveal; }

protected:
    void Awake() override;

private:
    void Show(char c, const Color& color);

    Color _softReveal{1.0f, 1.0f, 1.0f, 0.6f};
    Ref<WorldText> _text;
    char _myChar = ' ';
};

}  // namespace lex
