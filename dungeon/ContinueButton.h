#pragma once
// The arrows that move the desk on. The two round-end arrows on the desk are
// raised by the run director when a round ends and clicked (or touched) to
// move on; the easy one also uses the reduce-difficulty rune; either press
// lowers both (through the run director, which holds both). An event arrow
// stands on each event cell, shows the next event's icon and the event's
// state in its colour, and leaves the event: moving on after a completed
// event, or with a consolation prize (and, past the easy early game, a curse
// mark) after one left undone; either way one more hall is placed ahead and
// the run is saved.
#include "dungeon/TurnEventName.h"
#include "presentation/Interactable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"

#include <array>
#include <memory>

namespace lex {

class AudioClip;
class AudioSource;
class DungeonBuilder;
class MeshRenderer;
class ParticleEffect;
class RuneReduceDifficulty;
class SpriteRenderer;
class TableMover;
class TurnEventHandler;

class ContinueButton : public Interactable {
public:
    static constexpr float RAISE_TIME = 0.5f;
    static constexpr int EVENT_ICONS = EventValue(TurnEventName::Escape) + 1;  // one per event kind, None included
    static constexpr float SHAKE_TIME = 2.0f;
    static constexpr float SHAKE_PERIOD = 2.1f;     // the completed event's arrow nudges the player this often
    static constexpr float SHAKE_DEGREES = 10.0f;
    static constexpr float SHAKE_FREQUENCY = 80.0f;  // radians a second
    static constexpr float SHAKE_DAMPING = 5.0f;
    static constexpr float CONSOLATION_WAIT = 2.1f;
    static constexpr float AFTER_CURSE_WAIT = 0.5f;
    static inline const Color DEFAULT_COLOR{1.0f, 0.85f, 0.45f, 1.0f};
    static inline const Color COMPLETE_COLOR{0.45f, 1.0f, 0.45f, 1.0f};
    static inline const Color CURSED_COLOR{1.0f, 0.45f, 0.85f, 1.0f};
    static inline const Color DISABLED_COLOR{0.0f, 0.0f, 0.0f, 0.0f};
    using Clip = std::shared_ptr<const AudioClip>;

    // Scene-set values.
    struct Setup {
        // The round-end arrow's model, moved up and down; the event arrow's
        // clickable body (where the pointer aims).
        Ref<GameObject> model;
        float arrowDownDistance = 1.0f; // how far below its resting place it waits (out of sight)
        bool isEasyArrow = false;
        Ref<MeshRenderer> renderer;     // glows while the pointer is over it
        Color glow{0.9f, 0.45f, 0.12f, 1.0f};
        Ref<TableMover> tableMover;     // found by type when empty
        Ref<RuneReduceDifficulty> reduceDifficultyRune;

        // An event arrow (one per event cell) instead of a round-end arrow.
        bool isEventButton = false;
        Ref<SpriteRenderer> arrowSprite;              // the arrow's picture, tinted with its state colour
        std::array<ImagePtr, EVENT_ICONS> nextEventSprites;  // indexed by TurnEventName
        Ref<SpriteRenderer> nextEventSpriteRenderer;  // shows the next event's icon
        ImagePtr leftSprite;                          // the picture for an arrow on the left side
        Ref<ParticleEffect> arrowChangeFX;            // burst on colour changes; colour "Color"
        Ref<AudioSource> mainAudioSource;
        Clip continueSound;      // leaving a completed event
        Clip consolationSound;   // leaving an event undone
        Clip denyContinueSound;  // the event is busy: not now
    };

    explicit ContinueButton(Setup setup);

    void ArrowRaise(bool up);
    Routine ArrowRaiseRoutine(bool up);
    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;

    // --- Event arrows -------------------------------------------------------
    void SetEventHandler(TurnEventHandler* handler, int nextEventNumber);
    void UpdateSprite(int eventIndex);
    void SetLeftSprite();
    void EventCompleteUpdateColor();
    void EventBusyUpdateColor();
    void EventNotBusyUpdateColor();
    void ChangeColor(const Color& c);
    // One shake; a shake already running starts again from its beginning.
    void ShakeClick();

    bool DisableInteract = true;  // until a round-end arrow has come down, an event arrow's desk has arrived
    bool IsRaised() const { return _raised; }
    bool IsEasyArrow() const { return _setup.isEasyArrow; }
    bool IsEventButton() const { return _setup.isEventButton; }
    TurnEventHandler* EventHandler() const { return _myEventHandler.Get(); }
    // The arrow's middle in the world, for a pointer that wants to click it.
    Vec3 ClickPoint() const;
    // The event arrow has been pressed and the desk has not left yet (the consolation's waits).
    bool IsLeaving() const { return _leaving; }
    bool IsShaking() const { return _alreadyAnimating; }
    float ShakeTime() const { return _animationTime; }
    bool ShakesContinuously() const { return _shakeContinuously; }
    const Color& StoredColor() const { return _storedColor; }
    int ShownEvent() const { return _shownEvent; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetGlow(bool on);
    void EventInteract();
    void PlaySound(const Clip& clip);
    // Moving on from the event cell: the desk, one more hall, the save.
    void LeaveEvent();
    Routine ConsolationRoutine();
    Routine ShakeRoutine();
    Routine PeriodicShake();
    Transform& ShakeTarget();

    Setup _setup;
    Ref<TurnEventHandler> _myEventHandler;
    Ref<DungeonBuilder> _dungeonBuilder;
    Vec3 _arrowDefaultPosition{0.0f};
    Vec3 _arrowDownPosition{0.0f};
    bool _raised = false;
    RoutineHandle _raiseRoutine;
    bool _shakeContinuously = false;
    bool _alreadyAnimating = false;
    float _animationTime = 0.0f;
    Quat _defaultAngle{1.0f, 0.0f, 0.0f, 0.0f};
    Color _storedColor = DEFAULT_COLOR;
    int _shownEvent = -1;
    bool _leaving = false;
};

}  // namespace lex
