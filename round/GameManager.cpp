/*
 * Sequences a run as a chain of routines, started by one another or by calls from outside.
 * RunStartRoutine loads the save and leads to StartRoundRoutine, which waits for a big word, deals
 * the board, sets goal and time, and hands over to BeginPlay. The countdown, destabilizer and hint
 * loops then run side by side, the last two watching RoundOver. EndRound settles the board, lives
 * and gold, and NextRound deals again. The next big word is searched for while the current round
 * is played, so the two words are kept in separate fields.
 */
#include "round/GameManager.h"

#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/TableMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Clock.h"
#include "engine/platform/PrefStore.h"
#include "frontend/TutorialUIManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/RunRanges.h"
#include "powers/CurseHighStakes.h"
#include "powers/CurseManager.h"
#include "powers/HeartBehavior.h"
#include "powers/LanternBehavior.h"
#include "powers/LootManager.h"
#include "powers/PermaBuffBehavior.h"
#include "powers/RuneExtendTime.h"
#include "powers/RuneManager.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/RuneReduceThresh.h"
#include "powers/ScaleBehavior.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "presentation/GameSoundManager.h"
#include "presentation/MusicController.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"
#include "round/RoundRules.h"
#include "round/WordListNotice.h"

#include <algorithm>

namespace lex {

namespace {
constexpr const char* COLOR_BLIND_PREF = "ColorBlind";
constexpr int ESCAPE_KEY_LEVEL = 4;      // escape keys can drop above this level
constexpr int LATE_RUNE_LEVEL = 5;       // late-game runes drop above this level
constexpr int CURSES_TUTORIAL_LEVEL = 6;
constexpr int FINALE_TUTORIAL_HALLS = 30;
constexpr int TUTORIAL_DONE_HALLS = 4;   // more rounds than this: the player knows the game
// A share of the starting countdown, not seconds: with 120 seconds at the start, the refill comes
// below 31.2.
constexpr float SUPER_LANTERN_LOW = 0.26f;
constexpr float BONANZA_MIN_SCORE = 125.0f;
}  // namespace

// The setup is moved into its member first and the later members read from there, since the
// parameter has been emptied by then. Initialization follows the declaration order in the header,
// so _record must stay ahead of the members built on it, and _setup ahead of those that read it.
GameManager::GameManager(Setup setup)
    : _setup(std::move(setup)),
      _motion(_setup.motion),
      _difficulty(_record.run, _setup.percentageGoalArray, _setup.wordLimitsPerDifficulty),
      _timers(_record.run),
      _rewards(_record, _difficulty, _scoreSheet),
      _ending(*this, RunEnding::Setup{_setup.deadZone, _setup.uiCanvasGroup}),
      _saveIcon(_setup.saveIcon) {}

// Called from Awake. What the setup can name is searched for only when left empty, and three
// managers are taken from this component's own game object. A search may find nothing, which is
// why the calls elsewhere test the reference first.
void GameManager::FindCollaborators() {
    Scene& s = scene();
    _hwm = s.FindObjectOfType<HiddenWordManager>(true);
    _gwb = s.FindObjectOfType<GenerateWordBank>(true);
    _inputField = s.FindObjectOfType<InputField>(true);
    _soundManager = s.FindObjectOfType<GameSoundManager>(true);
    _dungeonBuilder = s.FindObjectOfType<DungeonBuilder>(true);
    _tableMover = s.FindObjectOfType<TableMover>(true);
    _musicController = s.FindObjectOfType<MusicController>(true);
    _curseManager = gameObject().GetComponent<CurseManager>();
    _runeManager = gameObject().GetComponent<RuneManager>();
    _cinematicController = gameObject().GetComponent<CinematicController>();
    _cameraController = _setup.cameraController;
    if (!_cameraController) _cameraController = s.FindObjectOfType<CameraController>(true);
    if (CameraController* camera = _cameraController.Get()) {
        // The camera fits the view to the screen; the row it decides on is ours to move.
        camera->SetRowFit([self = Ref<GameManager>(this)](float rowRange, float viewShare) {
            // The callback holds a Ref and resolves it on each call, so it does nothing once the
            // Ref no longer yields a director.
            if (GameManager* director = self.Get()) {
                director->SetInputFieldPositionParams(rowRange);
                director->SetInputFieldMotionParms(viewShare);
            }
        });
    }
    if (!_setup.tutorialManager) _setup.tutorialManager = s.FindObjectOfType<TutorialUIManager>(true);
    if (!_setup.annoyingUI) _setup.annoyingUI = s.FindObjectOfType<AnnoyingUIBlockController>(true);
    if (!_setup.lootManager) _setup.lootManager = s.FindObjectOfType<LootManager>(true);
    if (!_setup.highStakes) _setup.highStakes = s.FindObjectOfType<CurseHighStakes>(true);
    if (!_setup.dataManager) _setup.dataManager = s.FindObjectOfType<DataPersistenceManager>(true);
    // Comes last because it passes on the loot and sound managers looked up above; any earlier
    // they could still be empty.
    _rewards.Connect(RunRewards::Desk{_setup.lootManager, _soundManager, _setup.reduceDifficultyRune, _setup.scale});
}

// ---- Round lifecycle ---------------------------------------------------------

Routine GameManager::RunStartRoutine() {
    // Input stays shut through loading, the intro and the dealing of the board, until BeginPlay
    // opens it.
    if (_inputField) _inputField->IgnoreInput = true;
    // The load must come before the builder and the difficulty setup: both level names refer into
    // the saved run's fields and would still give their unloaded values.
    if (_setup.dataManager) _setup.dataManager->LoadGame();
    if (_dungeonBuilder) {
        _dungeonBuilder->SetBuildParameters(ExternalDifficulty);
        _dungeonBuilder->SetDifficulty(InternalDifficulty);
    }
    SetDifficultyParameters();
    if (_gwb) _gwb->InitializeMasterWordList();
    _motion.TakeRestingPlaces();
    co_await NextFrame{};

    // Started ahead of the intro so that the search can use that time; StartRoundRoutine waits for
    // whatever is left of it.
    StartNextBigWordSearch();
    // Also the cap for ExtraLife. With a cap of 1 a hardcore run can never gain a life, as one
    // life is already full and none cannot be raised.
    _maxLives = GetHardCoreStatus() ? 1 : 3;
    if (GetHardCoreStatus() && _setup.hearts) _setup.hearts->HardCoreMode();
    ShowLives(true);
    for (int i = 0; i < RunRecord::SKILL_COINS; ++i) {
        if (_record.SkillCoinReceived(i) && _setup.lootManager) _setup.lootManager->UpdateSkillCoin(i);
    }
    if (_record.run.PlayIntro) {
        if (!GetHardCoreStatus()) {
            // A run that still has its intro to play starts on three lives, whatever count was
            // loaded; hardcore keeps the loaded one.
            _record.run.Lives = 3;
            ShowLives(true);
        }
        StartRoutine(IntroCinematic());
    } else {
        StartRoutine(StartRoundRoutine());
    }
}

// Plays the opening on fixed waits and starts the first round 13.9 seconds in (2 + 4 + 4 + 1.2 +
// 1.2 + 1.5). The cinematic pointer is fetched again after a wait, because the component may be
// gone by then; in that case its sequence is skipped and the timing stays the same.
Routine GameManager::IntroCinematic() {
    CinematicController* cinematic = _cinematicController.Get();
    if (cinematic) cinematic->IntroSetup();
    if (_cameraController) _cameraController->SetCameraExposure(CameraController::FADE_IN, 4.0f);
    if (cinematic) cinematic->StartRoutine(cinematic->CameraFOVRoutine());
    co_await WaitSeconds{2.0f};
    co_await WaitSeconds{4.0f};
    if ((cinematic = _cinematicController.Get())) cinematic->StartRoutine(cinematic->PremonitionSequence());
    co_await WaitSeconds{4.0f};
    if ((cinematic = _cinematicController.Get())) cinematic->StartRoutine(cinematic->LanternIntro());
    co_await WaitSeconds{1.2f};
    if ((cinematic = _cinematicController.Get())) cinematic->StartRoutine(cinematic->ScaleIntro());
    co_await WaitSeconds{1.2f};
    co_await WaitSeconds{1.5f};
    StartRoutine(StartRoundRoutine());
    co_await NextFrame{};
    if (IsEasy()) {
        co_await WaitSeconds{6.0f};
        if (_setup.tutorialManager) _setup.tutorialManager->AddTutorialIndex(TutorialType::Basics);
    }
    // Cleared only at the very end, so until here the record still asks for the intro. On the easy
    // level that is six seconds after the first round was started.
    _record.run.PlayIntro = false;
}

// Prepares one round in a strict order: word, board, goal, curses, loot buffs, time, lantern. Each
// stage is waited for because the next reads or changes what it left behind.
Routine GameManager::StartRoundRoutine() {
    co_await WaitSeconds{0.5f};
    // Started with the first round and left running over the later ones; LoseLife clears the flag
    // when the run is lost.
    if (!_isGameTimerRunning) _gameTimerRoutine = StartRoutine(GameTimerRoutine());
    if (_cameraController) _cameraController->SetCameraExposure(CameraController::FADE_IN, 4.0f);
    if (_musicController) _musicController->LoadMainMusic(InternalDifficulty);

    for (int frames = 0; _determiningNextBigWord; ++frames) {
        if (_gwb && !_gwb->UnusableList().empty()) {  // no word will ever come: say why, once
            // The search would go on looking for a word that cannot come, so it is ended before
            // the notice is shown.
            StopNextBigWordSearch();
            WordListNotice::Show(scene(), _gwb->UnusableList());
            co_return;
        }
        Log::Info("Still waiting to find a word...");
        // Passes 0 to 100 each wait one frame; pass 101 gives up and loads the scene afresh.
        if (frames > WORD_WAIT_FRAMES) {
            Log::Info("It took too long, restarting...");
            Scenes::Load(SCENE_NAME);
            co_return;
        }
        co_await NextFrame{};
    }

    if (_hwm) _hwm->ResetGlobalIndex();
    // Copied because BeginPlay starts the next search, which overwrites _nextBigWord while this
    // word is still in play.
    _bigWord = _nextBigWord;
    if (_gwb) _gwb->GenerateHiddenWordListMaster();
    co_await NextFrame{};
    // The board is built over several frames. The steps below scale it and mark its words, so they
    // need it complete.
    co_await WatchedWait::While("BusyInstantiating", [this] { return _hwm && _hwm->BusyInstantiating; });
    if (_hwm) {
        _hwm->RescaleView(_hwm->GetNumberValidWords(), true);
        _hwm->AssignLootWord(MAX_LOOT_WORDS);
        _hwm->TryCurseAllWords();
    }
    if (CinematicController* cinematic = _cinematicController.Get()) cinematic->StartRoutine(cinematic->PlayFieldDrop());
    PlaySound("PlayFieldDrop");
    co_await WaitSeconds{1.8f};

    // Set before the curses and buffs run, so that changes made through IncreaseGoal or
    // ReduceThreshold apply to this round's goal.
    DetermineScoreGoal(InternalDifficulty);
    co_await WaitSeconds{SHORT_WAIT};

    if (_record.run.HardCore) {
        Log::Info("DW Via Hardcore mode!");
        if (_hwm) _hwm->AssignDeathWord();
        co_await WaitSeconds{SHORT_WAIT};
    }
    if (_curseManager) _curseManager->UseActiveCurses();
    // The curses have to be finished before the time is worked out below, because one of them sets
    // _fasterCountDown.
    co_await WatchedWait::While("ManagingCurses", [this] { return _curseManager && _curseManager->IsManagingCurses(); });
    co_await WaitSeconds{MED_WAIT};

    if (LootManager* loot = _setup.lootManager.Get()) loot->StartRoutine(loot->BuffRoutine());
    co_await WatchedWait::While("LootManager.IsBusy", [this] { return _setup.lootManager && _setup.lootManager->IsBusy; });
    co_await WaitSeconds{SHORT_WAIT};

    const int words = _hwm ? _hwm->GetNumberValidWords() : 0;
    const RoundRules::RoundTime time = _difficulty.RoundTime(static_cast<int>(_bigWord.size()), words, _fasterCountDown);
    // Both values are kept: the running one divided by the starting one is the lantern's fuel, so
    // 90 seconds left of 120 reads 0.75.
    _startingCountdown = time.starting;
    _countdown = time.countdown;
    if (LanternBehavior* lantern = _setup.lantern.Get()) lantern->StartRoutine(lantern->RefuelRoutine(_fasterCountDown));
    co_await WatchedWait::While("LanternBehavior.IsRefueling", [this] { return _setup.lantern && _setup.lantern->IsRefueling; });
    co_await WaitSeconds{SHORT_WAIT};

    BeginPlay();
}

// Opens the round to the player once everything is dealt. The flags are reset before the loops
// start and before the next word search begins, since the loops read the first and the search
// changes what is used here.
void GameManager::BeginPlay() {
    if (_inputField) _inputField->InitializeTiles(_bigWord);
    if (RuneReduceDifficulty* rune = _setup.reduceDifficultyRune.Get()) {
        // PreviousWordSize still holds the length of the word now being dealt; the search started
        // further down will replace it.
        if (rune->ReduceDifficultyEffectReady) rune->ResetStatus(PreviousWordSize);
    }
    if (LanternBehavior* lantern = _setup.lantern.Get()) {
        lantern->CommenceEffect();
        const float fuel = _countdown / _startingCountdown;
        lantern->UpdateNeedlePosition(fuel);
        lantern->TryReignite(fuel);
    }
    if (_runeManager) _runeManager->DisableRunesOutofGamePlay = false;
    // Must be false before the destabilizer and hint routines start, as both leave as soon as they
    // see it true.
    RoundOver = false;
    if (_inputField) _inputField->IgnoreInput = false;
    PlayerSafe = false;

    _countdownRoutine = StartRoutine(CountDownRoutine());
    StartRoutine(DestabilizerRoutine());
    // Adds to the destabilizer's clock by half the starting countdown, 60 seconds for a round of
    // 120.
    if (_isSuperLantern) _timers.ExtendDestabilization(_startingCountdown * 0.5f);
    if (IsEasy()) StartRoutine(HinterRoutine());

    StartNextBigWordSearch();
    if (_runeManager) _runeManager->CheckAllRuneLockedStatus();
    if (_setup.tutorialManager) {
        if (InternalDifficulty >= CURSES_TUTORIAL_LEVEL) _setup.tutorialManager->AddTutorialIndex(TutorialType::Curses);
        // Tested for equality, so only the round that begins with exactly 30 halls behind it asks
        // for this page.
        if (_record.run.HallsCompleted == FINALE_TUTORIAL_HALLS) _setup.tutorialManager->AddTutorialIndex(TutorialType::FinaleRewards);
    }
}

// Ends the round when the time is used up or the whole board has been found. Both go through the
// same branch and return, so EndRound is called once per countdown. If the player dies the loop
// just stops, leaving the rest to the ending.
Routine GameManager::CountDownRoutine() {
    _playerRevealedAll = false;
    if (_setup.lantern) _setup.lantern->UpdateNeedleColor(false);
    while (!PlayerIsDead) {
        if (_countdown <= 0.0f || _playerRevealedAll) {
            if (_setup.lantern) _setup.lantern->UpdateNeedleColor(true);
            EndRound();
            co_return;
        }
        if (TutorialPauses()) {
            co_await NextFrame{};
            continue;
        }
        UpdateTimeDisplay();
        co_await NextFrame{};
        // Subtracted after the frame wait, so the first pass shows a full lantern and only time
        // that has really passed is counted. While time is stopped the display is still refreshed
        // but the countdown stands.
        if (!TimeStopped) _countdown -= Time::DeltaTime();
    }
}

void GameManager::UpdateTimeDisplay() {
    const float fuel = _countdown / _startingCountdown;
    // Refills once when the fuel runs low. With 31 of 120 seconds left the fuel is about 0.258, so
    // 60 seconds are added and 91 remain. The fuel value was taken before this, so the needle
    // shows the gain on the next pass.
    if (_isSuperLantern && fuel < SUPER_LANTERN_LOW) {
        _countdown += _startingCountdown * 0.5f;
        if (_superLantern) _superLantern->ActivateEffectSingle();
        // Spends the buff; ActivateSuperLantern can arm it again afterwards.
        _isSuperLantern = false;
    }
    if (_setup.lantern) _setup.lantern->UpdateNeedlePosition(fuel);
}

Routine GameManager::GameTimerRoutine() {
    _isGameTimerRunning = true;
    while (_isGameTimerRunning) {
        _record.run.GameTime = RunRanges::Add(_record.run.GameTime, Time::DeltaTime(), SavedRun::GAME_TIME_RANGE);
        // Asked once per director, when the run's total play time passes 1200 seconds (20
        // minutes). The total lives in the run record, the flag does not.
        if (!_reviewMessageShown && _record.run.GameTime > REVIEW_PLAY_TIME) {
            _reviewMessageShown = true;
            if (_setup.annoyingUI) _setup.annoyingUI->DisplayMessage(AnnoyingUIBlockController::MessageType::Review);
        }
        co_await NextFrame{};
    }
}

// A nonzero time starts a stop and returns true, or returns false and changes nothing if one is
// already running. Zero cancels a running stop and also returns false, so the result only tells
// whether a new stop began.
bool GameManager::StopTime(float t) {
    if (t != 0.0f) {
        if (TimeStopped) return false;
        TimeStopped = true;
        _stopTimeDuration = t;
        if (_setup.lantern) _setup.lantern->UpdateNeedleColor(true);
        _stopTimeRoutine = StartRoutine(StopTimeRoutine());
        return true;
    }
    if (TimeStopped) {
        // The waiting routine has to go too; left alive, it would later clear TimeStopped in the
        // middle of a newer stop.
        StopRoutine(_stopTimeRoutine);
        TimeStopped = false;
        _stopTimeDuration = 0.0f;
        if (_setup.lantern) _setup.lantern->UpdateNeedleColor(false);
    }
    return false;
}

Routine GameManager::StopTimeRoutine() {
    while (_stopTimeDuration > 0.0f) {
        co_await WaitSeconds{0.5f};
        _stopTimeDuration -= 0.5f;
    }
    if (LanternBehavior* lantern = _setup.lantern.Get()) {
        lantern->UpdateNeedleColor(false);
        lantern->UpdateFlameColor(false);
    }
    // A scene that does not name its stop-time rune has it all the same.
    RuneExtendTime* rune = _setup.extendTimeRune ? _setup.extendTimeRune.Get() : FindObjectOfType<RuneExtendTime>(true);
    if (rune) {
        rune->AuraOff();
        rune->LockSpriteCheck();
    }
    TimeStopped = false;
}

void GameManager::EndRound() {
    // Counted before the board is settled, so a round that costs the last life counts as well. The
    // tutorial preference is set when the count reaches 5.
    _record.run.HallsCompleted = RunRanges::Add(_record.run.HallsCompleted, 1, SavedRun::HALLS_RANGE);
    if (_record.run.HallsCompleted > TUTORIAL_DONE_HALLS) Prefs::SetInt(TUTORIAL_COMPLETE_PREF, 1);
    StartRoutine(EndRoundRoutine());
}

void GameManager::StopRoundPlay() {
    // Raised first: the destabilizer and hint routines stop by seeing it, and the runes and curses
    // are then ended with the round already over.
    RoundOver = true;
    if (_inputField) _inputField->IgnoreInput = true;
    if (_runeManager) _runeManager->DisableRunesOutofGamePlay = true;
    if (_curseManager) {
        _curseManager->UpdateCameraFX();
        _curseManager->StopAllCurses();
    }
    if (_setup.lantern) _setup.lantern->StopLowCountdown();
    if (_runeManager) {
        _runeManager->EndActiveRunes();
        _runeManager->CheckAllRuneLockedStatus();
    }
    ZoomOut();
    if (InputField* field = _inputField.Get()) field->StartRoutine(field->TileReveal(false));
}

// Settles a finished round: reveals what is left, takes a life if the goal was not beaten, clears
// the gold and raises the arrows. The ending is asked after the waits whether to stop, since a
// reveal or a lost life can end the run while this routine is under way.
Routine GameManager::EndRoundRoutine() {
    StopRoundPlay();
    co_await NextFrame{};
    co_await WatchedWait::While("InputFieldBusy", [this] { return _inputField && _inputField->InputFieldBusy; });

    // What is left on the board falls (or fills the curse meter, or costs a life).
    std::vector<Ref<HiddenWord>> left;
    if (_hwm) left = _hwm->EndGameReveal();
    for (const Ref<HiddenWord>& word : left) {
        if (_ending.StopEverything()) co_return;
        HiddenWord* w = word.Get();
        // Looked up and tested again for each word, because the waits between reveals leave time
        // for a word to vanish or be revealed some other way.
        if (!w || w->IsRevealed) continue;
        w->RevealWord();
        co_await WaitSeconds{SHORT_WAIT};
    }
    // A reveal can outlast its short wait, and PlayerSafe should be judged only when the last one
    // has finished.
    co_await WatchedWait::While("WordsBeingRevealed", [this] { return _hwm && _hwm->WordsBeingRevealed > 0; });
    co_await WaitSeconds{SHORT_WAIT};
    co_await WatchedWait::While("CinematicPlaying", [this] { return _curseManager && _curseManager->CinematicPlaying; });
    if (_ending.StopEverything()) co_return;

    if (!PlayerSafe) {
        if (ScaleBehavior* scale = _setup.scale.Get()) scale->StartRoutine(scale->ShakeUnsatisfied());
        co_await WaitSeconds{LONG_WAIT};
        LoseLife();
        if (_ending.StopEverything()) {
            if (_musicController) _musicController->StopMusic();
            co_return;
        }
        co_await WaitSeconds{LONG_WAIT * 2.0f};
    }

    if (_setup.lootManager) _setup.lootManager->UpdateGold(_record.run.GoldCount);
    if (ScaleBehavior* scale = _setup.scale.Get()) scale->StartRoutine(scale->RemoveGoldRoutine());
    _scoreSheet.ClearShare();
    co_await WatchedWait::While("IsGoldBeingRemoved", [this] { return _setup.scale && _setup.scale->IsRemovingGold(); });
    co_await WaitSeconds{SHORT_WAIT};

    // Depends on _playerRevealedAll, which keeps this round's answer until the next countdown
    // resets it.
    ScoreAllClearLoot();
    PlaySound("EndRound");
    // An event takes precedence over an escape door. If both are set, the escape flag is kept for
    // a later round end.
    if (_nextMoveIsEvent) {
        if (_musicController) _musicController->LoadEventMusic();
        _nextMoveIsEvent = false;
    } else if (_nextMoveIsEscape) {
        if (_musicController) _musicController->LoadEscapeMusic();
        _nextMoveIsEscape = false;
    }
    co_await WaitSeconds{LONG_WAIT};

    if (_setup.continueArrow) _setup.continueArrow->ArrowRaise(true);
    const RuneReduceDifficulty* rune = _setup.reduceDifficultyRune.Get();
    // ReduceDifficultyAvailable was set by the search for the coming word, so the easy arrow is
    // offered according to that word and not the one just played.
    if (ReduceDifficultyAvailable && rune && rune->RuneLevel > 0 && _setup.easyArrow) _setup.easyArrow->ArrowRaise(true);
    co_await NextFrame{};
}

void GameManager::EndRoundAllRevealed() {
    if (PlayerIsDead) return;  // the end-of-run board is not a round
    if (_scoreSheet.AllScored()) {
        if (_setup.scale) _setup.scale->SetScaleHappyFlash(true);
        SetVictoryProperty(VictoryProperty::LevelStatus, RunRecord::LEVEL_ALL_FOUND);
    }
    // Only leaves a mark; CountDownRoutine sees it on its next pass and ends the round from there.
    _playerRevealedAll = true;
}

// Takes one life, or two when the high-stakes curse is ready, and records each as loot. The clamp
// keeps the count from going below zero, so losing two with one left gives 0. When none remain, or
// there were none to take, the game timer stops and the run is lost.
void GameManager::LoseLife() {
    int livesToLose = 1;
    AddLootToIndex(LootCode::LifeLost);
    if (_setup.highStakes && _setup.highStakes->ReadyToKill) {
        AddLootToIndex(LootCode::LifeLost);
        livesToLose = 2;
    }
    Log::Info("Lives to lose: {}", livesToLose);
    int& lives = _record.run.Lives;
    if (lives > 0) {
        PlaySound("LoseLife");
        lives = std::clamp(lives - livesToLose, 0, 3);
        ShowLives(false);
        if (lives > 0) return;
    }
    _isGameTimerRunning = false;
    GameOverLoss();
}

// Returns the new number of lives, or 0 when none was given. A player with no lives cannot be
// brought back this way, and _maxLives is the upper limit.
int GameManager::ExtraLife() {
    int& lives = _record.run.Lives;
    if (lives == 0 || lives >= _maxLives) return 0;
    ++lives;
    ShowLives(true);
    AddLootToIndex(LootCode::LifeGained);
    return lives;
}

void GameManager::NextRound() {
    PlaySound("DeskScrape");
    if (_musicController) _musicController->LoadMainMusic(InternalDifficulty);
    _motion.SetEventCamera(false);
    // A slide still under way is stopped first, so that two routines never move the tray in
    // opposite directions. EnterEvent does the same.
    StopRoutine(_trayRoutine);
    _trayRoutine = StartRoutine(MoveRunesAndLoots(false));
    StartRoutine(NewRoundRoutine());
}

Routine GameManager::NewRoundRoutine() {
    co_await WaitSeconds{1.5f};
    // Takes away the tagged leftovers that sit at the scene's root, in addition to the words the
    // board removes itself.
    for (GameObject* root : scene().RootObjects()) {
        if (root->CompareTag(HiddenWord::GIBS_TAG)) scene().Destroy(*root);
    }
    if (_hwm) _hwm->DestroyHiddenWords();
    ResetRoundScore();
    // Lifts the field 8 units from wherever it stands, so it belongs once to each round: a second
    // call with no drop between would leave it 16 up.
    RaisePlayField();
    StartRoutine(StartRoundRoutine());
}

void GameManager::EnterEvent() {
    PlaySound("DeskScrape");
    // On a left-turn cell the event stands on the desk's other side: the pose is mirrored.
    const DungeonCellPiece* cell = _tableMover ? _tableMover->CurrentCell() : nullptr;
    _motion.SetEventCamera(true, cell && cell->Left);
    StopRoutine(_trayRoutine);
    _trayRoutine = StartRoutine(MoveRunesAndLoots(true));
    InternalDifficulty = RoundRules::RaiseLevel(InternalDifficulty, ExternalDifficulty);
    // The level has just been raised, and the builder, runes and difficulty tables do not follow
    // it by themselves.
    SetDifficultyParameters();
}

Routine GameManager::MoveRunesAndLoots(bool forward) {
    // Held for the whole slide so that events can ask through IsMovingRunesLoots whether the tray
    // is still moving.
    BusyMovingRunesLoots = true;
    co_await _motion.SlideTrayAndTiles(forward);
    BusyMovingRunesLoots = false;
}

void GameManager::DropBothArrows() {
    if (_setup.continueArrow) _setup.continueArrow->ArrowRaise(false);
    if (_setup.easyArrow) _setup.easyArrow->ArrowRaise(false);
}

// ---- Difficulty and goals ----------------------------------------------------

void GameManager::SetDifficultyParameters() {
    if (_dungeonBuilder) _dungeonBuilder->SetDifficulty(InternalDifficulty);
    // The tests here are strict: late runes come in from level 6, escape keys from level 5.
    if (InternalDifficulty > LATE_RUNE_LEVEL && _runeManager) _runeManager->IncludeLateGameRunes();
    _difficulty.ApplyLevel();
    if (ExternalDifficulty >= 2 && _setup.tutorialManager) _setup.tutorialManager->UnlockAllTutorials();
    if (InternalDifficulty > ESCAPE_KEY_LEVEL && _record.OpenEscapeKeys()) Log::Info("You can get EKs now");
}

// Asks for the next word's length, handing the random draw in as a function. If the length was
// reduced, the rune is marked, and BeginPlay resets it when that word is dealt.
int GameManager::DetermineWordSize() {
    const RoundDifficulty::WordSize size = _difficulty.NextWordSize([] { return Random::Range(0, 6); });
    if (size.reduced && _setup.reduceDifficultyRune) _setup.reduceDifficultyRune->ReduceDifficultyEffectReady = true;
    return size.letters;
}

void GameManager::StopNextBigWordSearch() {
    StopRoutine(_nextWordSearch);
    // A stopped routine never reaches its own line that clears this, and StartRoundRoutine would
    // keep waiting on it.
    _determiningNextBigWord = false;
}

// Finds the big word for the coming round and holds _determiningNextBigWord true until it is done.
// The loop ends when a word is found or the word bank is gone.
Routine GameManager::DetermineNextBigWordAsync() {
    _determiningNextBigWord = true;
    // The lists arrive over frames when they are read through requests.
    co_await WatchedWait::While("the word lists", [this] { return _gwb && !_gwb->MasterListsReady(); });
    const int size = DetermineWordSize();
    const RoundRules::WordCountBounds bounds = _difficulty.SearchBounds();
    if (bounds.tableTooShort) Log::Error("You forgot to make the difficulty array, using default max size of 160");
    int lower = bounds.lower;
    while (_gwb) {
        _nextBigWord = _gwb->SelectBigWord(size, bounds.upper, lower);
        if (!_nextBigWord.empty()) break;
        // Each empty try loosens the lower bound on the word count and then gives up a frame, so a
        // long search does not freeze the game.
        lower = RoundRules::RelaxLowerBound(lower);
        co_await NextFrame{};
    }
    co_await NextFrame{};
    _determiningNextBigWord = false;
    PreviousWordSize = static_cast<int>(_nextBigWord.size());
    // A next word of four letters withdraws the offer to reduce the difficulty; one of five leaves
    // it open.
    ReduceDifficultyAvailable = PreviousWordSize != 4;
}

void GameManager::ShowGoal() {
    // The goal is kept in percent and the scale takes a fraction, so a goal of 65 is passed as
    // 0.65.
    if (_setup.scale) _setup.scale->UpdateGoalPosition(_difficulty.Goal() / 100.0f);
}

// Restarts its clock each time it runs out, until the round is over. At levels where words do not
// destabilize the clock still runs, but nothing is done when it ends.
Routine GameManager::DestabilizerRoutine() {
    while (true) {
        _timers.StartDestabilizer(_difficulty.BaseDestabilization(), Random::Range(0.8f, 1.1f));
        while (_timers.DestabilizerRunning()) {
            if (!TutorialPauses()) _timers.CountDestabilizer(Time::DeltaTime());
            if (RoundOver) co_return;
            co_await NextFrame{};
        }
        if (RoundRules::DestabilizesWords(ExternalDifficulty, InternalDifficulty) && _hwm) _hwm->DestabilizeWordMain();
        co_await NextFrame{};
    }
}

Routine GameManager::HinterRoutine() {
    _timers.StartHints();
    while (true) {
        // Checks the tutorial flag alone, because BeginPlay starts this routine only on the easy
        // level.
        if (!TutorialUIActive) _timers.CountHints(Time::DeltaTime());
        if (RoundOver) co_return;
        // Zero means no hint is due; any other value is the number of letters to hint.
        if (const int letters = _timers.TakeDueHint()) {
            PlaySound("Hint");
            if (_hwm) _hwm->HintWordMain(letters);
        }
        co_await NextFrame{};
    }
}

// Throws away the word already found or being looked for and searches again. The reduction has to
// be set between the two calls, or the new search would use the old length.
void GameManager::ReduceDifficultyNextRound() {
    StopNextBigWordSearch();
    _difficulty.ReduceNextWord();
    StartNextBigWordSearch();
    FailChallengeStatus("Professional");
}

void GameManager::IncreaseGoal(int amt) {
    // Raising the goal does not take safety back: a player who has already beaten it stays safe
    // for the round.
    _difficulty.RaiseGoal(static_cast<float>(amt));
    ShowGoal();
}

// The curses' board: the one found on waking, or (in a scene built piece by
// piece, where the board came after the director) the scene's.
HiddenWordManager* GameManager::CursedBoard() const {
    return _hwm ? _hwm.Get() : scene().FindObjectOfType<HiddenWordManager>(true);
}

void GameManager::AssignDeathWord() {
    if (HiddenWordManager* board = CursedBoard()) board->AssignDeathWord();
}

int GameManager::BoardWordCount() const {
    const HiddenWordManager* board = CursedBoard();
    return board ? static_cast<int>(board->GetAllHiddenWords().size()) : 0;
}

bool GameManager::ApplyDumDumCurse(int wordIndex) {
    const HiddenWordManager* board = CursedBoard();
    const std::vector<HiddenWord*> words = board ? board->GetAllHiddenWords() : std::vector<HiddenWord*>{};
    // Valid indexes run from 0 to BoardWordCount() - 1, so a board of 12 words accepts 0 to 11 and
    // an empty one accepts none.
    if (wordIndex < 0 || wordIndex >= static_cast<int>(words.size())) return false;
    return words[static_cast<std::size_t>(wordIndex)]->ApplyDumDumCurse();
}

bool GameManager::ReduceThreshold(float amount) {
    if (!_difficulty.LowerGoal(amount)) return false;
    ShowGoal();
    // The score may already beat the lowered goal, and without this check the player would not be
    // safe until the next word scored.
    ScoreCheckForWinCondition();
    return true;
}

// ---- Scoring, rewards and run records ------------------------------------------

void GameManager::Score(int scoreToAdd, int gold) {
    // The score must be above 125: a word worth exactly 125 does not set off the effect.
    if (IsSuperBonanza && static_cast<float>(scoreToAdd) > BONANZA_MIN_SCORE && _superBonanza) {
        _superBonanza->ActivateEffectSingle();
    }
    // Banked before the check, which reads the score sheet that the rewards write to.
    _rewards.BankWord(scoreToAdd, gold);
    ScoreCheckForWinCondition();
}

void GameManager::ScoreCheckForWinCondition() {
    // PlayerSafe doubles as a latch, so the flash and the level status happen once a round;
    // BeginPlay releases it.
    if (PlayerSafe || !_scoreSheet.Beats(_difficulty.Goal())) return;
    if (_setup.scale) _setup.scale->SetScaleHappyFlash(false);
    PlayerSafe = true;
    if (_setup.reduceThreshRune) _setup.reduceThreshRune->LockSpriteCheck();
    SetVictoryProperty(VictoryProperty::LevelStatus, RunRecord::LEVEL_GOAL_MET);
}

void GameManager::ActivateSuperBonanza(PermaBuffBehavior* superBonanza) {
    if (IsSuperBonanza) return;
    IsSuperBonanza = true;
    _superBonanza = superBonanza;
}

void GameManager::ActivateSuperLantern(PermaBuffBehavior* superLantern) {
    if (_isSuperLantern) return;
    _isSuperLantern = true;
    _superLantern = superLantern;
}

void GameManager::AddTutorialPage(LootTutorial page) {
    // Indexed straight by the page's enum value, so the entries must keep the order of
    // LootTutorial and a new page needs its entry here.
    static constexpr TutorialType PAGES[] = {TutorialType::BonusLoot, TutorialType::Escape, TutorialType::Blessing};
    if (TutorialUIManager* tutorial = _setup.tutorialManager.Get()) tutorial->AddTutorialIndex(PAGES[static_cast<int>(page)]);
}

void GameManager::AddRuneTutorialPage(RuneTutorial page) {
    // The same arrangement for RuneTutorial: order and length must match that enum.
    static constexpr TutorialType PAGES[] = {TutorialType::Runes,        TutorialType::Reveals,
                                             TutorialType::LanternScale, TutorialType::Bonanza,
                                             TutorialType::CurseBreaker, TutorialType::ReduceDifficulty,
                                             TutorialType::Survival};
    if (TutorialUIManager* tutorial = _setup.tutorialManager.Get()) tutorial->AddTutorialIndex(PAGES[static_cast<int>(page)]);
}

void GameManager::LoadData(GameData& data) {
    _rewards.LoadData(data);
    // Read from the player's preferences and not from the save, so it is independent of the run;
    // with no preference stored it is off.
    ColorBlindEnabled = Prefs::GetInt(COLOR_BLIND_PREF, 0) == 1;
}

// ---- Helpers -----------------------------------------------------------------------

void GameManager::ShowLives(bool positive) {
    if (_setup.hearts) _setup.hearts->UpdateLives(_record.run.Lives, _maxLives, positive);
}

void GameManager::PlaySound(const std::string& tag) {
    if (_soundManager) _soundManager->PlaySound(tag);
}

void GameManager::RaisePlayField() {
    if (GameObject* field = _setup.playFieldObject.Get()) {
        field->transform().SetLocalPosition(field->transform().LocalPosition() + Vec3(0.0f, PLAY_FIELD_RAISE, 0.0f));
    }
}

}  // namespace lex
