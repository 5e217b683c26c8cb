#pragma once
// A master word list made quick to search. The answer for a big word is
// exactly the plain scan's (same words, same order, duplicates kept), but an
// attempt never visits the whole list: entries are filed under their set of
// letters, and a big word of k different letters can only spell entries filed
// under one of its 2^k - 1 subsets, so those few drawers are opened, their
// entries checked for repeated letters and put back in list order.
//
// Entries holding anything but A..Z (after upper-casing) take the plain test.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lex {

class WordIndex {
public:
    using LetterCounts = std::array<std::uint8_t, 26>;

    void Build(const std::vector<std::string>& masterList);
    bool Empty() const { return Size() == 0; }
    std::size_t Size() const { return _starts.empty() ? 0 : _starts.size() - 1; }

    // Appends every entry spellable from bigWord (upper case), in list order.
    void FindAcceptable(const std::string& bigWord, std::vector<std::string>& destination) const;

    // Letter counts of an upper-case word; false when it holds something other than A..Z.
    static bool Count(const std::string& upper, LetterCounts& counts, std::uint32_t& mask);

private:
    std::string Entry(std::uint32_t index) const;
    // The drawer of entries with exactly these letters; -1 when there is none.
    int DrawerOf(std::uint32_t mask) const;
    void FileDrawers(const std::vector<std::uint32_t>& masks);

    std::string _text;                  // every entry in upper case, one after another
    std::vector<std::uint32_t> _starts; // entry i is _text[_starts[i] .. _starts[i + 1])
    std::vector<std::uint32_t> _odd;    // entries for the plain test, in list order

    // Drawers: the entries of drawer d are _members[_firsts[d] .. _firsts[d + 1]), in list order.
    std::vector<std::uint32_t> _drawerMasks;
    std::vector<std::uint32_t> _firsts;
    std::vector<std::uint32_t> _members;
    std::vector<std::uint8_t> _repeats;  // per entry: 1 when some letter comes twice or more
    // Open addressing from a letter set to its drawer (mask 0 marks a free slot).
    std::vector<std::uint32_t> _slotMasks;
    std::vector<std::uint32_t> _slotDrawers;
    int _mostLetters = 0;  // the most different letters of any filed entry
};

}  // namespace lex
