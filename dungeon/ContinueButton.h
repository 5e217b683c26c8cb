#pragma once
// A round-end arrow on the desk: raised by the run director when a round
// ends, clicked (or touched) to move the desk on. The easy arrow also uses
// the reduce-difficulty rune. Either press lowers both arrows (through the
// run director, which holds both).
//
// Until the dungeon exists the arrow talks to the table mover's stand-in,
// which counts cells instead of moving through a generated layout.
#include "presentation/Interactable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lex {

class MeshRenderer;
class RuneReduceDifficulty;
class TableMover;

class ContinueButton : public Interactable {
public:
    static constexpr float RAISE_TIME = 0.5f;

    // Scene-set values.
    struct Setup {
        Ref<GameObject> model;          // the arrow's model; moved up and down
        float arrowDownDistance = 1.0f; // how far below its resting place it waits (out of sight)
        bool isEasyArrow = false;
        Ref<MeshRenderer> renderer;     // glows while the pointer is over it
        Color glow{0.9f, 0.45f, 0.12f, 1.0f};
        Ref<TableMover> tableMover;     // found by type when empty
        Ref<RuneReduceDifficulty> reduceDifficultyRune;
    };

    explicit ContinueButton(Setup setup);

    void ArrowRaise(bool up);
    Routine ArrowRaiseRoutine(bool up);
    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;

    bool DisableInteract = false;
    bool IsRaised() const { return _raised; }
    bool IsEasyArrow() const { return _setup.isEasyArrow; }
    // The arrow's middle in the world, for a pointer that wants to click it.
    Vec3 ClickPoint() const;

protected:
    void Start() override;

private:
    void SetGlow(bool on);

    Setup _setup;
    Vec3 _arrowDefaultPosition{0.0f};
    Vec3 _arrowDownPosition{0.0f};
    bool _raised = false;
    RoutineHandle _raiseRoutine;
};

}  // namespace lex
