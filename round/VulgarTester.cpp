/*
 * Start launches two file reads and one comparison as separate routines that share the two word
 * lists. The comparison runs once, after a fixed delay, so a list takes part in it only if its
 * read has finished by then.
 */
#include "round/VulgarTester.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebClient.h"

#include <memory>
#include <unordered_set>

namespace lex {

namespace {

const char* PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "unknown";
#endif
}

// Nothing is put between the folder and the path, so the path has to begin with a slash.
std::string FileAddress(const std::string& path) {
#ifdef __ANDROID__
    return Paths::DataDir().string() + path;
#else
    return "file://" + Paths::DataDir().string() + path;
#endif
}

}  // namespace

std::vector<std::string> VulgarTester::SplitEntries(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // With "a\n\nb" the pieces start at 0, 2 and 3; the empty one at 2 is dropped, and after "b"
    // start becomes 5, past the size of 4, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) entries.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

void VulgarTester::Start() {
    StartRoutine(ReadTextFile(_vulgarListPath, &_vulgarWords));
    StartRoutine(ReadTextFile(_checkListPath, &_checkList));
    StartRoutine(CompareRoutine());
}

Routine VulgarTester::ReadTextFile(std::string path, std::vector<std::string>* destination) {
    Log::Info("Platform: {}", PlatformName());
    // Shared with the callback, so both objects stay alive for it even if this routine is gone
    // before the answer comes.
    auto answer = std::make_shared<WebResponse>();
    auto done = std::make_shared<bool>(false);
    Web::Get(FileAddress(path), [answer, done](const WebResponse& r) {
        *answer = r;
        *done = true;
    }, this);
    // The closure holds a plain pointer: g++ 12 can free a captured smart pointer
    // of a co_await temporary twice. The flag lives in this routine's frame.
    co_await WaitUntil{[flag = done.get()] { return *flag; }};
    // A failed read leaves the destination list untouched, and the comparison still runs.
    if (!answer->Ok()) {
        Log::Error("Error Reading file: {}", answer->error);
        co_return;
    }
    for (std::string& entry : SplitEntries(answer->body)) destination->push_back(std::move(entry));
}

Routine VulgarTester::CompareRoutine() {
    co_await WaitSeconds{COMPARE_DELAY};
    const std::unordered_set<std::string> listed(_checkList.begin(), _checkList.end());
    // Follows the order of the vulgar list; a word that stands there twice is found and logged
    // twice.
    for (const std::string& word : _vulgarWords) {
        if (listed.count(word)) {
            _found.push_back(word);
            Log::Info("we found: " + word + " in the word list!");
        }
    }
    _compared = true;
}

}  // namespace lex
