#pragma once
// A word on the board, as the runes see it: its kind and reveal state, its
// letter slots in word order, and what the runes do to it (make it a bonanza
// word, lift its curse, show its reveal-first button). The board's words
// (round/HiddenWord) are these; the runes sit below the board, so they reach
// the words through this.
#include "presentation/Interactable.h"

#include <vector>

namespace lex {

class BoardLetter;

class BoardWord : public Interactable {
public:
    bool IsRevealed = false;
    bool IsFullySoftRevealed = false;
    bool IsCursedWord = false;
    bool IsLootWord = false;
    bool IsDumDum = false;
    bool IsBonanzaWord = false;

    virtual void MakeBonanzaWord() = 0;
    virtual void RemoveCurseOrDumDum() = 0;
    // Shows the word's reveal button and its glow: a press reveals its next letter.
    virtual void RevealFirstActivate() = 0;
    // Softly reveals the word's first letter still hidden.
    virtual void RevealFirstNextLetter() = 0;
    // The letter slots still standing, in word order.
    virtual std::vector<BoardLetter*> BoardLetters() const = 0;
};

}  // namespace lex
