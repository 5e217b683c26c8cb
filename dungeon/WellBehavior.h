#pragma once
// The wishing well of a well cell. A click throws one of the player's coins
// in (it flies from before the well into it and splashes); each throw rolls
// (WellRoll) for an item that rises from the water and must be taken before
// the next coin, or the well escape key, or nothing, which dims the well
// and gives one luck charge. The first throw of a run always brings
// something up, and any throw completes the event. A click without coins
// flashes the well red. The pointer over the well brightens its glow.
#include "dungeon/WellRoll.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/scene/Light.h"
#include "engine/scene/ParticleEffect.h"
#include "powers/LootWell.h"
#include "presentation/Interactable.h"

#include <array>
#include <memory>
#include <vector>

namespace lex {

class TurnEventHandler;

class WellBehavior : public Interactable, public LootWell {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr float COLOR_FLASH_TIME = 0.6f;
    static constexpr float AddLightIntensity = 2.0f;
    static constexpr float LightSmoothTime = 0.25f;
    static constexpr float SPLASH_WAIT = 0.75f;   // from the throw to the splash
    static constexpr float LOOT_BURST_WAIT = 0.25f;
    static constexpr float LOOT_RISE_WAIT = 0.5f;
    static constexpr float EMPTY_WAIT = 0.5f;
    static constexpr float SETTLE_WAIT = 0.8f;    // after the event is complete, before the next coin
    static constexpr float EMPTY_DIM_TIME = 2.0f;
    static constexpr float RESET_WAIT = 1.0f;
    static constexpr int LOOT_KINDS = 5;

    // Template-set values.
    struct Setup {
        std::vector<Color> wellColorGradient;  // evenly spaced keys from position 0 to 1
        Template physCoin;                     // a coin with a rigid body
        Ref<GameObject> coinSpawn;
        Ref<ParticleEffect> lootFX;
        Ref<ParticleEffect> splashFX;  // the water thrown up where the coin goes in
        // 0 permanent buff, 1 key, 2 blessing, 3 random rune, 4 the well escape key.
        std::array<Template, LOOT_KINDS> lootObjects;
        Ref<GameObject> lootSpawn;
        Ref<Animator> lootSpawnAnimator;  // bool "LootReady"
        Ref<GameObject> wellModel;        // tagged "Interact" while it takes coins
        Ref<Light> wellLight;
        float flingForce = 350.0f;
        Ref<AudioSource> mainAudioSource;
        Clip wellEmptySound, wellLootExplosionSound, wellSplash;
        std::vector<Clip> throwCoinSounds;
    };

    WellBehavior() = default;
    explicit WellBehavior(Setup setup) : _setup(std::move(setup)) {}

    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;
    void ResetWell() override;
    void SetEventHandler(TurnEventHandler* handler) { _myEventHandler = handler; }

    // The colour of the red flash's gradient at position t (0..1).
    Color GradientAt(float t) const;
    // Read-outs for the scene, the autoplayer and the tests.
    bool IsWellBusy() const { return _isWellBusy; }
    bool IsAlreadyFlinging() const { return _isAlreadyFlinging; }
    // Takes a coin now (not throwing, no item waiting, no red flash).
    bool AcceptsCoin() const { return !_isWellBusy && !_isAlreadyFlinging; }
    GameObject* ItemDrop() const { return _itemDrop.Get(); }
    const Vec3& FlingDirection() const { return _flingDirection; }
    int Throws() const { return _throws; }
    WellLoot LastLoot() const { return _lastLoot; }
    Vec3 ClickPoint() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine WellRoutine();
    Routine WellFlashRedRoutine();
    Routine WellEmptyRoutine();
    Routine ResetWellRoutine();
    void WellFlashRed();
    void FlingCoin();
    bool DetermineLoot();
    void Play(const Clip& clip);

    Setup _setup;
    Ref<GameObject> _itemDrop;
    TurnEventHandler* _myEventHandler = nullptr;  // the cell owns its well
    Vec3 _flingDirection{0.0f};
    bool _isWellBusy = false;
    bool _isAlreadyFlinging = false;
    float _defaultLightIntensity = 0.0f;
    float _goalLightIntensity = 0.0f;
    float _lightVel = 0.0f;
    bool _dimming = false;  // the empty dimming drives the light meanwhile
    int _throws = 0;
    WellLoot _lastLoot = WellLoot::Nothing;
};

}  // namespace lex
