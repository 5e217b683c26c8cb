#pragma once
// One loot item lying in the world (a coin, a key, an escape key, a rune, a
// blessing, a buff), taken with a click or a touch. A priced item is paid
// for first; a blessing takes two clicks: the first starts it (the player
// then picks a rune to bless), the second confirms it. A taken item plays
// its sound and puff, stops taking clicks, and is gone four seconds later.
// It rings once when it lands hard; the pointer's hover brightens it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "powers/LootTypes.h"
#include "presentation/Interactable.h"

#include <memory>
#include <vector>

namespace lex {

class GameObject;
class LootEventCell;
class LootWell;
class RuneManager;

class SimpleLootBehavior : public Interactable {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float RELATIVE_VELOCITY_THRESH = 5.0f;  // a softer landing makes no sound
    static constexpr float DESTROY_DELAY = 4.0f;
    static constexpr float GROW_TIME = 0.25f;
    static constexpr float BLESSING_GROW_SCALE_MAX = 1.5f;
    static constexpr float BLESSING_GROW_SCALE_MIN = 1.0f;
    static constexpr float HOVER_LIFT = 0.35f;  // how much brighter an item under the pointer shows

    // Template-set values.
    struct Setup {
        LootType lootType = LootType::Coin;
        Color fxColor{1.0f};
        Ref<ParticleEffect> poofEffect;
        std::vector<Ref<MeshRenderer>> renderers;  // the item's picture
        Ref<Collider> collider;                    // on the first child, tagged "Interact"
        Ref<SpriteRenderer> blessingSprite;
        Ref<ParticleEffect> blessingVFX;
        Ref<GameObject> blessingStand;
        Ref<AudioSource> mainAudioSource;
        Clip lootedClip;
        std::vector<Clip> physDingSounds;
        Ref<AudioSource> blessingLoopingAudioSource;
        Clip blessingActivatedClip, blessingLoopClip;
        bool isWellCoin = false;
    };

    explicit SimpleLootBehavior(Setup setup);

    int Price = 0;

    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;

    void LootThis();
    void Poof();
    // The cell and the well own their items, so an item never outlives them.
    void SetEventHandler(LootEventCell* handler) { _myEventHandler = handler; }
    LootEventCell* EventHandler() const { return _myEventHandler; }
    void SetWell(LootWell* well) { _well = well; }
    void SetPriceTagObject(GameObject* priceTag);

    Routine BlessRoutine();
    void DeactivateBlessing();
    void SetBlessingSprite(const ImagePtr& sprite, const Color& spriteColor);
    Routine GrowRoutine(bool grow);

    LootType Type() const { return _lootType; }
    bool BlessingActive() const { return _blessingActive; }
    bool Poofed() const { return _poofed; }
    bool Hovered() const { return _hovered; }
    bool RingPlayed() const { return _disableSound; }
    // Lying in play and taking clicks (what the autoplayer reaches for).
    bool Takeable() const;
    // Where a click takes it: the middle of its click collider.
    Vec3 ClickPoint() const;

protected:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool Refused();
    void CaptureEmission();
    void ShowEmission(float lift);

    LootType _lootType;
    bool _blessingActive = false;
    Ref<RuneManager> _runeManager;
    LootEventCell* _myEventHandler = nullptr;
    LootWell* _well = nullptr;
    Ref<GameObject> _myPriceTag;
    Setup _setup;
    std::vector<Color> _baseEmission;
    bool _disableSound = false;
    bool _poofed = false;
    bool _hovered = false;
    RoutineHandle _grow;
};

}  // namespace lex
