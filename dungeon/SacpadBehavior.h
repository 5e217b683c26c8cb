#pragma once
// The sacrifice pad of a sacrifice cell: a stone slab with five slots and a
// confirm button. A click on the stone wakes it (a second's glow); from then
// on the runes the player picks go onto its slots (each lowers that rune by
// its sacrifice cost), a click on a filled slot gives its rune back (the
// runes after it move down), and the confirm button pays out by what lies
// on it: three runes two coins, four a key, five mixed two coins and a key,
// five of one kind that kind's permanent buff (the extra-life rune: the
// heart skill coin; a rune rain when there is nothing left to give). The
// player cannot leave while runes lie on it; confirming completes the
// event and uses the pad up. Nothing of it is saved.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "powers/LootTypes.h"
#include "powers/Rune.h"
#include "powers/RuneSacpad.h"
#include "presentation/Interactable.h"

#include <array>
#include <memory>

namespace lex {

class GameObject;
class RuneManager;
class TurnEventHandler;

class SacpadBehavior : public Interactable, public RuneSacpad {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    static constexpr int SLOTS = 5;
    static constexpr int SYMBOLS = 6;
    static constexpr float RAPID_CLICK_DELAY = 0.2f;
    static constexpr float INTRO_TIME = 1.0f;
    static constexpr float LOOP_FADE_TIME = 1.0f;
    static constexpr float COLOR_INTENSITY = 8.0f;
    static constexpr int FEWEST_RUNES = 3;

    enum class State { Idle, Intro, Active, Used };
    // What a confirmed pad gives.
    enum class Reward { Nothing, TwoCoins, Key, TwoCoinsAndKey, PermaBuff, RandomPermaBuff, HeartCoin, RuneRain };
    struct Outcome {
        Reward reward = Reward::Nothing;
        PermaBuffType buff = PermaBuffType::SuperReveal;  // for PermaBuff
    };

    // Template-set values; any may be missing (a bare pad keeps every rule).
    struct Setup {
        std::array<Ref<Collider>, SLOTS> sacButtonColliders;  // enabled while the slot holds a rune
        Ref<GameObject> sacModel;                             // the stone, clicked to wake the pad
        Ref<GameObject> confirmButtonModel;
        Ref<SpriteRenderer> confirmButtonSpriteRenderer;
        // 0 idle, 1 three runes, 2 four, 3 five mixed, 4 five of a kind, 5 five extra-life runes.
        std::array<ImagePtr, SYMBOLS> confirmButtonSprites;
        ImagePtr defaultSacSprite;  // an empty slot's picture
        Ref<ParticleEffect> activatedFX, introFX;  // vector parameter "GlyphColor"
        Ref<MeshRenderer> confirmButtonRenderer;   // colour parameter "_ButtonColor"
        Ref<MeshRenderer> slabRenderer;            // float parameter "_AnimFX", the waking glow
        std::array<Ref<SpriteRenderer>, SLOTS> sacSpriteRenderers;
        std::array<Ref<ParticleEffect>, SLOTS> sacSlamFX;
        Ref<AudioSource> mainAudioSource, loopingAudioSource;
        Clip activateClip, selectClip, removeClip, confirmClip, coinClip, keyClip, permabuffClip, loopClip;
    };

    SacpadBehavior() = default;
    explicit SacpadBehavior(Setup setup) : _setup(std::move(setup)) {}

    // What count runes give; oneKind: all five are charges of the rune kind.
    static Outcome RewardFor(int count, bool oneKind, Rune::RuneName kind, bool allBuffsOwned, bool heartCoinOwned);
    // The buff five charges of a kind give; false for the kinds that give none by name.
    static bool BuffFor(Rune::RuneName kind, PermaBuffType& buff);
    // The confirm button's symbol for count runes.
    static int SymbolFor(int count, bool oneKind, Rune::RuneName kind);

    void Interact() override { ActivatePad(); }
    void MouseOverStart() override {}
    void MouseOverEnd() override {}
    void SacThisRune(Rune& rune, const ImagePtr& sprite) override;

    void ActivatePad();
    void TryRefund(int index);
    void ConfirmSacrifice();
    // The player left without confirming, after the consolation prize.
    void ConsolationCancel();
    void SetEventHandler(TurnEventHandler* handler) { _myEventHandler = handler; }
    Routine LoopFadeOut();

    // Read-outs for the scene, the bot and the tests.
    State GetState() const { return _state; }
    bool IsActive() const { return _sacPadActive; }
    bool IsLockedOut() const { return _lockedOut; }
    int SacIndex() const { return _sacIndex; }
    Rune* RuneAt(int slot) const;
    bool FullMatch() const { return _fullMatch; }
    int ConfirmSymbol() const { return _symbol; }
    Color LookColor() const { return _lookColor; }
    Outcome LastOutcome() const { return _lastOutcome; }
    GameObject* SlotObject(int slot) const;
    GameObject* ConfirmButton() const { return _setup.confirmButtonModel.Get(); }
    GameObject* Stone() const { return _setup.sacModel.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine IntroRoutine();
    Routine LockOutRoutine();
    void LockOut();
    void UpdateVisuals();
    void SetLook(const Color& c, int symbol);
    void SetButtonColor(const Color& c);
    void SetGlow(float animFx);
    void ShowSlot(int slot, const ImagePtr& sprite, bool filled);
    void Burst(int slot);
    void Play(const Clip& clip);
    void PlayIntro(const Color& c);
    void Give(const Outcome& outcome);
    bool OneKind() const;
    RuneManager* Runes() const;
    void SetBusy(bool busy);

    Setup _setup;
    TurnEventHandler* _myEventHandler = nullptr;  // the cell owns its pad
    std::array<Ref<Rune>, SLOTS> _runes;
    std::array<ImagePtr, SLOTS> _slotSprites;
    bool _lockedOut = false;
    bool _sacPadActive = false;
    int _sacIndex = 0;
    bool _fullMatch = false;
    int _symbol = 0;
    Color _lookColor{0.0f};
    State _state = State::Idle;
    Outcome _lastOutcome;
    RoutineHandle _lockOut;
};

}  // namespace lex
