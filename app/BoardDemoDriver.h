#pragma once
// Drives the temporary "BoardDemo" scene until the run director exists: it
// loads the word lists, picks a big word, builds the board, and lets the
// player type guesses (Enter submits, Backspace deletes). Keys: F1 a hint,
// F2 destabilize a word, F3 end the round (the words left are revealed and
// fall), F4 a new board, F5 the colour-blind markers on or off.
//
// Configuration (for scripted looks, e.g. --set boardDemo.bigWord=PLASTER):
//   boardDemo.bigWord   the big word to use instead of a random one
//   boardDemo.guesses   comma-separated guesses, submitted one every 20 frames
//   boardDemo.endRound  frames after the board is ready at which the round ends
//   boardDemo.hint, boardDemo.destabilize  frames after the board is ready for a hint / a destabilized word
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace lex {

class Camera;
class GameManager;
class GenerateWordBank;
class HiddenWordManager;
class InputField;
class UiText;

class BoardDemoDriver : public Component {
public:
    struct Setup {
        Ref<Camera> camera;
        Ref<GameObject> playField;
        Ref<UiText> guessText;
        std::string bigWord;               // empty: a random seven-letter word with a big board
        std::vector<std::string> guesses;  // submitted on their own, one every GUESS_INTERVAL frames
        int endRoundFrame = 0;             // 0: the round ends only on F3
        int hintFrame = 0;                 // 0: hints only on F1
        int destabilizeFrame = 0;          // 0: only on F2
        Ref<InputField> row;               // the guess row: dealt each big word, and it takes the typing
    };

    static constexpr int GUESS_INTERVAL = 20;
    static constexpr float ROW_SHARE = 0.2f;  // of the screen's height kept clear for the guess row
    static constexpr int MIN_BOARD = 100;   // the search starts here and lowers its bound each frame
    static constexpr int MAX_BOARD = 161;

    explicit BoardDemoDriver(Setup setup) : _setup(std::move(setup)) {}

    bool BoardReady() const { return _boardReady; }
    const std::string& BigWord() const { return _bigWord; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine NewBoardRoutine();
    void FitCamera();
    void ReadTyping();
    void Submit(const std::string& guess);
    void EndRound();

    Setup _setup;
    Ref<GameManager> _gameManager;
    Ref<GenerateWordBank> _wordBank;
    Ref<HiddenWordManager> _hwm;
    std::string _bigWord;
    std::string _typed;
    bool _boardReady = false;
    int _framesReady = 0;
    std::size_t _nextGuess = 0;
};

}  // namespace lex
