/*
 * Packs a word list into one upper-case string, groups the entries that share a letter set and
 * hashes each set to its group. A search then looks up the letter subsets of the big word instead
 * of walking the entries, unless the big word holds something other than A to Z. Build has to run
 * before a search can find anything, and running it again replaces the whole index. Searches
 * change nothing in it.
 */
#include "round/WordIndex.h"

#include "round/WordRules.h"

#include <algorithm>
#include <bit>

namespace lex {

namespace {
// The product wraps at 32 bits and its top bits choose the slot, so 4 bits give 0 to 15. With 0
// bits the shift would be by the full width, which is undefined.
std::uint32_t SlotOf(std::uint32_t mask, int bits) { return (mask * 2654435761u) >> (32 - bits); }
}  // namespace

bool WordIndex::Count(const std::string& upper, LetterCounts& counts, std::uint32_t& mask) {
    counts.fill(0);
    mask = 0;
    if (upper.size() > 255) return false;  // counts are bytes; the plain test takes such lines
    for (char c : upper) {
        if (c < 'A' || c > 'Z') return false;
        const int i = c - 'A';
        ++counts[static_cast<std::size_t>(i)];
        // Bit 0 stands for A, so "ABBA" gives the mask 3 with counts of 2 and 2.
        mask |= 1u << i;
    }
    return true;
}

void WordIndex::Build(const std::vector<std::string>& masterList) {
    _text.clear();
    // The leading 0 keeps this list one longer than the number of entries, so an entry always ends
    // where the next start lies.
    _starts.assign(1, 0);
    _odd.clear();
    _repeats.assign(masterList.size(), 0);
    _mostLetters = 0;
    // (letter set, entry) pairs, sorted below into drawers that keep list order.
    std::vector<std::uint64_t> filed;
    filed.reserve(masterList.size());
    for (const std::string& word : masterList) {
        const auto index = static_cast<std::uint32_t>(_starts.size() - 1);
        const std::string upper = WordRules::ToUpper(word);
        // Odd and empty entries are stored too; otherwise the later indexes would no longer match
        // the positions in the master list.
        _text += upper;
        _starts.push_back(static_cast<std::uint32_t>(_text.size()));
        LetterCounts counts;
        std::uint32_t mask = 0;
        if (!Count(upper, counts, mask)) {
            _odd.push_back(index);
            continue;
        }
        if (upper.empty()) continue;  // the plain test never accepts an empty line
        const int letters = std::popcount(mask);
        // "LEVEL" has 3 different letters in 5 places and is marked; "WORD" has 4 in 4 and is not.
        _repeats[index] = static_cast<std::size_t>(letters) != upper.size();
        _mostLetters = std::max(_mostLetters, letters);
        filed.push_back(static_cast<std::uint64_t>(mask) << 32 | index);
    }
    std::sort(filed.begin(), filed.end());
    _drawerMasks.clear();
    _firsts.clear();
    _members.clear();
    _members.reserve(filed.size());
    for (std::uint64_t f : filed) {
        const auto mask = static_cast<std::uint32_t>(f >> 32);
        if (_drawerMasks.empty() || _drawerMasks.back() != mask) {
            _drawerMasks.push_back(mask);
            _firsts.push_back(static_cast<std::uint32_t>(_members.size()));
        }
        // The cast drops the mask in the upper half and leaves the entry's index.
        _members.push_back(static_cast<std::uint32_t>(f));
    }
    // A closing bound, so the last drawer also has an end at _firsts[d + 1].
    _firsts.push_back(static_cast<std::uint32_t>(_members.size()));
    FileDrawers(_drawerMasks);
}

void WordIndex::FileDrawers(const std::vector<std::uint32_t>& masks) {
    // At least 16 slots and never more than half of them taken: 9 drawers need 18, so bits rises
    // to 5 and the table gets 32. The free slots are what ends the probing here and in DrawerOf.
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * masks.size()) ++bits;
    _slotMasks.assign(std::size_t{1} << bits, 0);
    _slotDrawers.assign(_slotMasks.size(), 0);
    // The slot count is a power of two, so masking with this wraps the last slot round to the
    // first.
    const std::uint32_t wrap = static_cast<std::uint32_t>(_slotMasks.size() - 1);
    for (std::size_t d = 0; d < masks.size(); ++d) {
        std::uint32_t slot = SlotOf(masks[d], bits);
        while (_slotMasks[slot] != 0) slot = (slot + 1) & wrap;
        _slotMasks[slot] = masks[d];
        _slotDrawers[slot] = static_cast<std::uint32_t>(d);
    }
}

int WordIndex::DrawerOf(std::uint32_t mask) const {
    // Before the first Build there are no slots, and the shift and wrap worked out below would
    // have no meaning.
    if (_slotMasks.empty()) return -1;
    const int bits = std::countr_zero(_slotMasks.size());
    const std::uint32_t wrap = static_cast<std::uint32_t>(_slotMasks.size() - 1);
    for (std::uint32_t slot = SlotOf(mask, bits);; slot = (slot + 1) & wrap) {
        if (_slotMasks[slot] == mask) return static_cast<int>(_slotDrawers[slot]);
        if (_slotMasks[slot] == 0) return -1;
    }
}

std::string WordIndex::Entry(std::uint32_t index) const {
    return _text.substr(_starts[index], _starts[index + 1] - _starts[index]);
}

void WordIndex::FindAcceptable(const std::string& bigWord, std::vector<std::string>& destination) const {
    LetterCounts big{};
    std::uint32_t bigMask = 0;
    if (!Count(bigWord, big, bigMask)) {
        // An unusual big word: let the plain test judge every entry.
        for (std::uint32_t i = 0; i < Size(); ++i) {
            std::string entry = Entry(i);
            if (WordRules::Spellable(entry, bigWord)) destination.push_back(std::move(entry));
        }
        return;
    }
    // The odd entries are left out: each holds a character a big word of
    // letters lacks, or is longer than any such big word, so the plain test
    // turns every one of them down.
    std::vector<std::uint32_t> hits;
    // Subtracting 1 and masking steps down through each non-empty subset once: for the letters A
    // and C, mask 5, it visits 5, 4 and 1 and stops at 0.
    for (std::uint32_t subset = bigMask; subset != 0; subset = (subset - 1) & bigMask) {
        if (std::popcount(subset) > _mostLetters) continue;
        const int drawer = DrawerOf(subset);
        if (drawer < 0) continue;
        const auto d = static_cast<std::size_t>(drawer);
        for (std::uint32_t m = _firsts[d]; m < _firsts[d + 1]; ++m) {
            const std::uint32_t entry = _members[m];
            bool fits = true;
            // Without repeated letters the subset match is proof enough. Otherwise letters are
            // taken from a copy of the counts, so "EEL" fails at its second E when the big word
            // has only one.
            if (_repeats[entry]) {
                LetterCounts left = big;
                for (std::uint32_t c = _starts[entry]; c < _starts[entry + 1] && fits; ++c)
                    fits = left[static_cast<std::size_t>(_text[c] - 'A')]-- > 0;
            }
            if (fits) hits.push_back(entry);
        }
    }
    // Each entry lies in one drawer and each subset comes up once, so no index is here twice and
    // sorting only has to restore the order.
    std::sort(hits.begin(), hits.end());
    for (std::uint32_t entry : hits) destination.push_back(Entry(entry));
}

}  // namespace lex
