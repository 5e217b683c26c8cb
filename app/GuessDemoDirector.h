#pragma once
// Runs the guess-entry demo scene: deals a big word into the guess row,
// stands in for the board by judging guesses against the shipped word lists
// (and remembering every one it hears), and deals the next big word when the
// player asks for it. A temporary scene's helper; the run director takes
// this over in the real game.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"

#include <set>
#include <string>
#include <vector>

namespace lex {

class InputField;

class GuessDemoDirector : public Component {
public:
    struct Setup {
        Ref<InputField> inputField;
        Ref<UiText> heardText;           // what the stand-in board has heard
        std::vector<std::string> bigWords;  // dealt in turn, upper case
    };

    explicit GuessDemoDirector(Setup setup);

    // The stand-in board: true for a listed word spellable from the big word, found once.
    bool Judge(const std::string& guess);
    // Clears the row and deals the next big word (ignored while a change is under way).
    void NextRound();

    const std::vector<std::string>& Heard() const { return _heard; }
    const std::string& BigWord() const { return _bigWord; }

protected:
    void Start() override;

private:
    void Deal();
    Routine NextRoundRoutine();
    void ShowHeard();
    void LoadWordLists();

    Setup _setup;
    std::vector<std::string> _allWords;
    std::set<std::string> _roundWords;
    std::set<std::string> _found;
    std::vector<std::string> _heard;
    std::string _bigWord;
    std::size_t _nextWord = 0;
    bool _changing = false;
};

}  // namespace lex
