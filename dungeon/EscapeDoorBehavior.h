#pragma once
// The way out of the dungeon: a heavy door at the end of a hall with a big
// lock and three key slots. It opens only for a player holding all three
// escape keys, in two clicks. The first unlocks it: the keys slide into the
// lock one by one, lock and keys dissolve, the door swings ajar and its
// ambient loop comes through unmuffled. The second opens it fully and plays
// the finale: the controls fade, the escape is recorded with its rewards and
// the camera flies through the door, which ends the run in victory.
//
// Without the keys a click only rattles the door. Leaving through the event
// arrow gives back keys an ajar door had taken into its lock. A sapphire door
// (earned by passing an earlier door with all three keys) glows blue and
// grants one reward more. The door saves nothing: the run is saved when the
// desk leaves a cell, so a continued run never starts at a door.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "presentation/Interactable.h"

#include <array>
#include <memory>
#include <vector>

namespace lex {

class GameObject;
class TurnEventHandler;

class EscapeDoorBehavior : public Interactable {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int KEYS = 3;

    // The unlock's timeline, in seconds.
    static constexpr float KEY_GAP = 0.25f;          // between one key entering its slot and the next
    static constexpr float KEYS_TURN_WAIT = 3.25f;   // the keys turn in the lock
    static constexpr float DISSOLVE_DELAY = 0.25f;   // from the dissolve's sound to its start
    static constexpr float DISSOLVE_TIME = 2.5f;
    static constexpr float DISSOLVE_RATE = 0.4f;     // dissolve amount per second
    static constexpr float DISSOLVED_WAIT = 0.1f;
    static constexpr float AJAR_WAIT = 0.5f;
    // The finale's: the door opens and the controls fade before the flight.
    static constexpr float FULL_OPEN_WAIT = 2.0f;
    static constexpr float LOOP_FADE_TIME = 1.0f;
    // The flight's spring covers about 0.8 of the way to its goal in its 7 s:
    // a goal this far on, as a share of the way to the doorway, brings the
    // camera to the doorway itself.
    static constexpr float FLIGHT_REACH = 1.25f;
    // The unmuffled loop is heard half from the door, half all round.
    static constexpr float UNMUFFLED_SPATIAL_BLEND = 0.5f;

    static constexpr const char* DISSOLVE_AMOUNT = "_DissolveAmount";
    static constexpr const char* DISSOLVE_PERIOD = "DissolvePeriod";
    static constexpr const char* TRY_LOCKED = "TryLocked";
    static constexpr const char* OPEN_TO_AJAR = "OpenToAjar";
    static constexpr const char* OPEN_FULLY = "OpenFully";

    // Template-set values.
    struct Setup {
        bool ignoreKeyCount = false;  // the door opens without the keys (a showcase door)
        std::array<Template, KEYS> keyTemplates;    // the escape keys as they enter the lock
        std::array<Ref<GameObject>, KEYS> keySpawns;
        Ref<GameObject> bigLock;                    // destroyed once it has dissolved
        std::vector<Ref<MeshRenderer>> bigLockRenderers;
        Ref<Animator> hingeAnimator;                // takes TRY_LOCKED, OPEN_TO_AJAR and OPEN_FULLY
        Ref<ParticleEffect> dissolveParticleFX;
        Ref<AudioSource> mainAudioSource, angelAudioSource;
        Clip dissolveSound, ajarSound, fullOpenSound, angelSound, lockedSound;
        Ref<AudioSource> loopingAudioSource;        // plays muffledLoop from the start
        Clip muffledLoop, unmuffledLoop;
        Ref<GameObject> cameraMoveToPoint;          // the doorway's middle: the camera flies through it
        // The glow round the door's edges; the first two turn blue on a sapphire door.
        std::vector<Ref<MeshRenderer>> backgroundRenderers;
        Ref<Light> glowLight;                       // the light the glow casts, blue with it
        std::vector<Ref<GameObject>> clickables;    // what the pointer clicks (for ClickPoint)
    };

    // The sapphire glow: an over-bright blue.
    static Color SapphireGlow() { return Color(0.35f, 1.05f, 3.75f, 5.0f); }

    EscapeDoorBehavior() = default;
    explicit EscapeDoorBehavior(Setup setup);

    void Interact() override;
    void MouseOverStart() override {}
    void MouseOverEnd() override {}

    void SetEventHandler(TurnEventHandler* handler) { _myEventHandler = handler; }
    void SetSapphireDoor();
    // The desk leaves the door: keys in the lock go back to the player; the loop fades.
    void SkipEscapeDoor();
    void UnlockDoorMakeAjar();
    Routine UnlockRoutine();
    void OpenDoorFullyGameOver();
    Routine FinalCutsceneRoutine();
    Routine FadeAngelSound();

    bool IgnoreKeyCount = false;

    // Read-outs for the scene, the autoplayer and the tests.
    bool IsAjar() const { return _doorAjar; }
    bool IsBusy() const { return _doorBusy; }
    bool IsSapphireDoor() const { return _isSapphireDoor; }
    bool LockGone() const { return !_setup.bigLock; }
    GameObject* KeyInLock(int slot) const;
    float DissolveAmount() const { return _dissolveAmount; }
    // Where a click on the door lands: the middle of its first click box.
    Vec3 ClickPoint() const;

private:
    void Trigger(const char* name);
    void PlayOnMain(const Clip& clip);
    void SetBusyArrow(bool busy);
    void SetDissolve(float amount);
    void UnmuffleLoop();
    // Sets the camera point on the camera's way through the doorway, facing along it.
    void AimCameraPoint();

    Setup _setup;
    TurnEventHandler* _myEventHandler = nullptr;  // the chunk owns both
    bool _doorAjar = false;
    bool _isSapphireDoor = false;
    bool _doorBusy = false;
    std::array<Ref<GameObject>, KEYS> _keys;
    std::array<std::vector<Ref<MeshRenderer>>, KEYS> _EKRenderers;
    float _dissolveAmount = 0.0f;
    bool _loopFading = false;
};

}  // namespace lex
