#pragma once
// The run director: the one component of the run's scene that sequences a
// run. It loads the saved run, plays the opening, prepares and starts each
// word round (big word, board, goal, countdown, pressure timers), ends it
// (reveals, lives, gold, loot), moves the camera between its poses, keeps
// the run's score, gold, rewards and per-cell record, saves at the run's
// occasions and ends the run: the end-of-run board of DEAD after the last
// life, or the escape finale. The numbers come from RoundRules.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "persistence/IDataPersistence.h"
#include "powers/LootTypes.h"

#include <array>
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
class TutorialUIManager;
class UiImage;

class GameManager : public Component, public IDataPersistence {
public:
    static constexpr float SHORT_WAIT = 0.25f;
    static constexpr float MED_WAIT = 0.4f;
    static constexpr float LONG_WAIT = 0.9f;
    static constexpr float CAM_MOVE_SPEED = 0.35f;
    static constexpr int CURSE_DIFF_CUTOFF = 5;
    static constexpr int MAX_LOOT_WORDS = 3;
    static constexpr float RuneLootMoveDistance = 0.25f;
    static constexpr float TRAY_SMOOTH_TIME = 0.5f;
    static constexpr float PLAY_FIELD_RAISE = 8.0f;
    static constexpr int WORD_WAIT_FRAMES = 100;   // frames the round start waits for its big word
    static constexpr float REVIEW_PLAY_TIME = 1200.0f;
    static constexpr float STALL_LOG_SECONDS = 10.0f;  // a wait that lasts longer says what it waits on
    static constexpr const char* SCENE_NAME = "MainGame";
    static constexpr const char* VICTORY_SCENE = "VictoryScreen";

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
        Ref<GameObject> runeLootContainer;  // the tray of runes and loot on the desk
        Ref<CameraController> cameraController;
        // Camera-stand poses (local position, local Euler angles in degrees).
        Vec3 camOriginPos{0.0f}, camEventPos{0.0f}, camZoomPos{0.0f};
        Vec3 camOriginRot{0.0f}, camEventRot{0.0f}, camZoomRot{0.0f};
        // The guess row's holder: an interface element whose anchoredPosition
        // is set to (x, -y) of the row's position, y being its height in
        // canvas units above where the holder is anchored.
        Ref<GameObject> inputFieldObject;
        Ref<GameObject> tileContainer;  // the desk's tile holder
        Ref<GameObject> cameraStand;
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

    GameManager();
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
    bool StopTime(float t);
    Routine StopTimeRoutine();
    void EndRound();
    Routine EndRoundRoutine();
    void EndRoundAllRevealed();
    void LoseLife();
    int GetLives() const { return _lives; }
    int ExtraLife();
    void NextRound();
    Routine NewRoundRoutine();
    void EnterEvent();
    Routine MoveRunesAndLoots(bool forward);
    void SetEventMusicNextMove() { _nextMoveIsEvent = true; }
    void SetEscapeDoorNextMove() { _nextMoveIsEscape = true; }
    void DropBothArrows();
    void ToggleZoom();
    void ZoomIn();
    void ZoomOut();
    void SetInputFieldPositionParams(float lerper);
    void SetInputFieldMotionParms(float lerpedRatio);
    int GetHallsComplete() const { return _hallsCompleted; }
    void DebugKillLantern() { _countdown = 2.0f; }
    void DebugToggleSpeed();

    // --- Difficulty and goals --------------------------------------------
    void SetDifficultyParameters();
    int DetermineWordSize();
    Routine DetermineNextBigWordAsync();
    int GetCurrentWordSize() const { return static_cast<int>(_nextBigWord.size()); }
    int DetermineBaseCountdown(int difficulty) const;
    void DetermineScoreGoal(int difficulty);
    int GetCursedWordCount(int candidates);
    Routine DestabilizerRoutine();
    Routine HinterRoutine();
    void ExtendDestabilization();
    void ExtendDestabilization(float time) { _destabilizationCountdown += time; }
    void ExtendHintTime(bool startUp, bool solved);
    void ReduceDifficultyNextRound();
    void IncreaseGoal(int amt);
    bool ReduceThreshold(float amount);
    float GetCurrentGoalThreshold() const { return _percentageGoal; }
    void FasterCountdown(bool b) { _fasterCountDown = b; }
    bool GetHardCoreStatus() const { return _isHardCore; }

    // --- Scoring, rewards and run records --------------------------------
    void MaxScore(int score);
    void Score(int scoreToAdd, int gold);
    void ScoreCheckForWinCondition();
    void ScoreAllClearLoot();
    void RewardCoin(int coinNumber);
    void GrantReward(const std::string& reward);
    bool GetWealthSkillCoinState() const { return _skillCoinsReceived[2]; }
    bool PlayerHasHeartCoin() const { return _skillCoinsReceived[1]; }
    void AddLootToIndex(LootType loot) { _lootThisIndex.push_back(static_cast<int>(loot)); }
    void AddLootToIndex(PermaBuffType permabuff) { _lootThisIndex.push_back(static_cast<int>(permabuff) + 7); }
    void AddLootToIndex(int miscIndex) { _lootThisIndex.push_back(miscIndex); }
    void SetVictoryProperty(const std::string& property, int value);
    void SaveVictoryInfo();
    void ConsumeLuck() { --LuckyCounter; }
    bool GetShopKeyStatus() const;
    void SapphireCheck();
    void FailChallengeStatus(const std::string& challenge);
    void ActivateSuperBonanza(PermaBuffBehavior* superBonanza);
    void ActivateSuperLantern(PermaBuffBehavior* superLantern);
    void AutoSave();
    Routine AutoSaveRoutine();
    void SaveData(GameData& data) override;
    void LoadData(GameData& data) override;

