/*
 * Loads word lists for lengths 3 to 7, then works out which listed words can be spelled from a
 * chosen big word. Loading has to come first: a master list is filled and its index built right
 * after, either straight from disk or in a routine that resumes when the web answer arrives. From
 * then on an attempt clears the acceptable lists and refills them from the masters, so they
 * describe the latest attempt, whether it was accepted or not. The board gets them joined into one
 * list.
 */
#include "round/GenerateWordBank.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebClient.h"
#include "round/HiddenWordManager.h"
#include "round/WordListFiles.h"
#include "round/WordRules.h"

#include <memory>

namespace lex {

namespace {
// MasterList and AcceptableList return references, so a length outside 3 to 7 needs an empty list
// that outlives the call.
const std::vector<std::string> NO_WORDS;
}  // namespace

void GenerateWordBank::Awake() { _hwm = FindObjectOfType<HiddenWordManager>(true); }

std::string GenerateWordBank::RequestAddress(const std::string& dataDir, const std::string& path) {
#ifdef __ANDROID__
    return dataDir + path;  // the data folder is already a URI there
#else
    return "file://" + dataDir + path;
#endif
}

// For writing, so callers must pass 3 to 7: another length lands in the seven-letter list, while
// the public MasterList answers it with an empty one.
std::vector<std::string>& GenerateWordBank::Master(int length) {
    switch (length) {
        case 3: return _words3LMaster;
        case 4: return _words4LMaster;
        case 5: return _words5LMaster;
        case 6: return _words6LMaster;
        default: return _words7LMaster;
    }
}

std::vector<std::string>& GenerateWordBank::Acceptable(int length) {
    switch (length) {
        case 3: return _acceptable3L;
        case 4: return _acceptable4L;
        case 5: return _acceptable5L;
        case 6: return _acceptable6L;
        default: return _acceptable7L;
    }
}

const std::vector<std::string>& GenerateWordBank::MasterList(int length) const {
    switch (length) {
        case 3: return _words3LMaster;
        case 4: return _words4LMaster;
        case 5: return _words5LMaster;
        case 6: return _words6LMaster;
        case 7: return _words7LMaster;
        default: return NO_WORDS;
    }
}

const std::vector<std::string>& GenerateWordBank::AcceptableList(int length) const {
    switch (length) {
        case 3: return _acceptable3L;
        case 4: return _acceptable4L;
        case 5: return _acceptable5L;
        case 6: return _acceptable6L;
        case 7: return _acceptable7L;
        default: return NO_WORDS;
    }
}

// An unusable list stays empty and keeps this false, so a caller that waits on it must also look
// at UnusableList.
bool GenerateWordBank::MasterListsReady() const {
    for (int n = 3; n <= 7; ++n) {
        if (MasterList(n).empty()) return false;
    }
    return true;
}

// With n = 4, the lines WORD, AB and HOUSES give WORD and HOUS. Cutting to n also removes a
// carriage return left at the end of a full-length line.
std::vector<std::string> GenerateWordBank::SplitLinesRequest(const std::string& text, int n) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The test includes start == size, so empty text or text ending in LF yields one last empty
    // piece, which the filter drops. start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        // A piece shorter than a word of this list cannot be cut to size; it is left out.
        if (!piece.empty() && static_cast<int>(piece.size()) >= n) pieces.push_back(piece.substr(0, static_cast<std::size_t>(n)));
        start = end + 1;
    }
    return pieces;
}

// Slot 0 belongs to length 3 and slot 4 to length 7. Call this after a master list changes, or
// searches in it may lose the index.
void GenerateWordBank::RebuildIndex(int length) {
    _indexes[static_cast<std::size_t>(length - 3)].Build(Master(length));
}

const WordIndex* GenerateWordBank::IndexFor(const std::vector<std::string>& list) const {
    for (int n = 3; n <= 7; ++n) {
        const WordIndex& index = _indexes[static_cast<std::size_t>(n - 3)];
        // Lists are compared by address, so a copy of a master list gets no index. The size test
        // turns away an index built before the list grew.
        if (&list == &MasterList(n) && index.Size() == list.size() && !list.empty()) return &index;
    }
    return nullptr;
}

void GenerateWordBank::InitializeMasterWordList() {
    for (int n = 3; n <= 7; ++n) {
        const std::string path = WordListFiles::PathOf(n);
        // Each request has its own routine and its own destination, so the answers may arrive in
        // any order. Which failure is remembered first then depends on that order.
        if (_usingAndroid) {
            StartRoutine(ReadTextFile(path, &Master(n), n));
            continue;
        }
        const std::string file = Paths::DataDir().string() + path;
        WordListFiles::List list = WordListFiles::Load(file);
        // An unusable list stays empty: the round start shows why and waits for no word.
        if (!TakeList(file, list)) continue;
        Master(n) = std::move(list.words);
        RebuildIndex(n);
    }
}

