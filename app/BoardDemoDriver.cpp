/*
 * Runs a word board without the full game, driven by function keys, typed guesses and scripted
 * frame numbers. Start finds the managers and launches NewBoardRoutine, which builds a board over
 * several frames and raises _boardReady at the end. Until then Update still fits the camera and
 * accepts F4 and F5 but leaves the words alone. Scripted events are timed by _framesReady, which
 * restarts with each board, so the same script plays again after F4.
 */
#include "app/BoardDemoDriver.h"

#include "app/WordBoardAssembly.h"
#include "engine/core/Camera.h"
#include "engine/core/InputState.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiText.h"
#include "round/GameManager.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"

#include <cctype>
#include <cmath>

namespace lex {

void BoardDemoDriver::Start() {
    _gameManager = FindObjectOfType<GameManager>();
    _wordBank = FindObjectOfType<GenerateWordBank>();
    _hwm = FindObjectOfType<HiddenWordManager>();
    if (!_gameManager || !_wordBank || !_hwm) {
        Log::Error("The board demo needs a GameManager, a GenerateWordBank and a HiddenWordManager");
        return;
    }
    // The word list has to be set up before the routine searches it for a big word.
    _wordBank->InitializeMasterWordList();
    StartRoutine(NewBoardRoutine());
}

Routine BoardDemoDriver::NewBoardRoutine() {
    // Lowered first, so Update does not hint, guess or end the round on a half-built board.
    _boardReady = false;
    _hwm->DestroyHiddenWords();
    co_await NextFrame{};
    // The run director's search, in short: one attempt a frame, the lower bound relaxing.
    _bigWord.clear();
    // Each failed attempt lowers the minimum size by one, down to 3, and the search goes on until
    // a word is found.
    for (int minSize = MIN_BOARD; _bigWord.empty(); minSize = std::max(3, minSize - 1)) {
        // A preset word gets one attempt. If nothing can be spelled from it, it is cleared, and
        // the next pass lets the word bank choose.
        if (!_setup.bigWord.empty()) {
            _wordBank->WordsOf(_setup.bigWord);
            _bigWord = _wordBank->AcceptableCount() > 0 ? _setup.bigWord : "";
            if (_bigWord.empty()) {
                Log::Warning("No listed word can be spelled from {}; picking one", _setup.bigWord);
                _setup.bigWord.clear();
            }
        } else {
            _bigWord = _wordBank->SelectBigWord(7, MAX_BOARD, minSize);
        }
        // Yielding after a failed attempt keeps a long search from blocking the frame.
        if (_bigWord.empty()) co_await NextFrame{};
    }
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : _bigWord) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Log::Info("Big word {} with {} words", _bigWord, _wordBank->AcceptableCount());
    _gameManager->ResetRoundScore();
    _hwm->ResetGlobalIndex();
    _wordBank->GenerateHiddenWordListMaster();
    // The words are created over time; scaling the view and assigning loot, curses and the death
    // word must wait until the set is complete.
    co_await WaitWhile{[this] { return _hwm->BusyInstantiating; }};
    _hwm->RescaleView(_hwm->GetNumberValidWords(), true);
    _hwm->AssignLootWord(HiddenWordManager::LOOT_WORDS_PER_ROUND);
    _hwm->TryCurseAllWords();
    _hwm->AssignDeathWord();
    _gameManager->RoundOver = false;
    _boardReady = true;
    if (_setup.row) _setup.row->InitializeTiles(_bigWord);
    _framesReady = 0;
    _nextGuess = 0;
}

