/*
 * Interact takes one item of loot: Refused turns the player away or collects the price, then
 * LootThis pays out by type and Poof hides the object until its delayed destruction. A blessing
 * differs, as its first Interact opens a choice of rune and a later one confirms it, with
 * _blessingActive telling the two apart. Hovering adds glow to the captured resting colours, and
 * _poofed stops the item from being taken or hovered again.
 */
#include "powers/SimpleLootBehavior.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "powers/LootDirector.h"
#include "powers/LootEventCell.h"
#include "powers/LootManager.h"
#include "powers/LootPriceTag.h"
#include "powers/LootWell.h"
#include "powers/RuneManager.h"

namespace lex {

namespace {
constexpr int MAX_RUNE_LEVELS = 100;  // every rune at its top: no rune is sold any more
}  // namespace

SimpleLootBehavior::SimpleLootBehavior(Setup setup) : _lootType(setup.lootType), _setup(std::move(setup)) {}

void SimpleLootBehavior::Awake() {
    _runeManager = FindObjectOfType<RuneManager>(true);
    CaptureEmission();
}

// The glow each part has at rest, which the hover adds to and returns to.
void SimpleLootBehavior::CaptureEmission() {
    // Captured once only: a later call from ShowEmission could otherwise store a glow already
    // lifted by the hover as the resting one.
    if (!_baseEmission.empty()) return;
    for (const Ref<MeshRenderer>& r : _setup.renderers) {
        // A missing renderer still adds an entry, so both lists keep the same indices.
        _baseEmission.push_back(r ? r->material.GetColor("_EmissionColor", Color(0.0f, 0.0f, 0.0f, 1.0f)) : Color(0.0f));
    }
}

void SimpleLootBehavior::SetPriceTagObject(GameObject* priceTag) { _myPriceTag = priceTag; }

// ---- Taking it -------------------------------------------------------------------

bool SimpleLootBehavior::Refused() {
    // More than a test: when a priced item is accepted, this spends the coins and destroys the
    // price tag, so it must be called once per purchase. A true result leaves the coins untouched.
    LootManager* loot = LootManager::Instance();
    RuneManager* runes = _runeManager.Get();
    if (_lootType == LootType::RuneBless && runes && runes->CheckDropTableCount() == 0) return true;
    if (_lootType == LootType::ShopEK && loot && loot->GetPlayerHasShopKey()) return true;
    // Only a priced permabuff is refused here; a free one goes through even when GotAllPermabuffs
    // is set.
    if (_lootType == LootType::Permabuff && Price > 0 && loot && loot->GotAllPermabuffs) return true;
    if (Price <= 0) return false;
    // Without a loot manager a priced item cannot be paid for, so it is refused. A price equal to
    // the coin count passes: 5 coins are enough for an item at 5.
    if (!loot || loot->GetCoinCount() < Price) {
        if (_myEventHandler) _myEventHandler->InsufficientFunds();
        if (GameObject* tag = _myPriceTag.Get()) {
            if (auto* shaking = tag->GetComponent<LootPriceTag>()) shaking->InsufficientAnimation();
        }
        if (loot) loot->FlashRed();
        return true;
    }
    const bool runeItem = _lootType == LootType::RandomRune || _lootType == LootType::RuneBless;
    // Comes after the coin check, so a player short of coins sees that refusal first, and before
    // SpendMoney, so nothing is paid when the runes are all at their top.
    if (runeItem && runes && runes->GetRuneCount() == MAX_RUNE_LEVELS) return true;
    if (_myEventHandler) _myEventHandler->ShopPatronize();
    loot->SpendMoney(Price);
    if (GameObject* tag = _myPriceTag.Get()) scene().Destroy(*tag);
    return false;
}

void SimpleLootBehavior::Interact() {
    // The order matters: a poofed item lives on for DESTROY_DELAY, and calling Refused on it could
    // charge the player again.
    if (_poofed || Refused()) return;
    LootThis();
}

void SimpleLootBehavior::LootThis() {
    LootManager* loot = LootManager::Instance();
    switch (_lootType) {
        case LootType::Coin:
            Poof();
            if (_setup.isWellCoin) Log::Info("Achievement unlocked: ACHIEVEMENT_22_FRAUD");
            else if (loot) loot->DropFixed(LootType::Coin);
            break;
        case LootType::Key:
            Poof();
            if (loot) loot->DropFixed(LootType::Key);
            break;
        case LootType::RandomRune:
            if (LootDirector* director = LootDirector::Of(*this)) director->AddLootToIndex(LootType::RandomRune);
            Poof();
            if (RuneManager* runes = _runeManager.Get()) runes->RandomRuneFromLoot();
            break;
        case LootType::RuneBless:
            Price = 0;  // a bought blessing is not paid for again
            if (_blessingActive) {
                RuneManager* runes = _runeManager.Get();
                if (runes && !runes->ConfirmBlessing()) {
                    Log::Info("You haven't selected a rune!");
                    // The blessing stays active, so the player can choose a rune and interact
                    // again.
                    return;
                }
                _blessingActive = false;
                if (ParticleEffect* glow = _setup.blessingVFX.Get()) glow->Stop();
                if (AudioSource* loop = _setup.blessingLoopingAudioSource.Get()) loop->Stop();
                if (LootDirector* director = LootDirector::Of(*this)) director->AddLootToIndex(LootType::RuneBless);
                Poof();
            } else {
                if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.blessingActivatedClip) {
                    source->PlayOneShot(_setup.blessingActivatedClip);
                }
                if (AudioSource* loop = _setup.blessingLoopingAudioSource.Get(); loop && _setup.blessingLoopClip) {
                    loop->PlayLooped(_setup.blessingLoopClip);
                }
                StartRoutine(BlessRoutine());
            }
            break;
        case LootType::TreasureEK:
        case LootType::WellEK:
        case LootType::ShopEK:
            if (loot) loot->DropFixed(_lootType);
            Poof();
            break;
        case LootType::Permabuff:
            Poof();
            if (loot) loot->DropPermaBuff();
            break;
    }
}

