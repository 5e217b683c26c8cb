#pragma once
// The word game's basic rule, stated plainly: a word can be spelled from a
// big word when each of its letters can be taken from the big word's letters,
// each letter used at most as often as the big word holds it.
#include <string>
#include <vector>

namespace lex {

class WordRules {
public:
    static std::string ToUpper(const std::string& word);
    // The plain test, letter by letter from a pool (first letter checked first).
    static bool Spellable(const std::string& upperWord, const std::string& upperBigWord);
    // Appends every spellable entry of source (in upper case, in order) to destination.
    static void FindAcceptableWordsPlain(const std::string& bigWord, const std::vector<std::string>& source,
                                         std::vector<std::string>& destination);
};

}  // namespace lex
