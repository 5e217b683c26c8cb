#pragma once
// The run director: the one component of the run's scene that sequences a
// run. It loads the saved run, plays the opening, prepares and starts each
// word round (big word, board, goal, countdown, pressure timers), ends it
// (reveals, lives, gold, loot), saves at the run's occasions and ends the
// run: the end-of-run board of DEAD after the last life, or the escape
// finale. The run's saved state, rewards and per-cell record are kept in its
// RunRecord, shown and saved by its RunRewards; the round's difficulty, goal
// and time in its RoundDifficulty; the destabilizer and hint clocks in its
// PressureTimers; the round's score and the carried loot points in its
// ScoreSheet; the camera, row, tray and finale moves are made by its
// RunStageMotion; both endings are played by its RunEnding, and the save
// icon by its SaveIconFade. What is left here is the round sequence.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "dungeon/DungeonDirector.h"
#include "persistence/IDataPersistence.h"
#include "powers/CurseDirector.h"
#include "powers/LootDirector.h"
#include "powers/LootTypes.h"
#include "powers/RuneDirector.h"
#include "presentation/RunStageMotion.h"
#include "presentation/SaveIconFade.h"
#include "round/PressureTimers.h"
#include "round/RoundDifficulty.h"
#include "round/RunEnding.h"
#include "round/RunRecord.h"
#include "round/RunRewards.h"
#include "round/ScoreSheet.h"
#include "round/WatchedWait.h"

#include <string>
#include <vector>

