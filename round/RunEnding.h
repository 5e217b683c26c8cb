#pragma once
// How a run ends. After the last life the run is written as finished, the
// board is cleared and the board of DEAD is dealt, with no countdown; the
// first word found there goes with the camera stand down into the dark below
// the room, the controls fade and the victory screen follows. Through the
// escape door the run is written, the camera flies to the door's finale
// point through white and then black, and the victory screen follows.
//
// The run director owns one and forwards its run-end names to it; the
// ending's routines run as the director's and deal the last board with the
// director's own pieces.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lex {

class CanvasGroup;
class GameManager;
class GameObject;
class HiddenWord;

class RunEnding {
public:
    static constexpr const char* VICTORY_SCENE = "VictoryScreen";
    static constexpr float HIDE_UI_TIME = 1.0f;
    static constexpr float FINALE_FLIGHT_TIME = 7.0f;

    // Scene-set values.
    struct Setup {
        Ref<GameObject> deadZone;        // where the found word of the last board is carried
        Ref<CanvasGroup> uiCanvasGroup;  // every on-screen control, faded out at the end
    };

    RunEnding(GameManager& director, Setup setup) : _director(director), _setup(std::move(setup)) {}

    // The last life is gone: once per run.
    void GameOverLoss();
    Routine GameOverRoutine();
    // The first word found on the board of DEAD.
    void RevealedDeadEndGame(HiddenWord& deadWord);
    Routine EndGameDeadRoutine();
    void HideUIFinale();
    Routine HideUIRoutine();
    // The escape: the run is recorded and written, the camera flies to goal.
    void MoveCameraToFinale(const Vec3& goal);
    // The same towards a point of the scene: the camera stand is carried by it
    // from here on (keeping where it is), so the flight turns it to the
    // point's own facing.
    void MoveCameraToFinale(GameObject& goal);
    Routine FinaleCameraRoutine(Vec3 goal);

    // The run has ended: what is still running of the last round stops.
    bool StopEverything() const { return _stopEverything; }
    bool DeadWordFound() const { return _deadWordFound; }

private:
    GameManager& _director;
    Setup _setup;
    bool _stopEverything = false;
    bool _deadWordFound = false;
};

}  // namespace lex
