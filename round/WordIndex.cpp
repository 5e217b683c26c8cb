#include "round/WordIndex.h"

#include "round/WordRules.h"

namespace lex {

bool WordIndex::Count(const std::string& upper, LetterCounts& counts, std::uint32_t& mask) {
    counts.fill(0);
    mask = 0;
    if (upper.size() > 255) return false;  // counts are bytes; the plain test takes such lines
    for (char c : upper) {
        if (c < 'A' || c > 'Z') return false;
        const int i = c - 'A';
        ++counts[static_cast<std::size_t>(i)];
        mask |= 1u << i;
    }
    return true;
}

void WordIndex::Build(const std::vector<std::string>& masterList) {
    _entries.clear();
    _entries.reserve(masterList.size());
    for (const std::string& word : masterList) {
        Entry e;
        e.upper = WordRules::ToUpper(word);
        e.lettersOnly = Count(e.upper, e.counts, e.mask);
        _entries.push_back(std::move(e));
    }
}

void WordIndex::FindAcceptable(const std::string& bigWord, std::vector<std::string>& destination) const {
    LetterCounts big{};
    std::uint32_t bigMask = 0;
    if (!Count(bigWord, big, bigMask)) {
        // An unusual big word: let the plain test judge every entry.
        for (const Entry& e : _entries) {
            if (WordRules::Spellable(e.upper, bigWord)) destination.push_back(e.upper);
        }
        return;
    }
    for (const Entry& e : _entries) {
        // The plain test never accepts a word longer than the big word; saying
        // so first also keeps the byte-sized counts of a freak long line honest.
        if (e.upper.empty() || e.upper.size() > bigWord.size()) continue;
        if (!e.lettersOnly) {
            if (WordRules::Spellable(e.upper, bigWord)) destination.push_back(e.upper);
            continue;
        }
        if (e.mask & ~bigMask) continue;
        bool fits = true;
        for (std::size_t i = 0; i < 26 && fits; ++i) fits = e.counts[i] <= big[i];
        if (fits) destination.push_back(e.upper);
    }
}

}  // namespace lex