void SimpleLootBehavior::Poof() {
    // Repeated calls do nothing, so the effects, the well reset and the destruction happen once.
    if (_poofed) return;
    _poofed = true;
    _hovered = false;
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.lootedClip) {
        source->SetPitch(FxRandom::Range(0.9f, 1.1f));
        source->PlayOneShot(_setup.lootedClip, FxRandom::Range(0.6f, 1.0f));
    }
    if (ParticleEffect* poof = _setup.poofEffect.Get()) {
        poof->SetVector("FXColor", _setup.fxColor);
        poof->SetColor("Color", _setup.fxColor);
        poof->Play();
    }
    // Hidden now but destroyed later, so that sound and effect have up to DESTROY_DELAY to play
    // out.
    for (const Ref<MeshRenderer>& r : _setup.renderers) {
        if (r) r->visible = false;
    }
    if (Collider* collider = _setup.collider.Get()) collider->SetEnabled(false);
    // The pointer no longer reacts to it.
    if (!transform().Children().empty()) transform().Children().front()->gameObject().SetTag(TAG_UNTAGGED);
    if (SpriteRenderer* glyph = _setup.blessingSprite.Get()) glyph->visible = false;
    if (_well) _well->ResetWell();
    // Handed to the loot's own parent, since as a child of the loot it would be destroyed with it.
    if (GameObject* stand = _setup.blessingStand.Get()) stand->transform().SetParent(transform().Parent(), true);
    scene().Destroy(gameObject(), DESTROY_DELAY);
}

// ---- Blessings -------------------------------------------------------------------

Routine SimpleLootBehavior::BlessRoutine() {
    LootDirector* director = LootDirector::Of(*this);
    if (director) director->AddTutorialPage(LootTutorial::Blessing);
    if (_myEventHandler) {
        _myEventHandler->SetComplete();
        _myEventHandler->DenyEscapeWhileBusy();
    }
    // Set before BlessEvent, as the manager is handed this object and may call back into it, and
    // before the wait loop, which would otherwise end at once.
    _blessingActive = true;
    if (_grow.IsRunning()) StopRoutine(_grow);
    _grow = StartRoutine(GrowRoutine(true));
    if (ParticleEffect* glow = _setup.blessingVFX.Get()) glow->Play();
    // Blank until SetBlessingSprite supplies a glyph.
    if (SpriteRenderer* glyph = _setup.blessingSprite.Get()) glyph->sprite = nullptr;
    if (RuneManager* runes = _runeManager.Get()) runes->BlessEvent(*this);
    while (_blessingActive) co_await NextFrame{};
}

