#pragma once
// A chest of an event cell: the free chest after the first hall, or one of
// the two locked chests, each of which costs a key. A click on a locked
// chest without a key flashes the loot panel red and shakes it. Opened, it
// turns its key in the padlock (a locked one), lifts its lid, rolls up to
// three items (ChestRoll), glows in the roll's colour with a burst and a
// humming loop, and raises the items out of itself one by one to be taken
// with clicks; then the event is complete. A cursed roll fills the curse
// meter and holds the player in the cell until its cinematic is over.
#include "dungeon/ChestRoll.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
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
class PadlockBehavior;
class TurnEventHandler;

class ChestBehavior : public Interactable {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int SLOTS = ChestRoll::SLOTS;
    static constexpr int SOUND_QUALITIES = 4;

    static constexpr float SHAKE_TIME = 0.25f;
    static constexpr float SHAKE_AMOUNT = 0.025f;  // of the chest's own size
    static constexpr float SHAKE_REST = 0.5f;
    static constexpr float UNLOCK_TIME = 2.0f;     // the key turns in the padlock
    static constexpr float OPEN_WAIT = 0.4f;       // the lid lifts before the burst
    static constexpr float BURST_WAIT = 0.25f;
    static constexpr float RAISE_GAP = 0.25f;      // between one item and the next
    static constexpr float RAISED_WAIT = 0.5f;
    static constexpr float LID_TIME = 0.7f;
    static constexpr float LID_OPEN_ANGLE = -110.0f;
    static constexpr float RISE_TIME = 0.6f;       // an item rises from inside to its place
    static constexpr float CURSE_WAIT = 1.0f;
    static constexpr float LOOP_FADE_TIME = 1.0f;
    static constexpr float HOVER_GLOW = 0.35f;     // the brass catches the light under the pointer

    // Template-set values.
    struct Setup {
        Template padlockTemplate;
        Ref<GameObject> padlockSpawn;
        // The possible contents, by ChestContent; the empty one may be empty.
        Template permabuffTemplate, blessingTemplate, randomruneTemplate, coinTemplate, emptyTemplate,
            escapeTreasureKeyTemplate;
        std::array<Ref<GameObject>, SLOTS> lootSpawnPoints;
        Vec3 riseFrom{0.0f};  // where an item starts, from its place (inside the chest)
        std::vector<Ref<GameObject>> untaggables;  // the clickable parts
        Ref<MeshRenderer> glowRenderer;   // the inside, lit in the roll's colour
        float glowShown = 1.0f;           // the share of the roll's colour its emission shows
        Ref<Light> glowLight;             // the light that spills out, dark until opened
        float glowLightIntensity = 1.0f;
        std::vector<Ref<MeshRenderer>> hoverRenderers;
        Ref<GameObject> lidHinge;         // turns about its X to open
        Ref<ParticleEffect> openVFX;
        Ref<AudioSource> mainAudioSource, loopingAudioSource;
        std::vector<Clip> openSounds, lockedSounds;
        std::array<Clip, SOUND_QUALITIES> lootExplosionSounds, lootLoopingSounds;
    };

    ChestBehavior() = default;
    explicit ChestBehavior(Setup setup) : _setup(std::move(setup)) {}

    bool IsEasyChest = false;
    bool IsLocked = false;

    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;

    // Locks the chest and places its padlock.
    void SetLocked();
    void SetTurnEvent(TurnEventHandler* handler) { _myEventHandler = handler; }
    // Fades the loot's hum out (the cell's clean-up).
    void FadeOutLoop();
    Routine LoopFadeOut();

    // Read-outs for the scene, the autoplayer and the tests.
    bool IsOpening() const { return _opening; }
    bool IsShaking() const { return _isShaking; }
    // True from the first item's rise until the last has reached its place
    // (the cell counts as complete a little before that).
    bool Raising() const { return _raising; }
    PadlockBehavior* Padlock() const { return _myPadlock.Get(); }
    const std::array<ChestContent, SLOTS>& Loot() const { return _loot; }
    const Color& LootColor() const { return _lootColor; }
    int LootSoundQuality() const { return _lootSoundQuality; }
    // Raised items (null for an empty slot or before they rise).
    GameObject* RaisedItem(int slot) const;
    // Closed and clickable (a locked one still needs a key).
    bool Closed() const { return !_opening; }
    // Where a click on it lands: the middle of its click box.
    Vec3 ClickPoint() const;

protected:
    void OnDestroy() override;

private:
    Routine LockedShake();
    Routine OpenChest();
    Routine LidRoutine();
    Routine RaiseLoot();
    Routine RiseRoutine(Ref<GameObject> item);
    Routine CursedChest();
    void RollContents();
    void DetermineLootColor(int quality);
    const Template& TemplateFor(ChestContent content) const;
    void ShowHover(float glow);

    Setup _setup;
    Ref<PadlockBehavior> _myPadlock;
    std::array<ChestContent, SLOTS> _loot{ChestContent::Empty, ChestContent::Empty, ChestContent::Empty};
    std::array<Ref<GameObject>, SLOTS> _raised;
    Color _lootColor{0.0f};
    int _lootSoundQuality = 0;
    TurnEventHandler* _myEventHandler = nullptr;  // the cell owns its chests
    bool _isShaking = false;
    bool _opening = false;
    bool _raising = false;
    RoutineHandle _fade;
};

}  // namespace lex
