#pragma once
// The words a board holds for a big word, read straight from the shipped
// list files: the command-line word search, with no engine around it. The
// answer is the word bank's (GenerateWordBank::WordsOf) line for line: the
// accepted words in upper case, longest list first, list order within one.
#include <string>
#include <vector>

namespace lex {

class BoardWords {
public:
    // False, with the file and the reason in error, when a list cannot be
    // read or holds no word (WordListFiles::Load).
    static bool Find(const std::string& dataDir, const std::string& bigWord, std::vector<std::string>& words,
                     std::string* error);
};

}  // namespace lex