void SimpleLootBehavior::DeactivateBlessing() {
    // Ends the wait in BlessRoutine without taking the loot. LootThis has already set Price to 0,
    // so opening the blessing again costs nothing.
    _blessingActive = false;
    if (SpriteRenderer* glyph = _setup.blessingSprite.Get()) glyph->sprite = nullptr;
    if (_grow.IsRunning()) StopRoutine(_grow);
    _grow = StartRoutine(GrowRoutine(false));
    if (ParticleEffect* glow = _setup.blessingVFX.Get()) glow->Stop();
}

void SimpleLootBehavior::SetBlessingSprite(const ImagePtr& sprite, const Color& spriteColor) {
    const Color c(spriteColor.r, spriteColor.g, spriteColor.b, 1.0f);
    if (SpriteRenderer* glyph = _setup.blessingSprite.Get()) {
        glyph->sprite = sprite;
        glyph->visible = true;
        glyph->color = c;
    }
    for (const Ref<MeshRenderer>& r : _setup.renderers) {
        if (r) r->material.SetColor("_EmissionColor", c);
    }
    if (ParticleEffect* glow = _setup.blessingVFX.Get()) {
        glow->SetVector("GlyphColor", c);
        glow->SetColor("Color", c);
        glow->Play();
    }
}

Routine SimpleLootBehavior::GrowRoutine(bool grow) {
    // Starts from the present scale, so a grow that is reversed midway turns back from where it
    // stood. Only x is read, and the result is uniform on the three axes.
    const float from = transform().LocalScale().x;
    const float to = grow ? BLESSING_GROW_SCALE_MAX : BLESSING_GROW_SCALE_MIN;
    for (float t = 0.0f; t < GROW_TIME; t += Time::DeltaTime()) {
        transform().SetLocalScale(Vec3(Math::Lerp(from, to, t / GROW_TIME)));
        co_await NextFrame{};
    }
    transform().SetLocalScale(Vec3(to));
}

// ---- Pointer and contact ---------------------------------------------------------

void SimpleLootBehavior::MouseOverStart() {
    if (_poofed) return;
    _hovered = true;
    ShowEmission(HOVER_LIFT);
}

void SimpleLootBehavior::MouseOverEnd() {
    _hovered = false;
    ShowEmission(0.0f);
}

void SimpleLootBehavior::ShowEmission(float lift) {
    CaptureEmission();
    for (std::size_t i = 0; i < _setup.renderers.size() && i < _baseEmission.size(); ++i) {
        MeshRenderer* r = _setup.renderers[i].Get();
        if (!r) continue;
        const Color& base = _baseEmission[i];
        if (Vec3(base) == Vec3(0.0f)) continue;  // a dark part (a key's hole) stays dark
        // Built from the resting colour each time, so repeated hovers do not add up: base 0.2,
        // lift 0.5 and an fxColor part of 0.4 give 0.2 + 0.2 = 0.4, and a lift of 0 brings back
        // 0.2.
        r->material.SetColor("_EmissionColor", Color(Vec3(base) + Vec3(lift * _setup.fxColor.r, lift * _setup.fxColor.g,
                                                                         lift * _setup.fxColor.b), 1.0f));
    }
}

bool SimpleLootBehavior::Takeable() const {
    if (_poofed || !gameObject().ActiveInHierarchy()) return false;
    const Collider* collider = _setup.collider.Get();
    return collider && collider->Enabled() && collider->CompareTag(TAG_INTERACT);
}

Vec3 SimpleLootBehavior::ClickPoint() const {
    const Collider* collider = _setup.collider.Get();
    if (!collider) return transform().Position();
    return collider->transform().TransformPoint(collider->Center());
}

void SimpleLootBehavior::OnCollisionEnter(const Collision& collision) {
    // A hit must be faster than RELATIVE_VELOCITY_THRESH to sound; one at just that speed stays
    // silent. The empty list is ruled out here because the pick below needs at least one entry.
    if (_disableSound || collision.relativeSpeed <= RELATIVE_VELOCITY_THRESH || _setup.physDingSounds.empty()) return;
    // Set before the source and clip are checked, so a hit uses up the sound even if nothing
    // plays, and later hits stay silent while it is set.
    _disableSound = true;
    const auto pick = static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(_setup.physDingSounds.size())));
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.physDingSounds[pick]) {
        source->PlayOneShot(_setup.physDingSounds[pick]);
    }
}

}  // namespace lex
