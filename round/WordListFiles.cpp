/*
 * Names the word-list files, reads them whole and keeps the lines that can serve as words. Load
 * filters the text that Read returns, and FromPieces puts text already split through the same
 * test. Both answer with a List that counts the refused lines and states a problem when no words
 * remain.
 */
#include "round/WordListFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lex {

std::string WordListFiles::PathOf(int length) {
    return length == 7 ? "/Words/7L.txt" : "/Words/" + std::to_string(length) + "L_EZ.txt";
}

// Longest first: a big word of 6 letters gives 6, 5, 4, 3. The last two are added whatever the
// length.
std::vector<int> WordListFiles::ListsFor(std::size_t bigWordLength) {
    std::vector<int> lists;
    for (int n = LONGEST; n > 4; --n) {
        if (bigWordLength >= static_cast<std::size_t>(n)) lists.push_back(n);
    }
    lists.push_back(4);
    lists.push_back(3);
    return lists;
}

std::optional<std::string> WordListFiles::Read(const std::string& path, std::string* error) {
    // Reads errno at the moment it is called, so no other system call may come between the failure
    // and this.
    auto fail = [error] {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail();
    std::string text;
    struct stat info {};
    // The size only reserves memory. If it is unknown or 0 the loop below still reads to the end
    // of the file.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A read interrupted by a signal has not failed and is simply tried again.
            if (errno == EINTR) continue;
            // Closing may overwrite errno, so the reason the read failed is kept across it.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail();
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool WordListFiles::IsWordLine(std::string_view line) {
    if (line.size() < static_cast<std::size_t>(SHORTEST) || line.size() > static_cast<std::size_t>(LONGEST)) return false;
    // Explicit ranges keep the answer independent of the locale; a digit, a space or any byte of
    // an accented letter refuses the line.
    for (char c : line) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

namespace {
// One reason for every unusable list, the same for the game and the word search.
constexpr const char* NO_WORDS = "it holds no words of 3 to 7 letters a-z";
}  // namespace

WordListFiles::List WordListFiles::Load(const std::string& path) {
    List list;
    std::string why;
    const std::optional<std::string> text = Read(path, &why);
    if (!text) {
        list.problem = why;
        return list;
    }
    ForEachLine(*text, [&list](std::string_view line) {
        if (IsWordLine(line)) list.words.emplace_back(line);
        else ++list.skipped;
    });
    // Holds for an empty file as well as for one whose lines were all skipped.
    if (list.words.empty()) list.problem = NO_WORDS;
    return list;
}

WordListFiles::List WordListFiles::FromPieces(std::vector<std::string> pieces) {
    List list;
    for (std::string& piece : pieces) {
        if (IsWordLine(piece)) list.words.push_back(std::move(piece));
        else ++list.skipped;
    }
    if (list.words.empty()) list.problem = NO_WORDS;
    return list;
}

}  // namespace lex