    // --- Run end and finale ----------------------------------------------
    void GameOverLoss();
    Routine GameOverRoutine();
    void RevealedDeadEndGame(HiddenWord& deadWord);
    Routine EndGameDeadRoutine();
    void HideUIFinale();
    Routine HideUIRoutine();
    void MoveCameraToFinale(const Vec3& goal);
    Routine FinaleCameraRoutine(Vec3 goal);

    // --- State other components read and set -----------------------------
    bool RoundOver = true;
    bool PlayerSafe = false;
    bool PlayerIsDead = false;
    bool TimeStopped = false;
    bool ReduceDifficultyAvailable = false;
    bool BusyMovingRunesLoots = false;
    bool TutorialUIActive = false;
    bool ManagingCurses = false;
    bool IsGoldBeingRemoved = false;  // set before the scale carries the gold off; the scale clears it
    int ExternalDifficulty = 1;
    int InternalDifficulty = 1;
    int PreviousWordSize = 4;
    bool ColorBlindEnabled = false;
    int LuckyCounter = 0;
    bool PlayerIsWellVirgin = true;
    bool IsSuperBonanza = false;
    bool IsShopKeyAvailable = false;
    bool IsWellKeyAvailable = false;
    bool IsTreasureKeyAvailable = false;
    bool ReadyToEscape = false;
    bool SapphireCheckPassed = false;
    bool _fasterCountDown = false;  // set by the faster-countdown curse

    // --- Read-outs for the scene, the autoplayer and the tests -----------
    const std::string& BigWord() const { return _bigWord; }
    const std::string& NextBigWord() const { return _nextBigWord; }
    bool DeterminingNextBigWord() const { return _determiningNextBigWord; }
    float Countdown() const { return _countdown; }
    float StartingCountdown() const { return _startingCountdown; }
    float StopTimeDuration() const { return _stopTimeDuration; }
    float RoundScore() const { return _score; }
    float RoundMaxScore() const { return _maxScore; }
    float BumpScore() const { return _bumpScore; }
    float ScorePercentage() const { return _percentage; }
    float PercentageGoal() const { return _percentageGoal; }
    int ScoreLootThreshold() const { return _scoreLootThreshold; }
    int MaxLives() const { return _maxLives; }
    int GoldCount() const { return _goldCount; }
    float GameTimer() const { return _gameTimer; }
    bool IsGameTimerRunning() const { return _isGameTimerRunning; }
    bool GameOverStopEverything() const { return _gameOverStopEverything; }
    bool PlayerRevealedAll() const { return _playerRevealedAll; }
    bool PlayIntro() const { return _playIntro; }
    bool LoadToVictoryScreen() const { return _loadToVictoryScreen; }
    bool PlayCredits() const { return _playCredits; }
    bool IsHardCore() const { return _isHardCore; }
    int InternalDifficultyMax() const { return _internalDifficultyMax; }
    int AllClearCount() const { return _allClearCount; }
    bool ProfessionalStatus() const { return _professionalStatus; }
    bool EscapeKeysAvailable() const { return _escapeKeysAvailable; }
    bool SkillCoinReceived(int coin) const { return coin >= 0 && coin < 3 && _skillCoinsReceived[static_cast<std::size_t>(coin)]; }
    float CursedWordChance() const { return _cursedWordChance; }
    float DestabilizationCountdown() const { return _destabilizationCountdown; }
    float BaseDestabilizationCountdown() const { return _baseDestabilizationCountdown; }
    float HintCountdown() const { return _hintcountdown; }
    int HintsThisRound() const { return _hintsThisRound; }
    bool IsEventCamera() const { return _isEventCamera; }
    bool IsZoomed() const { return _zoomCamera; }
    bool NextMoveIsEvent() const { return _nextMoveIsEvent; }
    bool NextMoveIsEscape() const { return _nextMoveIsEscape; }
    float InputFieldLowPos() const { return _inputFieldLowPos; }
    float InputFieldHighPos() const { return _inputFieldHighPos; }
    const Vec3& InputFieldDefPos() const { return _inputFieldDefPos; }
    const Vec3& InputFieldZoomPos() const { return _inputFieldZoomPos; }
    const std::vector<int>& LootThisIndex() const { return _lootThisIndex; }
    const std::vector<int>& CellDirections() const { return _cellDirections; }
    const std::vector<int>& EventIndexes() const { return _eventIndexes; }
    const std::vector<int>& VictoryStatuses() const { return _victoryStatuses; }
    const std::vector<int>& LootIndexes() const { return _lootIndexes; }
    int LevelStatusThisIndex() const { return _levelStatusThisIndex; }
    // The round is being played: tiles dealt, countdown running.
    bool RoundInPlay() const { return !RoundOver && !PlayerIsDead; }
    // The end-of-run board of DEAD is waiting for a word.
    bool OnDeadBoard() const { return PlayerIsDead && !_deadWordFound && !RoundOver; }
    bool DeadWordFound() const { return _deadWordFound; }
    // For a scene or test that drives the board itself: a run state without
    // loading, and a fresh round's score.
    void SetHallsComplete(int halls) { _hallsCompleted = halls; }
    void ResetRoundScore();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // A wait on a flag that says so, once, when it lasts over ten seconds.
    struct StallWatch {
        const char* flag;
        float since;
        bool logged = false;
        void Check();
    };
    template <class Pred>
    Routine WaitFor(const char* flag, Pred waitWhile);

