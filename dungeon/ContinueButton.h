#pragma once
// A round-end arrow on the desk: raised by the run director when a round
// ends, clicked (or touched) to move the desk on. The easy arrow also uses
// the reduce-difficulty rune. Either press lowers both arrows (through the
// run director, which holds both).
//
// Until the dungeon exists the arrow talks to the table mover's stand-in,
// which counts cells instead of moving through a generated layout.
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
class MeshRenderer;
class ParticleEffect;
class RuneReduceDifficulty;
class SpriteRenderer;
class TableMover;

class ContinueButton : public Interactable {
public:
    static constexpr float RAISE_TIME = 0.5f;
    static constexpr int EVENT_ICONS = EventValue(TurnEventName::Escape) + 1;  // one per event kind, None included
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
