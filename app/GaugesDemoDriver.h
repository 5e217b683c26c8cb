#pragma once
// Plays the gauges' part of a run in the demo scene, making the calls the
// run director will make: optionally the opening cinematic, then rounds of
// refuel, countdown, words found (score and gold), a stop of time, and the
// round's end with the shake, a lost life and the gold carried off. After
// the last life it fades to black and starts the scene again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lex {

class CameraController;
class CinematicController;
class GameManager;
class HeartBehavior;
class LanternBehavior;
class ScaleBehavior;

class GaugesDemoDriver : public Component {
public:
    struct Setup {
        Ref<GameManager> gameManager;
        Ref<LanternBehavior> lantern;
        Ref<ScaleBehavior> scale;
        Ref<HeartBehavior> hearts;
        Ref<CameraController> cameraController;
        Ref<CinematicController> cinematic;
        Ref<GameObject> playField;
        bool intro = false;        // play the opening first
        bool hardCore = false;     // one life
        bool cursed = false;       // the timeless curse: refuel to the 0.8 mark
        float roundTime = 30.0f;   // seconds of countdown
        float wordEvery = 1.4f;    // a word found every so many seconds
        int words = 6;             // words found per round
        float goal = 0.6f;         // the round's goal, as a share of its most
        float timeStopAt = -1.0f;  // seconds into the countdown when time stops for a while (< 0: never)
        float endAt = -1.0f;       // end the round this long into the countdown (< 0: when time is up)
    };

    explicit GaugesDemoDriver(Setup setup);

protected:
    void Start() override;

private:
    Routine RunRoutine();
    Routine IntroCinematic();
    Routine StartRoundRoutine(bool first);
    Routine CountDownRoutine();
    Routine EndRoundRoutine();
    void FindWord();

    Setup _setup;
    int _lives = 3;
    int _maxLives = 3;
    float _countdown = 0.0f;
    float _startingCountdown = 1.0f;
    float _score = 0.0f;
    float _maxScore = 100.0f;
    int _wordsFound = 0;
    int _wordsThisRound = 0;
    bool _playerSafe = false;
    bool _timeStopped = false;
};

}  // namespace lex
