#pragma once
// A developer's check of a word list against the vulgar list: when started
// it reads both files through the web client and, one second later, logs
// every vulgar word that the word list holds. Not part of play.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace lex {

class VulgarTester : public Component {
public:
    struct Setup {
        std::string vulgarListPath;  // below the shipped data folder, e.g. "/Words/vulgar.txt"
        std::string checkListPath;   // e.g. "/Words/7L.txt"
    };

    static constexpr float COMPARE_DELAY = 1.0f;

    explicit VulgarTester(Setup setup) : _vulgarListPath(std::move(setup.vulgarListPath)), _checkListPath(std::move(setup.checkListPath)) {}

    const std::vector<std::string>& VulgarWords() const { return _vulgarWords; }
    const std::vector<std::string>& CheckList() const { return _checkList; }
    // The vulgar words found in the word list (each also logged); filled by the comparison.
    const std::vector<std::string>& Found() const { return _found; }
    bool Compared() const { return _compared; }

    // The text split at line feeds, empty pieces dropped.
    static std::vector<std::string> SplitEntries(const std::string& text);

protected:
    void Start() override;

private:
    Routine ReadTextFile(std::string path, std::vector<std::string>* destination);
    Routine CompareRoutine();

    std::string _vulgarListPath;
    std::string _checkListPath;
    std::vector<std::string> _vulgarWords;
    std::vector<std::string> _checkList;
    std::vector<std::string> _found;
    bool _compared = false;
};

}  // namespace lex
