/*
 * Finds the words that a big word's letters can spell, by scanning the list files chosen for its
 * length. Find builds one LetterPool from the upper-cased big word and tests the lines of one list
 * after another, stopping at the first list that reports a problem. The pool is whole again after
 * each line, so it serves the entire search.
 */
#include "round/BoardWords.h"

#include "round/WordListFiles.h"
#include "round/WordRules.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace lex {

namespace {

// WordRules::Spellable of a line in upper case, read where it lies in the
// file: the big word's letters kept as counts, each line's taken and given back.
class LetterPool {
public:
    explicit LetterPool(const std::string& big) {
        for (int c = 0; c < 256; ++c) _upper[static_cast<std::size_t>(c)] = static_cast<unsigned char>(std::toupper(c));
        // Counts big unfolded, while lines go through Upper, so the caller must pass it in upper
        // case.
        for (char c : big) ++_left[static_cast<unsigned char>(c)];
    }

    bool Spellable(std::string_view line) {
        if (line.empty()) return false;
        std::size_t taken = 0;
        bool fits = true;
        for (; taken < line.size(); ++taken) {
            std::uint32_t& left = _left[Upper(line[taken])];
            if (left == 0) {
                fits = false;
                break;
            }
            --left;
        }
        // Returns just what was taken: for TREE, the line TOE takes T, stops at O with taken = 1,
        // and only T goes back.
        for (std::size_t i = 0; i < taken; ++i) ++_left[Upper(line[i])];
        return fits;
    }

private:
    unsigned char Upper(char c) const { return _upper[static_cast<unsigned char>(c)]; }

    std::array<unsigned char, 256> _upper{};
    std::array<std::uint32_t, 256> _left{};
};

}  // namespace

bool BoardWords::Find(const std::string& dataDir, const std::string& bigWord, std::vector<std::string>& words,
                      std::string* error) {
    const std::string big = WordRules::ToUpper(bigWord);
    LetterPool pool(big);
    for (int length : WordListFiles::ListsFor(big.size())) {
        const std::string path = dataDir + WordListFiles::PathOf(length);
        const WordListFiles::List list = WordListFiles::Load(path);
        if (!list.problem.empty()) {
            // Words found in earlier lists stay in the output.
            if (error) *error = path + ": " + list.problem;
            return false;
        }
        for (const std::string& line : list.words) {
            if (pool.Spellable(line)) words.push_back(WordRules::ToUpper(line));
        }
    }
    return true;
}

}  // namespace lex
