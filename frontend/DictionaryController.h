#pragma once
// STAND-IN for the dictionary panel, until it is built. Contract kept for
// the board: ClearDictionary() empties the list of found words (the real
// panel removes its rows one a frame), CreateTextObject(word, cursed) lists
// a found word in the panel's order (shortest first, alphabetical within a
// length), CheckReused(findThis) flashes the reuse indicator when the word
// is listed (here: counted), ToggleDictionaryOff() closes the panel (here:
// counted). No rows, no definitions.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace lex {

class DictionaryController : public Component {
public:
    void ClearDictionary();
    void CreateTextObject(const std::string& word, bool cursed);
    void CheckReused(const std::string& findThis);
    void ToggleDictionaryOff() { ++_closes; }
    int Closes() const { return _closes; }

    const std::vector<std::string>& SolvedWords() const { return _solvedWordStrings; }
    const std::vector<std::string>& CursedWords() const { return _cursedWords; }
    int ReuseFlashes() const { return _reuseFlashes; }

private:
    std::vector<std::string> _solvedWordStrings;
    std::vector<std::string> _cursedWords;
    int _reuseFlashes = 0;
    int _closes = 0;
};

}  // namespace lex
