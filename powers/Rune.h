#pragma once
// One of the player's eight runes, a piece standing on the desk. It holds
// charges (its level); a click, a touch or its number key uses it: the
// common checks (charges, the lock-out after a use, outside a round, a
// curse) come first, then the kind's own check and effect (AdvancedCheck).
// It gains charges from drops and blessings and gives them to the
// sacrifice pad. While a blessing waits it is picked to take it; while the
// pad is open it is picked to go on the pad. Its piece shows the charges
// (glyph, power glow, count), the lock overlay when it cannot be used now,
// the curse mark, the aura of a pending effect; a rune never acquired is
// invisible. Each kind derives from it and sets its constants when created.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "presentation/Interactable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace lex {

class GameObject;
class RuneDirector;
class RuneManager;

class Rune : public Interactable {
public:
    enum class RuneName : std::int32_t {
        RevealFirst = 0, RevealRandom = 1, ExtendTime = 2, ExtraLife = 3,
        ReduceGoal = 4, Bonanza = 5, ReduceDiff = 6, CurseBreak = 7
    };
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float LOCK_SPRITE_GOAL_ALPHA = 0.75f;
    static constexpr float MouseOverGoalScale = 1.15f;
    static constexpr float LOCK_FADE_TIME = 0.25f;
    static constexpr float SLAM_WAIT = 0.3f;
    static constexpr float EXPAND_TIME = 1.0f;
    static constexpr float SHAKE_TIME = 2.0f;
    static constexpr float HOVER_SMOOTH_TIME = 0.2f;

    // The piece the scene builds around the rune (all optional: a test's
    // bare rune has none and still keeps every rule).
    struct Looks {
        Ref<GameObject> runePiece;           // turned by the shake
        Ref<MeshRenderer> renderer;          // the body: "_GlowColor", "_RandomOffset", "_RunePower", "_SelectedShine"
        Ref<Collider> collider;              // what the pointer hits
        Ref<SpriteRenderer> mainSprite;      // the glyph
        Ref<SpriteRenderer> lockSprite;      // the lock overlay
        std::array<ImagePtr, 4> spriteList;  // glyph by charge quarter; [0] is the blessing's and the pad's icon
        Ref<WorldText> chargeText;           // the charge count
        Ref<ParticleEffect> powerFx, slamEffect, auraFx, cursedVFX, runeUsed, runeActivated;
        Ref<SpriteRenderer> cursedMark;      // the curse-disabled look beside the cursed sparks
        Color colorMain{1.0f};
        Clip activationSound, activeLoopEnd, activationFailSound, runeSlamSound, selectedForBlessingSound, auraLoop;
        Ref<AudioSource> mainAudioSource, loopSource;
    };

    // --- Scene-set and kind-set state ----------------------------------------
    int RuneLevel = 0;
    bool IsEarlyGameRune = false;
    int RuneLevelMax = 1;
    int DropRate = 1;
    bool DisabledByCurse = false;
    bool RuneUnlocked = false;
    bool BlessSelection = false;
    bool SacpadSelection = false;

    // Before the rune starts: the scene's looks and its manager.
    void SetLooks(Looks looks);
    void SetManager(RuneManager* manager);

    // --- Interactable --------------------------------------------------------
    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;

    // --- The kinds' operations (the base's part of each) ---------------------
    virtual void BlessRune();
    virtual void UpgradeRuneRandomly(bool up);
    virtual void BasicCheck();
    virtual void AdvancedCheck() {}
    virtual void UpdateRuneEffectStrength() {}
    virtual void LockSpriteCheck();
    virtual void RoundEndCancel();
    // What the hover shows: the rune's name and what it does now (a kind
    // says it with its present strength).
    virtual std::string DisplayName() const;
    virtual std::string Description() const;

    void FailCheck();
    void LockSpriteBlessSacpadCheck(bool sacpad);
    void LockSprite(bool turnOn);
    void SetAura(bool state);
    void CurseDisable(bool b);
    void DestroyRune();
    void UpdateVisualsInstant();
    Routine UpdateVisuals(int runelevel, bool good);
    void SelectedShine();

    // The sacrifice pad.
    void SacpadSpend();
    void SubmitRuneToSac();
    void SacpadRefund();

    Color GetFXColor() const { return _colorMain; }
    RuneName GetRuneName() const { return _runeName; }
    int GetRuneLevel() const { return RuneLevel; }
    int SacCost() const { return _sacCost; }
    int BlessingGain() const { return _blessingGain; }
    // The icon a blessing and the pad show for this rune.
    const ImagePtr& Icon() const { return _looks.spriteList[0]; }

    // --- Read-outs for the scene, the bot and the tests ----------------------
    bool IsLockedOut() const { return _lockedOut; }
    bool IsAlreadyActive() const { return _alreadyActive; }
    bool IsAnimating() const { return _alreadyAnimating; }
    bool IsShining() const { return _shining; }
    bool AuraOn() const { return _auraOn; }
    // Where the lock overlay is going (on or off) and how far it has got.
    bool LockSpriteOn() const { return _lockGoalOn; }
    float LockAlpha() const { return _lockAlpha; }
    int LockSpriteChecks() const { return _lockSpriteChecks; }
    // The body's "_RunePower": the charges' share of the maximum (0 when none).
    float RunePower() const { return _runePower; }
    // Shown on the desk: acquired, or holding a charge.
    bool PieceShown() const { return RuneLevel > 0 || RuneUnlocked; }
    // Would a click now get past the common checks (the glow of a usable rune).
    bool Usable() const;
    int FailCount() const { return _failCount; }
    const Looks& GetLooks() const { return _looks; }

protected:
    void Start() override;
    void Update() override;

    // Spends one charge once the kind has decided to act.
    void ActivateRune();
    RuneDirector* Director() const;

    RuneName _runeName = RuneName::RevealFirst;
    int _sacCost = 1;
    int _blessingGain = 1;
    float _lockoutTime = 1.0f;
    RuneManager* _runeManager = nullptr;
    bool _lockedOut = false;
    bool _alreadyActive = false;
    bool _alreadyAnimating = false;
    Color _colorMain{1.0f};
    float _glowIntensity = 2.0f;
    float _mouseOverGoalScale = 1.0f;
    Vec3 _mouseOverScaleVelocity{0.0f};
    bool _shining = false;

private:
    Routine LockoutRoutine();
    Routine ExpandRoutine();
    Routine ShakeRoutine();
    Routine ShineRoutine();
    Routine LockFadeRoutine(bool turnOn);
    void StartExpand();
    void ShowLevel(int runelevel);
    void ShowLock();
    void PlayOnce(const Clip& clip);
    void Play(const Ref<ParticleEffect>& fx);
    void Stop(const Ref<ParticleEffect>& fx);

    Looks _looks;
    Vec3 _restScale{1.0f};
    bool _restScaleTaken = false;
    bool _lockGoalOn = false;
    float _lockAlpha = 0.0f;
    int _lockSpriteChecks = 0;
    float _runePower = 0.0f;
    bool _auraOn = false;
    int _failCount = 0;
    RoutineHandle _lockFade;
};

}  // namespace lex
