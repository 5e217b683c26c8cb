#pragma once
// The five shipped word lists as files: where each lives below the data
// folder, how its lines are split on the direct path, and which lists a big
// word is tested against. Plain C++ with no engine, so the command-line word
// search (lexidelve-words) builds on it alone.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

class WordListFiles {
public:
    static constexpr int SHORTEST = 3;
    static constexpr int LONGEST = 7;

    // "/Words/7L.txt" for seven letters, "/Words/<N>L_EZ.txt" for the others.
    static std::string PathOf(int length);
    // The lines handed one by one to visit, as views into text: split at CR,
    // LF or CRLF, nothing cut.
    template <typename Visit>
    static void ForEachLine(std::string_view text, Visit&& visit) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '\r' && c != '\n') continue;
            visit(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        if (start < text.size()) visit(text.substr(start));  // a last line without its line end
    }
    // The lists tested for a big word of this many letters, in the order the
    // board is handed their words: seven letters if it has seven, six if six,
    // five if five, then always four and three.
    static std::vector<int> ListsFor(std::size_t bigWordLength);
    // A whole file; nothing and the system's reason when it cannot be read.
    static std::optional<std::string> Read(const std::string& path, std::string* error);

    // A line that can be a word of a list: 3 to 7 letters a-z in either case.
    static bool IsWordLine(std::string_view line);
    // A list as the game and the word search use it: the word lines in file
    // order, how many other lines were left out, and what makes the list
    // unusable (it cannot be read, or it holds no word); problem is empty
    // when the list can be used.
    struct List {
        std::vector<std::string> words;
        int skipped = 0;
        std::string problem;
    };
    static List Load(const std::string& path);
    // The words of a request's answer (cut to n letters on that path), kept
    // and counted as Load does.
    static List FromPieces(std::vector<std::string> pieces);
};

}  // namespace lex