void BoardDemoDriver::FitCamera() {
    if (!_setup.camera || !_setup.playField) return;
    const Vec2 half = WordBoardAssembly::ViewHalfExtents();
    // A height of zero would divide by zero, so 16:9 stands in for it.
    const float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 16.0f / 9.0f;
    // Half the view's height at distance 1. With a tangent of 1, an aspect of 2 and half extents
    // of 10 by 4, the height needs a distance of 4 and the width 5, so 5 is used.
    const float tanHalf = std::tan(_setup.camera->fieldOfView * 0.5f * Math::DEG2RAD);
    // Far enough back that the board fits both ways, upright or sideways.
    float distance = std::max(half.y / tanHalf, half.x / (tanHalf * aspect));
    const Transform& field = _setup.playField->transform();
    Vec3 eye = field.Position() - field.Forward() * distance;
    if (_setup.row) {
        // Leave the bottom of the screen to the guess row: the board moves up into the rest.
        distance /= 1.0f - ROW_SHARE;
        // Lowering the eye shifts the board up by the same amount. Were ROW_SHARE 0.2 and the
        // tangent 1, a distance of 5 would grow to 6.25 and the eye drop by 1.25: a board of half
        // height 5 then touches the top edge and leaves 2.5 of the 12.5 visible units free below.
        eye = field.Position() - field.Forward() * distance - field.Up() * (distance * tanHalf * ROW_SHARE);
    }
    _setup.camera->transform().SetPositionAndRotation(eye, field.Rotation());
}

void BoardDemoDriver::Update() {
    // Refitted each frame, so a change of window size or field of view is picked up.
    FitCamera();
    if (!_hwm || !_gameManager) return;
    if (Input::GetKeyDown(Key::F4)) {
        _gameManager->RoundOver = true;
        // A build may still be under way; stopping it keeps two routines from filling the same
        // board.
        StopAllRoutines();
        StartRoutine(NewBoardRoutine());
        return;
    }
    if (Input::GetKeyDown(Key::F5)) _gameManager->ColorBlindEnabled = !_gameManager->ColorBlindEnabled;
    if (!_boardReady) return;
    // Counted up before the comparisons, so the first ready frame is 1 and a setting of 0 does not
    // fire.
    ++_framesReady;
    if (Input::GetKeyDown(Key::F1) || _framesReady == _setup.hintFrame) _hwm->HintWordMain(1);
    if (Input::GetKeyDown(Key::F2) || _framesReady == _setup.destabilizeFrame) _hwm->DestabilizeWordMain();
    if (Input::GetKeyDown(Key::F3) || (_setup.endRoundFrame > 0 && _framesReady == _setup.endRoundFrame)) EndRound();
    // Sends one scripted guess every GUESS_INTERVAL ready frames until the list runs out.
    if (_nextGuess < _setup.guesses.size() && _framesReady % GUESS_INTERVAL == 0) Submit(_setup.guesses[_nextGuess++]);
    if (!_setup.row) ReadTyping();  // with a guess row, the row and the keyboard take the typing
}

void BoardDemoDriver::ReadTyping() {
    for (char c : Input::InputString()) {
        // Letters past the seventh are dropped. Characters are taken before Backspace and Enter,
        // so a letter and Enter in the same frame submit together.
        if (std::isalpha(static_cast<unsigned char>(c)) && _typed.size() < 7) {
            _typed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (Input::GetKeyDown(Key::Backspace) && !_typed.empty()) _typed.pop_back();
    if ((Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter)) && !_typed.empty()) {
        Submit(_typed);
        _typed.clear();
    }
    if (_setup.guessText) _setup.guessText->text = _typed.empty() ? std::string() : "> " + _typed;
}

void BoardDemoDriver::Submit(const std::string& guess) {
    std::string upper = guess;
    // The big word is upper case too, so scripted guesses may be written in either case.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool found = _hwm->SubmitWord(upper);
    Log::Info("{} {}", upper, found ? "found" : "is not on the board");
}

void BoardDemoDriver::EndRound() {
    // Makes a second F3 or a scripted end harmless once the round is over; the words are revealed
    // once.
    if (_gameManager->RoundOver) return;
    // What the round's end does with the words left: reveal them all; they fall.
    _gameManager->RoundOver = true;
    for (HiddenWord* w : _hwm->GetAllHiddenWords()) w->RevealWord();
}

}  // namespace lex
