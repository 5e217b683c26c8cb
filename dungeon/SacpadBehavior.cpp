/*
 * Takes runes into five slots and pays a reward worked out from how many lie there and whether
 * they are the same rune. Filled slots stay packed from 0, so _sacIndex is both the count and the
 * next free slot; SacThisRune and TryRefund keep it so and refresh the look through UpdateVisuals.
 * ConfirmSacrifice passes the count through RewardFor to Give, while ConsolationCancel hands the
 * runes back; both leave the pad Used. _lockedOut turns away puts and refunds during the intro and
 * for RAPID_CLICK_DELAY after one is handled.
 */
#include "dungeon/SacpadBehavior.h"

#include "dungeon/DungeonDirector.h"
#include "dungeon/SacSlot.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "presentation/ColorConsistency.h"

#include <algorithm>

namespace lex {

namespace {

const Color BUTTON_DARK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float SPARK_GLOW = 1.6f;
constexpr float SLAB_GLOW = 0.3f;

// Scales the colour channels and leaves alpha alone, so a brighter glow does not change opacity.
Color Times(const Color& c, float k) { return Color(Vec3(c) * k, c.a); }

// The glyph colour the pad's effects keep, and the colour their sparks are drawn in.
void Tint(ParticleEffect& fx, const Color& glyph, const Color& look) {
    fx.SetColor("GlyphColor", glyph);
    fx.SetColor("Color", Times(look, SPARK_GLOW));
}

}  // namespace

// ---- The reward table -----------------------------------------------------------

bool SacpadBehavior::BuffFor(Rune::RuneName kind, PermaBuffType& buff) {
    switch (kind) {
        case Rune::RuneName::RevealFirst: buff = PermaBuffType::SuperFirst; return true;
        case Rune::RuneName::RevealRandom: buff = PermaBuffType::SuperReveal; return true;
        case Rune::RuneName::ExtendTime: buff = PermaBuffType::SuperLantern; return true;
        case Rune::RuneName::ReduceGoal: buff = PermaBuffType::SuperScale; return true;
        case Rune::RuneName::Bonanza: buff = PermaBuffType::SuperBonanza; return true;
        case Rune::RuneName::CurseBreak: buff = PermaBuffType::SuperCurse; return true;
        // Leaves buff untouched. RewardFor deals with ExtraLife before it calls here, so from
        // there just ReduceDiff arrives, and its reward stays RandomPermaBuff.
        case Rune::RuneName::ExtraLife:
        case Rune::RuneName::ReduceDiff: break;
    }
    return false;
}

// The order of the tests matters. Kind counts only from five runes up and when oneKind holds.
// ExtraLife is settled before allBuffsOwned, so five of them still pay the heart coin to a player
// who owns every buff; with the coin owned too they give a rune rain.
SacpadBehavior::Outcome SacpadBehavior::RewardFor(int count, bool oneKind, Rune::RuneName kind, bool allBuffsOwned,
                                                  bool heartCoinOwned) {
    if (count < FEWEST_RUNES) return {};
    if (count == 3) return {Reward::TwoCoins};
    if (count == 4) return {Reward::Key};
    if (!oneKind) return {Reward::TwoCoinsAndKey};
    if (kind == Rune::RuneName::ExtraLife) return {heartCoinOwned ? Reward::RuneRain : Reward::HeartCoin};
    if (allBuffsOwned) return {Reward::RuneRain};
    Outcome out{Reward::RandomPermaBuff};
    if (BuffFor(kind, out.buff)) out.reward = Reward::PermaBuff;
    return out;
}

// Uses the same count steps as RewardFor, so a change to one needs the other. It knows nothing of
// what the player owns: symbol 4 also shows when the payout will be a rune rain. The result
// indexes confirmButtonSprites and must stay below SYMBOLS.
int SacpadBehavior::SymbolFor(int count, bool oneKind, Rune::RuneName kind) {
    if (count < 3) return 0;
    if (count == 3) return 1;
    if (count == 4) return 2;
    if (!oneKind) return 3;
    return kind == Rune::RuneName::ExtraLife ? 5 : 4;
}

// ---- Life -----------------------------------------------------------------------

void SacpadBehavior::Awake() {
    // Without this pointer a slot's Interact just logs a warning. The slots are then hidden until
    // IntroRoutine shows them with the empty picture.
    for (SacSlot* slot : gameObject().GetComponentsInChildren<SacSlot>(true)) slot->SetPad(this);
    for (int i = 0; i < SLOTS; ++i) ShowSlot(i, nullptr, false);
    SetButtonColor(ColorConsistency::Sacrifice);
    if (SpriteRenderer* symbol = _setup.confirmButtonSpriteRenderer.Get()) symbol->sprite = _setup.confirmButtonSprites[0];
    if (ParticleEffect* fx = _setup.activatedFX.Get()) Tint(*fx, ColorConsistency::Sacrifice, ColorConsistency::Sacrifice);
}

void SacpadBehavior::OnDestroy() {
    // A pad that goes while its runes are still being chosen hands the selection back;
    // once confirmed or left, the runes no longer point at it.
    RuneManager* runes = _state == State::Active ? Runes() : nullptr;
    // The manager may have moved on to another pad, whose selection must not be cancelled from
    // here.
    if (runes && runes->CurrentSacPad() == this) runes->CancelSacPad();
    _myEventHandler = nullptr;
}

RuneManager* SacpadBehavior::Runes() const { return scene().FindObjectOfType<RuneManager>(true); }

// Gives null for an index out of range as well as for an empty slot, so callers can pass an index
// unchecked.
Rune* SacpadBehavior::RuneAt(int slot) const {
    return slot >= 0 && slot < SLOTS ? _runes[static_cast<std::size_t>(slot)].Get() : nullptr;
}

GameObject* SacpadBehavior::SlotObject(int slot) const {
    if (slot < 0 || slot >= SLOTS) return nullptr;
    const Collider* collider = _setup.sacButtonColliders[static_cast<std::size_t>(slot)].Get();
    return collider ? &collider->gameObject() : nullptr;
}

// ---- Waking the pad ---------------------------------------------------------------

void SacpadBehavior::ActivatePad() {
    // The flag is not cleared again, even when the pad is used up, so the waking runs once.
    if (_sacPadActive) return;
    _sacPadActive = true;
    _state = State::Intro;
    if (GameObject* stone = _setup.sacModel.Get()) stone->SetTag(TAG_UNTAGGED);
    Play(_setup.activateClip);
    if (AudioSource* loop = _setup.loopingAudioSource.Get(); loop && _setup.loopClip) {
        loop->SetVolume(1.0f);
        loop->PlayLooped(_setup.loopClip);
    }
    StartRoutine(IntroRoutine());
}

Routine SacpadBehavior::IntroRoutine() {
    // Held by hand for the whole intro instead of through LockOut, whose timer would release it
    // after 0.2 seconds.
    _lockedOut = true;
    if (ParticleEffect* intro = _setup.introFX.Get()) intro->Stop();
    SetButtonColor(BUTTON_DARK);
    for (float t = 0.0f; t < INTRO_TIME; t += Time::DeltaTime()) {
        SetGlow(t / INTRO_TIME);
        co_await NextFrame{};
    }
    // The loop stops short of t = INTRO_TIME, so full glow is set here whatever the frame rate.
    SetGlow(1.0f);
    co_await NextFrame{};
    Play(_setup.selectClip);
    for (int i = 0; i < SLOTS; ++i) {
        ShowSlot(i, _setup.defaultSacSprite, false);
        Burst(i);
    }
    if (ParticleEffect* fx = _setup.activatedFX.Get()) fx->Play();
    if (RuneManager* runes = Runes()) runes->SetSacPad(*this);
    _state = State::Active;
    // The lock-out lasts one frame beyond Active, so a rune offered in the same frame the pad
    // opens is still turned away.
    co_await NextFrame{};
    _lockedOut = false;
}

// ---- Putting and taking back ------------------------------------------------------

void SacpadBehavior::LockOut() {
    _lockedOut = true;
    // Stops an earlier timer first; otherwise it could clear _lockedOut before the new delay has
    // run out.
    StopRoutine(_lockOut);
    _lockOut = StartRoutine(LockOutRoutine());
}

Routine SacpadBehavior::LockOutRoutine() {
    co_await WaitSeconds{RAPID_CLICK_DELAY};
    _lockedOut = false;
}

void SacpadBehavior::SetBusy(bool busy) {
    if (!_myEventHandler) return;
    // Busy is requested only while DenyEscape is not already set. Clearing has no such test and
    // goes straight through.
    if (busy && !_myEventHandler->DenyEscape) _myEventHandler->SetBusy(true);
    else if (!busy) _myEventHandler->SetBusy(false);
}

void SacpadBehavior::SacThisRune(Rune& rune, const ImagePtr& sprite) {
    if (_lockedOut) {
        Log::Info("Hold your horses...");
        return;
    }
    if (_state != State::Active || _sacIndex >= SLOTS) {
        Log::Warning("The sacrifice pad takes no rune now");
        return;
    }
    LockOut();
    SetBusy(true);
    // Slots below _sacIndex are filled, so this is the first free one. With two runes on the pad
    // the next goes to slot 2 and the count becomes 3, which UpdateVisuals turns into symbol 1.
    const int slot = _sacIndex;
    ShowSlot(slot, sprite, true);
    rune.SubmitRuneToSac();
    _runes[static_cast<std::size_t>(slot)] = &rune;
    Burst(slot);
    ++_sacIndex;
    UpdateVisuals();
    Play(_setup.selectClip);
    if (_sacIndex > SLOTS - 1) {
        if (RuneManager* runes = Runes()) runes->IsSacpadFull = true;
    }
}

void SacpadBehavior::TryRefund(int index) {
    if (_lockedOut) {
        Log::Info("Hold your horses...");
        return;
    }
    LockOut();
    // RuneAt also rejects a bad index, so nothing below reads outside the arrays. The lock-out has
    // started by now even if the slot turns out to be empty.
    Rune* rune = RuneAt(index);
    if (!rune) {
        Log::Info("No rune assigned here");
        return;
    }
    rune->SacpadRefund();
    Burst(index);
    // The runes after it move down one slot; the last filled slot empties.
    int i = index;
    // With A, B, C in slots 0 to 2 and index 0, B moves to 0 and C to 1, and the loop stops with i
    // = 2, the slot to empty. Sprites come from _slotSprites because ShowSlot overwrites what the
    // renderers show.
    for (; i + 1 < SLOTS && _runes[static_cast<std::size_t>(i + 1)]; ++i) {
        _runes[static_cast<std::size_t>(i)] = _runes[static_cast<std::size_t>(i + 1)];
        ShowSlot(i, _slotSprites[static_cast<std::size_t>(i + 1)], true);
    }
    _runes[static_cast<std::size_t>(i)] = nullptr;
    ShowSlot(i, _setup.defaultSacSprite, false);
    Play(_setup.removeClip);
    _sacIndex = std::max(0, _sacIndex - 1);
    UpdateVisuals();
    if (RuneManager* runes = Runes()) runes->IsSacpadFull = false;
    // The player is released only when the last rune has left; a partial refund keeps the hold.
    if (_sacIndex == 0) SetBusy(false);
}

// ---- The look by count ------------------------------------------------------------

bool SacpadBehavior::OneKind() const {
    const Rune* first = _runes[0].Get();
    // Without this test an empty pad would count as a match, since five nulls are equal to one
    // another.
    if (!first) return false;
    // Compares the rune objects themselves, not their names: the same Rune must have been put down
    // five times. One empty slot is enough to fail.
    return std::all_of(_runes.begin(), _runes.end(), [first](const Ref<Rune>& r) { return r.Get() == first; });
}

void SacpadBehavior::UpdateVisuals() {
    const bool oneKind = _sacIndex == SLOTS && OneKind();
    const Rune* first = _runes[0].Get();
    // RevealFirst is just a filler for an empty first slot. SymbolFor reads the kind only when
    // oneKind is true, and that needs a rune in slot 0.
    const int symbol = SymbolFor(_sacIndex, oneKind, first ? first->GetRuneName() : Rune::RuneName::RevealFirst);
    switch (symbol) {
        case 0:
            SetLook(ColorConsistency::Sacrifice, 0);
            // Must follow SetLook, which has just lit the button in the look colour. With fewer
            // than three runes it has to stay dark.
            SetButtonColor(BUTTON_DARK);
            if (ParticleEffect* intro = _setup.introFX.Get()) intro->Stop();
            break;
        case 1:
            SetLook(ColorConsistency::LootGreen, 1);
            // The cue follows the new count, not the direction of change, so taking a rune back
            // from four also plays it.
            Play(_setup.coinClip);
            PlayIntro(ColorConsistency::LootGreen);
            break;
        case 2:
            SetLook(ColorConsistency::LootBlue, 2);
            Play(_setup.coinClip);
            PlayIntro(ColorConsistency::LootBlue);
            break;
        case 3:
            SetLook(ColorConsistency::LootYellow, 3);
            PlayIntro(ColorConsistency::LootYellow);
            Play(_setup.keyClip);
            _fullMatch = false;
            break;
        default:
            SetLook(ColorConsistency::LootGold, symbol);
            PlayIntro(ColorConsistency::LootGold);
            Play(_setup.permabuffClip);
            _fullMatch = true;
            break;
    }
    if (_sacIndex < SLOTS) _fullMatch = false;
}

void SacpadBehavior::SetLook(const Color& c, int symbol) {
    _lookColor = c;
    for (const Ref<SpriteRenderer>& slot : _setup.sacSpriteRenderers) {
        if (SpriteRenderer* s = slot.Get()) s->color = c;
    }
    // Doubling COLOR_INTENSITY gives 16 times the colour; SetButtonColor then glows with a tenth
    // of that, 1.6 times.
    SetButtonColor(Times(c, COLOR_INTENSITY * 2.0f));
    _symbol = symbol;
    if (SpriteRenderer* s = _setup.confirmButtonSpriteRenderer.Get()) s->sprite = _setup.confirmButtonSprites[static_cast<std::size_t>(symbol)];
    if (ParticleEffect* fx = _setup.activatedFX.Get()) {
        Tint(*fx, Times(c, COLOR_INTENSITY), c);
        fx->Play();
    }
}

void SacpadBehavior::SetGlow(float animFx) {
    MeshRenderer* slab = _setup.slabRenderer.Get();
    if (!slab) return;
    slab->material.SetFloat("_AnimFX", animFx);
    // Our lit shader draws the waking glow as the slab's emission.
    slab->material.SetColor("_EmissionColor", Times(ColorConsistency::Sacrifice, SLAB_GLOW * animFx));
}

void SacpadBehavior::SetButtonColor(const Color& c) {
    MeshRenderer* button = _setup.confirmButtonRenderer.Get();
    if (!button) return;
    button->material.SetColor("_ButtonColor", c);
    // Our lit shader knows emission, not the button's own colour: a tenth of it glows.
    button->material.SetColor("_EmissionColor", Times(c, 0.1f));
}

void SacpadBehavior::PlayIntro(const Color& c) {
    if (ParticleEffect* intro = _setup.introFX.Get()) {
        Tint(*intro, c, c);
        intro->Play();
    }
}

// Three uses: a rune's sprite with filled true, the default picture with false for an empty slot,
// and null with false for a hidden one. The collider follows filled, so an empty slot takes no
// clicks. The index is not checked; callers pass 0 to SLOTS - 1.
void SacpadBehavior::ShowSlot(int slot, const ImagePtr& sprite, bool filled) {
    const auto i = static_cast<std::size_t>(slot);
    _slotSprites[i] = filled ? sprite : nullptr;
    if (SpriteRenderer* s = _setup.sacSpriteRenderers[i].Get()) {
        s->sprite = sprite;
        s->visible = sprite != nullptr;  // a renderer with no picture would draw a blank square
    }
    if (Collider* c = _setup.sacButtonColliders[i].Get()) c->SetEnabled(filled);
}

void SacpadBehavior::Burst(int slot) {
    if (ParticleEffect* fx = _setup.sacSlamFX[static_cast<std::size_t>(slot)].Get()) fx->Play();
}

void SacpadBehavior::Play(const Clip& clip) {
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

// ---- Confirming and leaving -------------------------------------------------------

void SacpadBehavior::ConfirmSacrifice() {
    // Tested before _sacPadActive, which stays true on a used pad; this is what prevents a second
    // payout.
    if (_state == State::Used) return;
    if (!_sacPadActive) {
        ActivatePad();
        return;
    }
    if (_sacIndex < FEWEST_RUNES) {
        Log::Info("NOT ENOUGH SACK... stranger");
        return;
    }
    const LootManager* loot = LootManager::Instance();
    const DungeonDirector* director = DungeonDirector::Of(*this);
    const Rune* first = _runes[0].Get();
    const bool oneKind = _sacIndex == SLOTS && OneKind();
    // Worked out before Give and before the slots are cleared, because it needs the runes still in
    // place and what the player owned before the payout.
    const Outcome outcome = RewardFor(_sacIndex, oneKind, first ? first->GetRuneName() : Rune::RuneName::RevealFirst,
                                      loot && loot->GotAllPermabuffs, director && director->PlayerHasHeartCoin());
    if (oneKind) Log::Info("Achievement unlocked: ACHIEVEMENT_20_ENHANCEMENT");
    Give(outcome);
    _lastOutcome = outcome;

    SetBusy(false);
    if (_myEventHandler) _myEventHandler->SetComplete();
    RuneManager* runes = Runes();
    if (runes) {
        runes->ConfirmSacrifice();
        runes->IsSacpadFull = false;
    }
    for (int i = 0; i < SLOTS; ++i) {
        // The references are dropped without SacpadRefund, so the runes are spent here, unlike in
        // ConsolationCancel.
        _runes[static_cast<std::size_t>(i)] = nullptr;
        ShowSlot(i, nullptr, false);
        Burst(i);
    }
    _sacIndex = 0;
    _symbol = 0;
    if (SpriteRenderer* s = _setup.confirmButtonSpriteRenderer.Get()) s->sprite = _setup.confirmButtonSprites[0];
    SetButtonColor(BUTTON_DARK);
    if (ParticleEffect* fx = _setup.activatedFX.Get()) fx->Stop();
    if (ParticleEffect* intro = _setup.introFX.Get()) intro->Stop();
    if (GameObject* stone = _setup.sacModel.Get()) stone->SetTag(TAG_UNTAGGED);
    if (GameObject* button = _setup.confirmButtonModel.Get()) button->SetTag(TAG_UNTAGGED);
    Play(_setup.confirmClip);
    if (AudioSource* loop = _setup.loopingAudioSource.Get()) loop->Stop();
    _state = State::Used;
}

void SacpadBehavior::Give(const Outcome& outcome) {
    LootManager* loot = LootManager::Instance();
    // A rune rain goes through RuneManager and the heart coin through DungeonDirector, so these
    // two can be paid without a LootManager. The cases that use loot below rely on this test.
    if (!loot && outcome.reward != Reward::RuneRain && outcome.reward != Reward::HeartCoin) {
        Log::Warning("No loot manager to pay out the sacrifice");
        return;
    }
    switch (outcome.reward) {
        case Reward::Nothing: break;
        case Reward::TwoCoins:
            loot->DropFixed(LootType::Coin);
            loot->DropFixed(LootType::Coin);
            break;
        case Reward::Key: loot->DropFixed(LootType::Key); break;
        case Reward::TwoCoinsAndKey:
            loot->DropFixed(LootType::Coin);
            loot->DropFixed(LootType::Coin);
            loot->DropFixed(LootType::Key);
            break;
        case Reward::PermaBuff: loot->DropPermaBuff(outcome.buff); break;
        case Reward::RandomPermaBuff: loot->DropPermaBuff(); break;
        case Reward::HeartCoin:
            if (DungeonDirector* director = DungeonDirector::Of(*this)) director->RewardCoin(1);
            break;
        case Reward::RuneRain:
            if (RuneManager* runes = Runes()) runes->RuneRain();
            break;
    }
}

void SacpadBehavior::ConsolationCancel() {
    // The arrow waits while runes lie here, so this is normally empty; whatever
    // is left goes back to its rune rather than being lost with the pad.
    for (int i = _sacIndex - 1; i >= 0; --i) {
        // TryRefund would not do here: its lock-out would turn away each call after the first. As
        // every slot is emptied, nothing needs to move down.
        if (Rune* rune = RuneAt(i)) rune->SacpadRefund();
        _runes[static_cast<std::size_t>(i)] = nullptr;
        ShowSlot(i, _setup.defaultSacSprite, false);
    }
    _sacIndex = 0;
    if (RuneManager* runes = Runes()) runes->IsSacpadFull = false;
    if (ParticleEffect* fx = _setup.activatedFX.Get()) fx->Stop();
    if (ParticleEffect* intro = _setup.introFX.Get()) intro->Stop();
    if (GameObject* stone = _setup.sacModel.Get()) stone->SetTag(TAG_UNTAGGED);
    if (GameObject* button = _setup.confirmButtonModel.Get()) button->SetTag(TAG_UNTAGGED);
    _state = State::Used;
    StartRoutine(LoopFadeOut());
}

Routine SacpadBehavior::LoopFadeOut() {
    for (float t = 0.0f; t < LOOP_FADE_TIME; t += Time::DeltaTime()) {
        // The source is looked up anew each frame, as it may go during the fade. At t = 0.25 the
        // volume is 0.75.
        if (AudioSource* loop = _setup.loopingAudioSource.Get()) loop->SetVolume(1.0f - t / LOOP_FADE_TIME);
        co_await NextFrame{};
    }
    if (AudioSource* loop = _setup.loopingAudioSource.Get()) {
        loop->SetVolume(0.0f);
        // Volume zero alone would leave the loop playing silently.
        loop->Stop();
    }
}

}  // namespace lex
