#pragma once
// The word bank: loads the five word lists, picks each round's big word and
// collects every listed word that can be spelled from it, then hands those
// words, longest first, to the board.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "round/WordIndex.h"
#include "round/WordListFiles.h"

#include <array>
#include <string>
#include <vector>

namespace lex {

class HiddenWordManager;

class GenerateWordBank : public Component {
public:
    struct Setup {
        bool usingAndroid = false;  // read the lists through web requests (file:// here) instead of directly
    };

    static constexpr const char* FAILED_WORD = "Failed";
    static constexpr const char* DEAD_WORD = "DEAD";

    GenerateWordBank() = default;
    explicit GenerateWordBank(Setup setup) : _usingAndroid(setup.usingAndroid) {}

    // Starts loading the five files (at once on the direct path, over frames on the request path).
    void InitializeMasterWordList();
    // The big word in upper case when its count of spellable words is in
    // [minSize, maxSize); "" otherwise. The lists of accepted words stay filled either way.
    std::string SelectBigWord(int size, int maxSize, int minSize);
    // The end-of-run board: "DEAD" with its four-letter words.
    std::string SelectBigWord();
    // Hands the accepted words, longest first, to the board.
    void GenerateHiddenWordListMaster();
    std::string PickRandomWord(int length);
    void FindAcceptableWords(const std::string& bigWord, const std::vector<std::string>& sourceMasterList,
                             std::vector<std::string>& destinationList);
    Routine ReadTextFile(std::string path, std::vector<std::string>* destination, int targetLength);

    // Fills the acceptable lists for a given big word as an attempt would and
    // returns them as the board would get them (the --words-of option).
    std::vector<std::string> WordsOf(const std::string& bigWord);
    // The accepted words as they would be handed to the board.
    std::vector<std::string> HiddenWordList() const;
    const std::vector<std::string>& MasterList(int length) const;
    const std::vector<std::string>& AcceptableList(int length) const;
    // Every master list is filled (the request path fills them over frames).
    bool MasterListsReady() const;
    // Why no round can be played: the first list that could not be read or
    // held no word, named with its file; empty while every list is usable.
    const std::string& UnusableList() const { return _unusableList; }

    int AcceptableCount() const;
    // Where the request path reads a file: "file://" and the data folder's path, or that path unchanged on Android.
    static std::string RequestAddress(const std::string& dataDir, const std::string& path);
    // The request path's reading: split at LF, empty pieces dropped, each cut to n characters.
    static std::vector<std::string> SplitLinesRequest(const std::string& text, int n);

protected:
    void Awake() override;

private:
    std::vector<std::string>& Master(int length);
    std::vector<std::string>& Acceptable(int length);
    const WordIndex* IndexFor(const std::vector<std::string>& list) const;
    void RebuildIndex(int length);
    void FillAcceptableLists(const std::string& bigWord, bool deadBoard);
    // Logs what is wrong with the file's list; false (and the list
    // remembered as unusable) when it cannot be used.
    bool TakeList(const std::string& file, const WordListFiles::List& list);

    std::vector<std::string> _words3LMaster;
    std::vector<std::string> _words4LMaster;
    std::vector<std::string> _words5LMaster;
    std::vector<std::string> _words6LMaster;
    std::vector<std::string> _words7LMaster;
    std::vector<std::string> _acceptable3L;
    std::vector<std::string> _acceptable4L;
    std::vector<std::string> _acceptable5L;
    std::vector<std::string> _acceptable6L;
    std::vector<std::string> _acceptable7L;
    Ref<HiddenWordManager> _hwm;
    bool _usingAndroid = false;
    std::string _unusableList;

    // Built from each master list once it is complete; makes an attempt cheap.
    std::array<WordIndex, 5> _indexes;
};

}  // namespace lex