bool GenerateWordBank::TakeList(const std::string& file, const WordListFiles::List& list) {
    if (!list.problem.empty()) {
        Log::Error("Error Reading file: {}: {}", file, list.problem);
        if (_unusableList.empty()) _unusableList = file + ": " + list.problem;
        return false;
    }
    // Skipped lines only cause a warning, because the words that passed still make a usable list.
    if (list.skipped > 0) {
        Log::Warning("{}: {} lines are not words of 3 to 7 letters a-z and were left out", file, list.skipped);
    }
    return true;
}

Routine GenerateWordBank::ReadTextFile(std::string path, std::vector<std::string>* destination, int targetLength) {
    const std::string address = RequestAddress(Paths::DataDir().string(), path);
    // Shared with the callback, so an answer that arrives after this routine is gone still writes
    // into live memory.
    auto answer = std::make_shared<WebResponse>();
    auto done = std::make_shared<bool>(false);
    Web::Get(address, [answer, done](const WebResponse& r) {
        *answer = r;
        *done = true;
    }, this);
    // The closure holds a plain pointer: g++ 12 can free a captured smart pointer
    // of a co_await temporary twice. The flag lives in this routine's frame.
    co_await WaitUntil{[flag = done.get()] { return *flag; }};
    if (!answer->Ok()) {
        Log::Error("Error Reading file: {}: {}", address, answer->error);
        if (_unusableList.empty()) _unusableList = address + ": " + answer->error;
        co_return;
    }
    WordListFiles::List list = WordListFiles::FromPieces(SplitLinesRequest(answer->body, targetLength));
    if (!TakeList(address, list)) co_return;
    for (std::string& word : list.words) destination->push_back(std::move(word));
    RebuildIndex(targetLength);
}

std::string GenerateWordBank::PickRandomWord(int length) {
    // A length outside 4 to 7 gives FAILED_WORD and an empty list gives "", so the caller can tell
    // the two cases apart.
    if (length < 4 || length > 7) return FAILED_WORD;
    const auto& list = Master(length);
    if (list.empty()) return "";
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

void GenerateWordBank::FindAcceptableWords(const std::string& bigWord, const std::vector<std::string>& source,
                                           std::vector<std::string>& destination) {
    // A list that is not a master list, or whose index is out of step, is still searched, by the
    // plain scan.
    if (const WordIndex* index = IndexFor(source)) index->FindAcceptable(bigWord, destination);
    else WordRules::FindAcceptableWordsPlain(bigWord, source, destination);
}

void GenerateWordBank::FillAcceptableLists(const std::string& bigWord, bool deadBoard) {
    for (int n = 3; n <= 7; ++n) Acceptable(n).clear();
    if (bigWord.empty()) return;
    // Only the four-letter list is searched here, so shorter words made of the same letters stay
    // off this board.
    if (deadBoard) {
        FindAcceptableWords(bigWord, _words4LMaster, _acceptable4L);
        return;
    }
    for (int n : WordListFiles::ListsFor(bigWord.size())) FindAcceptableWords(bigWord, Master(n), Acceptable(n));
}

int GenerateWordBank::AcceptableCount() const {
    int count = 0;
    for (int n = 3; n <= 7; ++n) count += static_cast<int>(AcceptableList(n).size());
    return count;
}

std::string GenerateWordBank::SelectBigWord(int size, int maxSize, int minSize) {
    // An empty pick means the list is not loaded yet: the attempt fails and leaves no words behind.
    const std::string bigWord = size <= 0 ? DEAD_WORD : WordRules::ToUpper(PickRandomWord(size));
    FillAcceptableLists(bigWord, size <= 0);
    if (bigWord.empty()) return "";
    const int count = AcceptableCount();
    // With minSize 10 and maxSize 30, counts from 10 to 29 pass and 30 fails.
    return (minSize <= count && count < maxSize) ? bigWord : "";
}

std::vector<std::string> GenerateWordBank::WordsOf(const std::string& bigWord) {
    FillAcceptableLists(WordRules::ToUpper(bigWord), false);
    return HiddenWordList();
}

std::string GenerateWordBank::SelectBigWord() {
    // Size 0 selects the dead board. The result is ignored because the call is made to fill the
    // acceptable lists.
    SelectBigWord(0, 999, 0);
    return DEAD_WORD;
}

std::vector<std::string> GenerateWordBank::HiddenWordList() const {
    std::vector<std::string> list;
    for (int n = 7; n >= 3; --n) {
        const auto& words = AcceptableList(n);
        list.insert(list.end(), words.begin(), words.end());
    }
    return list;
}

void GenerateWordBank::GenerateHiddenWordListMaster() {
    // The board is looked up in Awake, so a call before that, or in a scene without a board, ends
    // here.
    if (!_hwm) {
        Log::Error("The word bank found no board to hand its words to");
        return;
    }
    _hwm->GenerateHiddenWordList(HiddenWordList());
}

}  // namespace lex
