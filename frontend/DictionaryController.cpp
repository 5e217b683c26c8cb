/*
 * Keeps the found words in display order and the cursed ones in the order they came, and counts
 * tries at words already listed.
 */
#include "frontend/DictionaryController.h"

#include <algorithm>

namespace lex {

void DictionaryController::ClearDictionary() {
    _solvedWordStrings.clear();
    _cursedWords.clear();
}

void DictionaryController::CreateTextObject(const std::string& word, bool cursed) {
    _solvedWordStrings.push_back(word);
    std::stable_sort(_solvedWordStrings.begin(), _solvedWordStrings.end(), [](const auto& a, const auto& b) {
        // Length decides first, then the letters: tea, apple, stone.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    if (cursed) _cursedWords.push_back(word);
}

void DictionaryController::CheckReused(const std::string& findThis) {
    if (std::find(_solvedWordStrings.begin(), _solvedWordStrings.end(), findThis) != _solvedWordStrings.end()) {
        ++_reuseFlashes;
    }
}

}  // namespace lex
