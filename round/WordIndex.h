#pragma once
// A master word list made quick to search: each entry's upper-case form with
// its letter counts and letter set, kept in list order. The answer for a big
// word is exactly the plain scan's (same words, same order, duplicates kept);
// entries that need a letter the big word lacks are thrown out by one mask test.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lex {

class WordIndex {
public:
    using LetterCounts = std::array<std::uint8_t, 26>;

    void Build(const std::vector<std::string>& masterList);
    bool Empty() const { return _entries.empty(); }
    std::size_t Size() const { return _entries.size(); }

    // Appends every entry spellable from bigWord (upper case), in list order.
    void FindAcceptable(const std::string& bigWord, std::vector<std::string>& destination) const;

    // Letter counts of an upper-case word; false when it holds something other than A..Z.
    static bool Count(const std::string& upper, LetterCounts& counts, std::uint32_t& mask);

private:
    struct Entry {
        std::string upper;
        LetterCounts counts{};
        std::uint32_t mask = 0;
        bool lettersOnly = true;  // entries with other characters take the plain test
    };
    std::vector<Entry> _entries;
};

}  // namespace lex
