/*
 * Filters a word list down to the entries that a big word's letters can spell.
 */
#include "round/WordRules.h"

#include <algorithm>
#include <cctype>

namespace lex {

std::string WordRules::ToUpper(const std::string& word) {
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool WordRules::Spellable(const std::string& w, const std::string& bigWord) {
    // The loop below would accept an empty word.
    if (w.empty() || bigWord.find(w[0]) == std::string::npos) return false;
    std::string pool = bigWord;
    for (char c : w) {
        const auto at = pool.find(c);
        if (at == std::string::npos) return false;
        // Removal makes repeats count: TOOT fails against TOAST at its second O.
        pool.erase(at, 1);
    }
    return true;
}

// Only the entries are upper-cased, so bigWord must come in upper case.
void WordRules::FindAcceptableWordsPlain(const std::string& bigWord, const std::vector<std::string>& source,
                                         std::vector<std::string>& destination) {
    for (const std::string& entry : source) {
        const std::string w = ToUpper(entry);
        if (Spellable(w, bigWord)) destination.push_back(w);
    }
}

}  // namespace lex