    void FindCollaborators();
    void BeginPlay();
    void StopRoundPlay();
    void UpdateCameraPose();
    void ShowLives(bool positive);
    void PlaySound(const std::string& tag);
    void StartNextBigWordSearch();
    void StopNextBigWordSearch();
    void RaisePlayField();
    void ApplySetupTables();
    bool IsEasy() const { return ExternalDifficulty == 1; }
    bool TutorialPauses() const { return IsEasy() && TutorialUIActive; }
    float Random01() const;

    Setup _setup;

    // Round lifecycle.
    bool _playerRevealedAll = false;
    bool _gameOverStopEverything = false;
    float _countdown = 0.0f;
    float _startingCountdown = 1.0f;
    int _lives = 3;
    int _maxLives = 3;
    float _gameTimer = 0.0f;
    bool _isGameTimerRunning = false;
    std::vector<int> _lootThisIndex;
    int _hallsCompleted = 0;
    std::string _bigWord;
    std::string _nextBigWord;
    bool _determiningNextBigWord = false;
    float _stopTimeDuration = 0.0f;
    bool _nextMoveIsEvent = false;
    bool _nextMoveIsEscape = false;
    Vec3 _runeLootDefaultPos{0.0f};
    Vec3 _camOriginPos{0.0f}, _camEventPos{0.0f}, _camZoomPos{0.0f};
    Vec3 _camOriginRot{0.0f}, _camEventRot{0.0f}, _camZoomRot{0.0f};
    Vec3 _inputFieldZoomPos{0.0f, 60.0f, 0.0f};
    Vec3 _inputFieldDefPos{0.0f, 215.0f, 0.0f};
    float _inputFieldLowPos = 215.0f;
    float _inputFieldHighPos = 260.0f;
    float _tileContainerMoveDistance = -0.75f;
    Vec3 _tileContainerDefaultPos{0.0f};
    bool _isEventCamera = false;
    bool _zoomCamera = false;
    bool _playIntro = true;
    bool _reviewMessageShown = false;

    // Difficulty and goals.
    int _internalDifficultyMax = 14;
    bool _isHardCore = false;
    int _baseCountdown = 0;
    int _scoreLootThreshold = 0;
    float _percentageGoal = 0.0f;
    std::vector<float> _percentageGoalArray;
    std::vector<int> _wordLimitsPerDifficulty;
    bool _reduceDifficulty = false;
    float _cursedWordChance = 0.0f;
    float _baseDestabilizationCountdown = 39.0f;
    float _destabilizationCountdown = 0.0f;
    float _hintcountdown = 0.0f;
    int _hintsThisRound = 0;

    // Scoring, rewards and records.
    float _score = 0.0f;
    float _maxScore = 0.0f;
    float _bumpScore = 0.0f;
    float _percentage = 0.0f;
    int _allClearCount = 0;
    int _allClearCountThreshold = 30;
    int _goldCount = 0;
    std::array<bool, 3> _skillCoinsReceived{};
    bool _playCredits = false;
    bool _loadToVictoryScreen = false;
    std::vector<int> _cellDirections;
    std::vector<int> _eventIndexes;
    std::vector<int> _victoryStatuses;
    std::vector<int> _lootIndexes;
    int _eventThisIndex = 0;
    int _levelStatusThisIndex = 0;
    int _cellDirectionThisIndex = 0;
    bool _isSuperLantern = false;
    Ref<PermaBuffBehavior> _superLantern, _superBonanza;
    bool _escapeKeysAvailable = false;
    bool _professionalStatus = true;
    bool _deadWordFound = false;

    // Camera and row motion.
    Vec3 _camPosVel{0.0f};
    Vec3 _camRotVel{0.0f};
    Vec2 _inputFieldVel{0.0f};
    Vec3 _trayVel{0.0f};
    Vec3 _tilesVel{0.0f};

    // Collaborators.
    Ref<HiddenWordManager> _hwm;
    Ref<GenerateWordBank> _gwb;
    Ref<InputField> _inputField;
    Ref<GameSoundManager> _soundManager;
    Ref<DungeonBuilder> _dungeonBuilder;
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