namespace lex {

class AnnoyingUIBlockController;
class CameraController;
class CanvasGroup;
class CinematicController;
class ContinueButton;
class CurseHighStakes;
class CurseManager;
class DataPersistenceManager;
class DungeonBuilder;
class GameObject;
class GameSoundManager;
class GenerateWordBank;
class HeartBehavior;
class HiddenWord;
class HiddenWordManager;
class InputField;
class LanternBehavior;
class LootManager;
class MusicController;
class PermaBuffBehavior;
class RuneExtendTime;
class RuneManager;
class RuneReduceDifficulty;
class RuneReduceThresh;
class ScaleBehavior;
class TableMover;
class TutorialUIManager;
class UiImage;

class GameManager : public Component, public IDataPersistence, public DungeonDirector, public LootDirector,
                    public RuneDirector, public CurseDirector {
public:
    static constexpr float SHORT_WAIT = 0.25f;
    static constexpr float MED_WAIT = 0.4f;
    static constexpr float LONG_WAIT = 0.9f;
    static constexpr float CAM_MOVE_SPEED = RunStageMotion::CAM_MOVE_SPEED;
    static constexpr int MAX_LOOT_WORDS = 3;
    static constexpr float RuneLootMoveDistance = RunStageMotion::RuneLootMoveDistance;
    static constexpr float PLAY_FIELD_RAISE = 8.0f;
    static constexpr int WORD_WAIT_FRAMES = 100;   // frames the round start waits for its big word
    static constexpr float REVIEW_PLAY_TIME = 1200.0f;
    static constexpr float STALL_LOG_SECONDS = WatchedWait::STALL_LOG_SECONDS;
    static constexpr const char* SCENE_NAME = "MainGame";
    static constexpr const char* VICTORY_SCENE = RunEnding::VICTORY_SCENE;
    static constexpr const char* TUTORIAL_COMPLETE_PREF = "TutorialComplete";

    // Scene-set values.
    struct Setup {
        Ref<ContinueButton> continueArrow;
        Ref<ContinueButton> easyArrow;
        Ref<LanternBehavior> lantern;
        Ref<ScaleBehavior> scale;
        Ref<HeartBehavior> hearts;
        Ref<RuneReduceDifficulty> reduceDifficultyRune;
        Ref<RuneReduceThresh> reduceThreshRune;
        Ref<RuneExtendTime> extendTimeRune;
        // The camera stand and its poses, the guess row's holder, the tray and
        // the tile holder, which the stage motion moves.
        RunStageMotion::Setup motion;
        Ref<CameraController> cameraController;
        Ref<GameObject> playFieldObject;
        Ref<TutorialUIManager> tutorialManager;
        Ref<DataPersistenceManager> dataManager;
        Ref<AnnoyingUIBlockController> annoyingUI;
        Ref<CurseHighStakes> highStakes;
        Ref<LootManager> lootManager;
        Ref<UiImage> saveIcon;
        Ref<GameObject> deadZone;
        Ref<CanvasGroup> uiCanvasGroup;  // every on-screen control, faded out at the end
        std::vector<float> percentageGoalArray;     // empty: the shipped table
        std::vector<int> wordLimitsPerDifficulty;  // empty: the shipped table
        // False for a scene that only shows pieces of a round (a demo, a test):
        // the director then waits to be driven instead of starting the run.
        bool startRun = true;
    };

    GameManager() : GameManager(Setup{}) {}
    explicit GameManager(Setup setup);
    // The setup of a director that is driven from outside instead of running.
    static Setup Passive() {
        Setup setup;
        setup.startRun = false;
        return setup;
    }

    // --- Round lifecycle -------------------------------------------------
    Routine RunStartRoutine();
    Routine IntroCinematic();
    Routine StartRoundRoutine();
    Routine CountDownRoutine();
    void UpdateTimeDisplay();
    Routine GameTimerRoutine();
    bool StopTime(float t) override;
    Routine StopTimeRoutine();
    void EndRound();
    Routine EndRoundRoutine();
    void EndRoundAllRevealed();
    void LoseLife();
    int GetLives() const override { return _record.run.Lives; }
    int ExtraLife() override;
    void NextRound() override;
    Routine NewRoundRoutine();
    void EnterEvent() override;
    Routine MoveRunesAndLoots(bool forward);
    void SetEventMusicNextMove() override { _nextMoveIsEvent = true; }
    void SetEscapeDoorNextMove() override { _nextMoveIsEscape = true; }
    void DropBothArrows() override;
    void ToggleZoom() { _motion.ToggleZoom(); }
    void ZoomIn() { _motion.ZoomIn(); }
    void ZoomOut() { _motion.ZoomOut(); }
    void SetInputFieldPositionParams(float lerper) { _motion.SetInputFieldPositionParams(lerper); }
    void SetInputFieldMotionParms(float lerpedRatio) { _motion.SetInputFieldMotionParms(lerpedRatio); }
    int GetHallsComplete() const { return _record.run.HallsCompleted; }
    void DebugKillLantern() { _countdown = 2.0f; }
    void DebugToggleSpeed() { Time::SetTimeScale(Time::TimeScale() < 3.0f ? 4.0f : 1.0f); }

    // --- Difficulty and goals --------------------------------------------
    void SetDifficultyParameters();
    int DetermineWordSize();
    Routine DetermineNextBigWordAsync();
    int GetCurrentWordSize() const override { return static_cast<int>(_nextBigWord.size()); }
    void DetermineScoreGoal(int difficulty) {
        _difficulty.StartGoal(difficulty);
        ShowGoal();
    }
    int GetCursedWordCount(int candidates) { return _difficulty.CursedWordCount(candidates); }
    Routine DestabilizerRoutine();
    Routine HinterRoutine();
    void ExtendDestabilization() { _timers.ExtendDestabilization(); }
    void ExtendDestabilization(float time) { _timers.ExtendDestabilization(time); }
    void ExtendHintTime(bool startUp, bool solved) { _timers.ExtendHintTime(startUp, solved); }
    void ReduceDifficultyNextRound() override;
    void IncreaseGoal(int amt) override;
    bool ReduceThreshold(float amount) override;
    float GetCurrentGoalThreshold() const override { return _difficulty.Goal(); }
    void FasterCountdown(bool b) override { _fasterCountDown = b; }
    bool GetHardCoreStatus() const override { return _record.run.HardCore; }
    // The curses' calls on the board (CurseDirector).
    void AssignDeathWord() override;
    int BoardWordCount() const override;
    bool ApplyDumDumCurse(int wordIndex) override;

    // --- Scoring, rewards and run records --------------------------------
    void MaxScore(int score) { _scoreSheet.AddMax(score); }
    void Score(int scoreToAdd, int gold);
    void ScoreCheckForWinCondition();
    void ScoreAllClearLoot() { _rewards.ScoreAllClearLoot(_playerRevealedAll); }
    void RewardCoin(int coinNumber) override { _rewards.RewardCoin(coinNumber); }
    void GrantReward(Reward reward) { _rewards.GrantReward(reward); }
    void GrantReward(const std::string& reward) override { _rewards.GrantReward(reward); }  // unknown names grant nothing
    bool GetWealthSkillCoinState() const override { return _record.SkillCoinReceived(2); }
    bool PlayerHasHeartCoin() const override { return _record.SkillCoinReceived(1); }
    void AddLootToIndex(LootType loot) override { _record.AddLoot(loot); }
    void AddLootToIndex(PermaBuffType permabuff) override { _record.AddLoot(permabuff); }
    void AddLootToIndex(LootCode code) { _record.AddLoot(code); }
    void AddLootToIndex(int miscIndex) override { _record.AddLoot(miscIndex); }
    void EscapeKeyFound(LootType escapeKey) override { _record.EscapeKeyFound(escapeKey); }
    void SetReadyToEscape() override { _record.run.ReadyToEscape = true; }
    int Luck() const override { return _record.run.LuckyCounter; }
    void AddTutorialPage(LootTutorial page) override;
    void SetVictoryProperty(VictoryProperty property, int value) override { _record.SetVictoryProperty(property, value); }
    void SetVictoryProperty(const std::string& property, int value) { _rewards.SetVictoryProperty(property, value); }
    void SaveVictoryInfo() override { _record.SaveVictoryInfo(); }
    void ConsumeLuck() override { _record.ConsumeLuck(); }
    bool GetShopKeyStatus() const override { return _record.GetShopKeyStatus(); }
    void SapphireCheck() override { _rewards.SapphireCheck(); }
    void FailChallengeStatus(const std::string& challenge) { _record.FailChallengeStatus(challenge); }
    void ActivateSuperBonanza(PermaBuffBehavior* superBonanza) override;
    void ActivateSuperLantern(PermaBuffBehavior* superLantern) override;
    bool IsSuperLanternArmed() const { return _isSuperLantern; }
    void AutoSave() override { StartRoutine(AutoSaveRoutine()); }
    Routine AutoSaveRoutine() { return _saveIcon.SaveWhileShown(_setup.dataManager); }
    void SaveData(GameData& data) override { _rewards.SaveData(data); }
    void LoadData(GameData& data) override;

    // --- Run end and finale ----------------------------------------------
    void GameOverLoss() { _ending.GameOverLoss(); }
    Routine GameOverRoutine() { return _ending.GameOverRoutine(); }
    void RevealedDeadEndGame(HiddenWord& deadWord) { _ending.RevealedDeadEndGame(deadWord); }
    Routine EndGameDeadRoutine() { return _ending.EndGameDeadRoutine(); }
    void HideUIFinale() override { _ending.HideUIFinale(); }
    Routine HideUIRoutine() { return _ending.HideUIRoutine(); }
    void MoveCameraToFinale(const Vec3& goal) { _ending.MoveCameraToFinale(goal); }
    void MoveCameraToFinale(GameObject& goal) override { _ending.MoveCameraToFinale(goal); }
    Routine FinaleCameraRoutine(Vec3 goal) { return _ending.FinaleCameraRoutine(goal); }

private:
    // First of the members: the saved-state names below refer into it.
    RunRecord _record;

public:
    // --- State other components read and set -----------------------------
    bool RoundOver = true;
    bool PlayerSafe = false;
    bool PlayerIsDead = false;
    bool TimeStopped = false;
    bool ReduceDifficultyAvailable = false;
    bool BusyMovingRunesLoots = false;
    bool TutorialUIActive = false;
    bool ColorBlindEnabled = false;
    bool IsSuperBonanza = false;
    // The saved run's fields under the names the other parts use.
    int& ExternalDifficulty = _record.run.ExternalDifficulty;
    int& InternalDifficulty = _record.run.InternalDifficulty;
    int& PreviousWordSize = _record.run.PreviousWordSize;
    int& LuckyCounter = _record.run.LuckyCounter;
    bool& PlayerIsWellVirgin = _record.run.PlayerIsWellVirgin;
    bool& IsShopKeyAvailable = _record.run.ShopEKAvailable;
    bool& IsWellKeyAvailable = _record.run.WellEKAvailable;
    bool& IsTreasureKeyAvailable = _record.run.TreasureEKAvailable;
    bool& ReadyToEscape = _record.run.ReadyToEscape;
    bool& SapphireCheckPassed = _record.run.SkippedFirstEscapeDoor;
    bool _fasterCountDown = false;  // set by the faster-countdown curse

    // --- Read-outs for the scene, the autoplayer and the tests -----------
    const std::string& BigWord() const { return _bigWord; }
    const std::string& NextBigWord() const { return _nextBigWord; }
    bool DeterminingNextBigWord() const { return _determiningNextBigWord; }
    float Countdown() const { return _countdown; }
    float StartingCountdown() const { return _startingCountdown; }
    float RoundScore() const { return _scoreSheet.Points(); }
    float RoundMaxScore() const { return _scoreSheet.Max(); }
    float ScorePercentage() const { return _scoreSheet.Share(); }
    int GoldCount() const { return _record.run.GoldCount; }
    bool IsGameTimerRunning() const { return _isGameTimerRunning; }
    bool PlayerRevealedAll() const { return _playerRevealedAll; }
    bool PlayIntro() const { return _record.run.PlayIntro; }
    bool LoadToVictoryScreen() const { return _record.run.LoadToVictoryScreen; }
    bool PlayCredits() const { return _record.run.PlayCredits; }
    float DestabilizationCountdown() const { return _timers.Destabilization(); }
    float HintCountdown() const { return _timers.HintCountdown(); }
    int HintsThisRound() const { return _timers.HintsThisRound(); }
    bool IsZoomed() const { return _motion.IsZoomed(); }
    float InputFieldLowPos() const { return _motion.InputFieldLowPos(); }
    float InputFieldHighPos() const { return _motion.InputFieldHighPos(); }
    const Vec3& InputFieldDefPos() const { return _motion.InputFieldDefPos(); }
    const RunRecord& Record() const { return _record; }
    const RoundDifficulty& Difficulty() const { return _difficulty; }
    const std::vector<int>& LootThisIndex() const { return _record.LootThisIndex(); }
    int LevelStatusThisIndex() const { return _record.LevelStatusThisIndex(); }
    // The round is being played: tiles dealt, countdown running.
    bool RoundInPlay() const { return !RoundOver && !PlayerIsDead; }
    bool RunIsOver() const override { return PlayerIsDead; }
    // What an event reads and changes of the run (DungeonDirector).
    int InternalLevel() const override { return InternalDifficulty; }
    int ExternalLevel() const override { return ExternalDifficulty; }
    void AddLuck(int charges) override { LuckyCounter += charges; }
    bool IsMovingRunesLoots() const override { return BusyMovingRunesLoots; }
    bool IsSapphireCheckPassed() const override { return SapphireCheckPassed; }
    int HallsCompleted() const override { return GetHallsComplete(); }
    bool TreasureKeyAvailable() const override { return IsTreasureKeyAvailable; }
    bool ShopKeyAvailable() const override { return IsShopKeyAvailable; }
    bool WellKeyAvailable() const override { return IsWellKeyAvailable; }
    bool WellVirgin() const override { return PlayerIsWellVirgin; }
    void SetWellVirgin(bool virgin) override { PlayerIsWellVirgin = virgin; }
    // What the runes read and change of the run (RuneDirector).
    bool IsRoundOver() const override { return RoundOver; }
    bool IsPlayerSafe() const override { return PlayerSafe; }
    void SetReduceDifficultyAvailable(bool available) override { ReduceDifficultyAvailable = available; }
    void AddRuneTutorialPage(RuneTutorial page) override;
    // The event camera looks to the side of the desk the event stands on.
    bool EventOnLeft() const { return _motion.IsEventMirrored(); }
    // The end-of-run board of DEAD is waiting for a word.
    bool OnDeadBoard() const { return PlayerIsDead && !_ending.DeadWordFound() && !RoundOver; }
    bool DeadWordFound() const { return _ending.DeadWordFound(); }
    // For a scene or test that drives the board itself: a run state without
    // loading, and a fresh round's score.
    void SetHallsComplete(int halls) { _record.run.HallsCompleted = halls; }
    void ResetRoundScore() { _scoreSheet.Reset(); }

protected:
    void Awake() override { FindCollaborators(); }
    void Start() override { if (_setup.startRun) StartRoutine(RunStartRoutine()); }
    // The camera stand keeps to the pose in force until the run has ended.
    void Update() override { if (!PlayerIsDead) _motion.UpdatePose(Time::DeltaTime()); }

private:
    // The endings deal the last board with the round's own pieces.
    friend class RunEnding;

    void FindCollaborators();
    void BeginPlay();
    void StopRoundPlay();
    void ShowLives(bool positive);
    void PlaySound(const std::string& tag);
    void StartNextBigWordSearch() { _nextWordSearch = StartRoutine(DetermineNextBigWordAsync()); }
    void StopNextBigWordSearch();
    HiddenWordManager* CursedBoard() const;
    void RaisePlayField();
    void ShowGoal();
    bool IsEasy() const { return ExternalDifficulty == 1; }
    bool TutorialPauses() const { return IsEasy() && TutorialUIActive; }

    Setup _setup;
    RunStageMotion _motion;
    RoundDifficulty _difficulty;
    PressureTimers _timers;
    ScoreSheet _scoreSheet;
    RunRewards _rewards;
    RunEnding _ending;
    SaveIconFade _saveIcon;

    // Round lifecycle.
    bool _playerRevealedAll = false;
    float _countdown = 0.0f;
    float _startingCountdown = 1.0f;
    int _maxLives = 3;
    bool _isGameTimerRunning = false;
    std::string _bigWord;
    std::string _nextBigWord;
    bool _determiningNextBigWord = false;
    float _stopTimeDuration = 0.0f;
    bool _nextMoveIsEvent = false;
    bool _nextMoveIsEscape = false;
    bool _reviewMessageShown = false;

    // Scoring, rewards and records.
    bool _isSuperLantern = false;
    Ref<PermaBuffBehavior> _superLantern, _superBonanza;

    // Collaborators.
    Ref<HiddenWordManager> _hwm;
    Ref<GenerateWordBank> _gwb;
    Ref<InputField> _inputField;
    Ref<GameSoundManager> _soundManager;
    Ref<DungeonBuilder> _dungeonBuilder;
    Ref<TableMover> _tableMover;
    Ref<MusicController> _musicController;
    Ref<CurseManager> _curseManager;
    Ref<RuneManager> _runeManager;
    Ref<CinematicController> _cinematicController;
    Ref<CameraController> _cameraController;

    RoutineHandle _nextWordSearch;
    RoutineHandle _countdownRoutine;
    RoutineHandle _stopTimeRoutine;
    RoutineHandle _gameTimerRoutine;
    RoutineHandle _trayRoutine;
};

}  // namespace lex
