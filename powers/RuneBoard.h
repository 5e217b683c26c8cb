#pragma once
// What the runes ask of the board: its words in board order (those still on
// it: not found yet, or falling at the round's end), how many of them are
// cursed, and the pointer's reveal look while the reveal-first rune waits
// for the player to pick a word. The board (round/HiddenWordManager)
// implements it; a rune looks it up in its own scene each time, so a scene
// without a board (a preview, a test) has none.
#include "engine/core/Ref.h"
#include "powers/BoardLetter.h"

#include <vector>

namespace lex {

class BoardWord;
class Component;

class RuneBoard {
public:
    virtual ~RuneBoard() = default;

    // The board of the piece's scene; none in a scene without one.
    static RuneBoard* Of(const Component& piece);

    virtual std::vector<BoardWord*> GetBoardWords() const = 0;
    // Words that are cursed or carry the dumb-word curse.
    virtual int GetNumberCurseWords() const = 0;
    virtual void SetRevealActive(bool active) = 0;

    // Built on the words: every letter slot still blank, in board and word
    // order; whether any is left; the words that are cursed or dumb-cursed.
    std::vector<Ref<BoardLetter>> UnrevealedLetters() const;
    bool AnyLetterHidden() const;
    std::vector<BoardWord*> CursedWords() const;
    // Takes a uniformly drawn entry out of letters (the run's random source).
    static Ref<BoardLetter> TakeRandom(std::vector<Ref<BoardLetter>>& letters);
};

}  // namespace lex
