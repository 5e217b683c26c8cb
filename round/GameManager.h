#pragma once
// STAND-IN for the run director, until the round lifecycle is built.
// It keeps the contract the word round calls into and nothing more:
//   - state read by the board and its words: RoundOver, PlayerIsDead,
//     TimeStopped, TutorialUIActive, ColorBlindEnabled, IsSuperBonanza,
//     ExternalDifficulty, InternalDifficulty, GetHallsComplete();
//   - MaxScore(score) adds to the round's maximum, Score(score, gold) to the
//     round's score and gold, LoseLife() takes a life, RevealedDeadEndGame(word)
//     hears a word found on the end-of-run board;
//   - ExtendDestabilization(), ExtendHintTime(startUp, solved) and
//     EndRoundAllRevealed() are counted (the timers they feed do not exist yet);
//   - GetCursedWordCount(candidates) is the real formula of the difficulty rules;
//   - for the guess row: ToggleZoom(), ZoomIn() and ZoomOut() flip, set or
//     clear the close-up flag (IsZoomed(); no camera moves yet), and
//     TutorialUIActive is only read, never set here;
//   - for the scale and the camera controller: IsGoldBeingRemoved (cleared by
//     the scale), SetInputFieldPositionParams(lerper) and
//     SetInputFieldMotionParms(lerpedRatio) with the round rules' heights,
//     read back through InputFieldDefPos() (nothing moves the row yet).
// The real run director replaces this file whole.
#include "engine/core/Component.h"

#include <string>

namespace lex {

class HiddenWord;

class GameManager : public Component {
public:
    static constexpr int CURSE_DIFF_CUTOFF = 5;

    bool RoundOver = true;
    bool PlayerIsDead = false;
    bool TimeStopped = false;
    bool TutorialUIActive = false;
    bool ColorBlindEnabled = false;
    bool IsSuperBonanza = false;
    // Set before the scale carries the round's gold off; the scale clears it.
    bool IsGoldBeingRemoved = false;
    int ExternalDifficulty = 1;
    int InternalDifficulty = 1;

    int GetHallsComplete() const { return _hallsCompleted; }
    void SetHallsComplete(int halls) { _hallsCompleted = halls; }

    void MaxScore(int score);
    void Score(int scoreToAdd, int gold);
    void LoseLife();
    void RevealedDeadEndGame(HiddenWord& deadWord);
    void ExtendDestabilization();
    void ExtendHintTime(bool startUp, bool solved);
    void EndRoundAllRevealed();
    int GetCursedWordCount(int candidates);
    void ToggleZoom() { _zoomCamera = !_zoomCamera; }
    void ZoomIn() { _zoomCamera = true; }
    void ZoomOut() { _zoomCamera = false; }
    // The guess row's heights (canvas units), fitted by the camera controller
    // to the screen's shape: the low and high positions, then where between
    // them the row rests for the camera's field of view.
    void SetInputFieldPositionParams(float lerper) {
        const float p = Math::Clamp01(lerper);
        _inputFieldLowPos = 215.0f + 45.0f * p;
        _inputFieldHighPos = 260.0f + 70.0f * p;
    }
    void SetInputFieldMotionParms(float lerpedRatio) {
        _inputFieldDefPos = Vec3(0.0f, _inputFieldLowPos + Math::Clamp01(lerpedRatio) * (_inputFieldHighPos - _inputFieldLowPos), 0.0f);
        _inputFieldZoomPos = Vec3(0.0f, 60.0f, 0.0f);
    }
    float InputFieldLowPos() const { return _inputFieldLowPos; }
    float InputFieldHighPos() const { return _inputFieldHighPos; }
    const Vec3& InputFieldDefPos() const { return _inputFieldDefPos; }
    const Vec3& InputFieldZoomPos() const { return _inputFieldZoomPos; }

    // What the stand-in has heard, for the demo scene and the tests.
    int RoundMaxScore() const { return _roundMaxScore; }
    int RoundScore() const { return _roundScore; }
    int RoundGold() const { return _roundGold; }
    int LivesLost() const { return _livesLost; }
    int DestabilizationExtensions() const { return _destabilizationExtensions; }
    int HintExtensions() const { return _hintExtensions; }
    int AllRevealedCount() const { return _allRevealedCount; }
    int DeadWordsRevealed() const { return _deadWordsRevealed; }
    float CursedWordChance() const { return _cursedWordChance; }
    bool IsZoomed() const { return _zoomCamera; }
    // A new board: the round's sums start again.
    void ResetRound();

private:
    int _hallsCompleted = 0;
    float _cursedWordChance = 0.0f;
    int _roundMaxScore = 0;
    int _roundScore = 0;
    int _roundGold = 0;
    int _livesLost = 0;
    int _destabilizationExtensions = 0;
    int _hintExtensions = 0;
    int _allRevealedCount = 0;
    int _deadWordsRevealed = 0;
    bool _zoomCamera = false;
    float _inputFieldLowPos = 215.0f;
    float _inputFieldHighPos = 260.0f;
    Vec3 _inputFieldDefPos{0.0f, 215.0f, 0.0f};
    Vec3 _inputFieldZoomPos{0.0f, 60.0f, 0.0f};
};

}  // namespace lex
