/*
 * Takes a run from its last moment to the victory scene, by loss or by escape. A loss saves, deals
 * one more board and then ends its routine; the rest waits for RevealedDeadEndGame, which starts
 * the fade and the scene change. An escape saves at once and leaves the scene change to the
 * flight's routine. Both routes set PlayerIsDead and _stopEverything and work on the director's
 * own members.
 */
#include "round/RunEnding.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/CanvasGroup.h"
#include "persistence/DataPersistenceManager.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "presentation/MusicController.h"
#include "round/GameManager.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "round/InputField.h"
#include "round/WatchedWait.h"

namespace lex {

void RunEnding::GameOverLoss() {
    GameManager& run = _director;
    // MoveCameraToFinale sets this flag too, so a loss reported after an escape has begun is
    // dropped.
    if (run.PlayerIsDead) return;
    run.PlayerIsDead = true;
    Prefs::SetInt(GameManager::TUTORIAL_COMPLETE_PREF, 1);
    run.StartRoutine(GameOverRoutine());
}

Routine RunEnding::GameOverRoutine() {
    GameManager& run = _director;
    // From here on the saved run is a finished one that opens on the victory screen.
    run._record.run.LoadToVictoryScreen = true;
    run.SaveVictoryInfo();
    // Comes after the victory flag is set and before the first wait, so the save does not depend
    // on the last board being dealt.
    if (run._setup.dataManager) run._setup.dataManager->SaveGame();

    _stopEverything = true;
    if (run._hwm) run._hwm->DestroyHiddenWords();
    run.ResetRoundScore();
    run.RaisePlayField();
    co_await WaitSeconds{0.5f};

    // The board of DEAD: dealt like a round's, with no countdown.
    if (run._musicController) run._musicController->StopMusic();
    if (run._hwm) run._hwm->ResetGlobalIndex();
    run.StopNextBigWordSearch();
    if (run._gwb) {
        run._bigWord = run._nextBigWord = run._gwb->SelectBigWord();
        run._gwb->GenerateHiddenWordListMaster();
    }
    co_await NextFrame{};
    GameManager* director = &run;
    co_await WatchedWait::While("BusyInstantiating", [director] {
        return director->_hwm && director->_hwm->BusyInstantiating;
    });
    if (run._hwm) run._hwm->RescaleView(run._hwm->GetNumberValidWords(), true);
    if (CinematicController* cinematic = run._cinematicController.Get()) {
        cinematic->StartRoutine(cinematic->PlayFieldDrop());
    }
    run.PlaySound("PlayFieldDrop");
    co_await WaitSeconds{2.0f};

    if (run._inputField) run._inputField->InitializeTiles(run._bigWord);
    run.RoundOver = false;
    // Letter tiles refuse presses while this is set, so it is cleared after the tiles are
    // initialized.
    if (run._inputField) run._inputField->IgnoreInput = false;
    run.PlayerSafe = false;
}

void RunEnding::RevealedDeadEndGame(HiddenWord& deadWord) {
    // A second dead word changes nothing, so the stand moves once and one ending routine runs.
    if (_deadWordFound) return;
    _deadWordFound = true;
    GameManager& run = _director;
    if (GameObject* stand = run._setup.motion.cameraStand.Get()) {
        stand->transform().SetParent(nullptr);
        // The word is attached before the stand moves, so it is carried along; without a dead zone
        // both stay where they are.
        deadWord.transform().SetParent(&stand->transform());
        if (_setup.deadZone) stand->transform().SetPosition(_setup.deadZone->transform().Position());
    }
    run.StartRoutine(EndGameDeadRoutine());
    if (run._inputField) run._inputField->IgnoreInput = true;
}

Routine RunEnding::EndGameDeadRoutine() {
    GameManager& run = _director;
    // Started as a routine of its own, so the one-second fade overlaps the wait below instead of
    // adding to it.
    run.StartRoutine(HideUIRoutine());
    if (run._cameraController) run._cameraController->SetCameraExposure(CameraController::TO_BLACK, 4.0f);
    co_await WaitSeconds{4.5f};
    Scenes::Load(VICTORY_SCENE);
}

void RunEnding::HideUIFinale() { _director.StartRoutine(HideUIRoutine()); }

Routine RunEnding::HideUIRoutine() {
    for (float t = 0.0f; t < HIDE_UI_TIME; t += Time::DeltaTime()) {
        // The group is looked up again each frame because it may be gone after a wait; at t = 0.5
        // its alpha is 0.5.
        if (CanvasGroup* group = _setup.uiCanvasGroup.Get()) group->alpha = 1.0f - t / HIDE_UI_TIME;
        co_await NextFrame{};
    }
    // The loop's last pass can leave a remainder, such as 0.02 at t = 0.98, so zero is set
    // outright.
    if (CanvasGroup* group = _setup.uiCanvasGroup.Get()) group->alpha = 0.0f;
}

void RunEnding::MoveCameraToFinale(const Vec3& goal) {
    GameManager& run = _director;
    run.PlayerIsDead = true;
    _stopEverything = true;
    run._record.run.PlayCredits = true;
    // Both flags are set before the saves below, so the saved run carries them.
    run._record.run.LoadToVictoryScreen = true;
    run._isGameTimerRunning = false;
    run.SaveVictoryInfo();
    run.AutoSave();
    if (run._cameraController) run._cameraController->SetCameraExposure(CameraController::TO_WHITE, 4.5f);
    run.StartRoutine(FinaleCameraRoutine(goal));
}

void RunEnding::MoveCameraToFinale(GameObject& goal) {
    // Attached before the other overload starts the flight, and done even when that flight's goal
    // is just the point's position at this moment.
    if (GameObject* stand = _director._setup.motion.cameraStand.Get()) stand->transform().SetParent(&goal.transform(), true);
    MoveCameraToFinale(goal.transform().Position());
}

// The goal is taken by value because the routine runs on after the caller's reference may have
// ended.
Routine RunEnding::FinaleCameraRoutine(Vec3 goal) {
    GameManager& run = _director;
    co_await run._motion.FinaleFlight(goal, FINALE_FLIGHT_TIME);
    if (run._cameraController) run._cameraController->SetCameraExposure(CameraController::WHITE_TO_BLACK, 2.0f);
    co_await WaitSeconds{5.0f};
    Scenes::Load(VICTORY_SCENE);
}

}  // namespace lex
