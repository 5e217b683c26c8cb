/*
 * Answers the runes' questions about hidden letters and cursed words by walking GetBoardWords
 * afresh on each call, so results follow board order and nothing is cached here.
 */
#include "powers/RuneBoard.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/BoardWord.h"

namespace lex {

RuneBoard* RuneBoard::Of(const Component& piece) { return piece.scene().FindObjectOfType<RuneBoard>(true); }

std::vector<Ref<BoardLetter>> RuneBoard::UnrevealedLetters() const {
    std::vector<Ref<BoardLetter>> letters;
    for (BoardWord* word : GetBoardWords()) {
        if (word->IsRevealed) continue;
        for (BoardLetter* letter : word->BoardLetters()) {
            if (!letter->IsRevealed) letters.emplace_back(letter);
        }
    }
    return letters;
}

// Goes by the words' own flags and does not look at single letters.
bool RuneBoard::AnyLetterHidden() const {
    for (BoardWord* word : GetBoardWords()) {
        if (!word->IsRevealed && !word->IsFullySoftRevealed) return true;
    }
    return false;
}

std::vector<BoardWord*> RuneBoard::CursedWords() const {
    std::vector<BoardWord*> cursed;
    for (BoardWord* word : GetBoardWords()) {
        if (word->IsCursedWord || word->IsDumDum) cursed.push_back(word);
    }
    return cursed;
}

Ref<BoardLetter> RuneBoard::TakeRandom(std::vector<Ref<BoardLetter>>& letters) {
    // An empty list has no index to draw. Erasing the drawn entry lets a caller draw repeatedly
    // without repeats.
    if (letters.empty()) return {};
    const auto at = letters.begin() + Random::Range(0, static_cast<int>(letters.size()));
    Ref<BoardLetter> taken = *at;
    letters.erase(at);
    return taken;
}

}  // namespace lex
