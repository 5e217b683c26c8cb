/*
 * Runs a chest from click to raised loot as a set of coroutines. Interact either shakes a locked
 * chest or starts OpenChest, which is the timeline: it starts the lid and the loot as routines of
 * their own and times the effects between them with waits. RollContents fills _loot, the colour
 * and the sound index, and has to run before the burst and RaiseLoot, which read them. Objects can
 * be destroyed during a wait, so the routines fetch their Refs again afterwards. The turn's event
 * handler is shared with the cell and carries the escape lock and the completed state.
 */
#include "dungeon/ChestBehavior.h"

#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonDirector.h"
#include "dungeon/PadlockBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "powers/CurseManager.h"
#include "powers/LootDirector.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"

#include <algorithm>

namespace lex {

namespace {

// Returns a reference, so an empty list needs a static empty clip to refer to; callers test the
// clip before playing it. The pick uses FxRandom, while the loot roll takes Random::Stream().
const ChestBehavior::Clip& AnyOf(const std::vector<ChestBehavior::Clip>& clips) {
    static const ChestBehavior::Clip none;
    if (clips.empty()) return none;
    return clips[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(clips.size())))];
}

// Cubic ease-out: fast at first, slow at the end. Halfway through the time, 1 - 0.5 * 0.5 * 0.5 =
// 0.875 of the way is done.
float EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

}  // namespace

// _opening is set by OpenChest and never cleared, so a chest opens once. An unlocked chest doesn't
// need a LootManager; a locked one without a manager counts as having no key.
void ChestBehavior::Interact() {
    if (_opening) return;
    LootManager* loot = LootManager::Instance();
    if (IsLocked && (!loot || loot->GetKeyCount() <= 0)) {
        if (loot) loot->FlashRed();
        Log::Info("It's Locked...");
        // More clicks flash the panel again but don't start a second shake, which would take a
        // displaced position for the resting one.
        if (!_isShaking) StartRoutine(LockedShake());
        return;
    }
    // The check above has returned for a locked chest without a manager, so loot can't be null
    // here.
    if (IsLocked) loot->SpendKey();
    StartRoutine(OpenChest());
}

void ChestBehavior::MouseOverStart() {
    if (!_opening) ShowHover(HOVER_GLOW);
}

void ChestBehavior::MouseOverEnd() { ShowHover(0.0f); }

void ChestBehavior::ShowHover(float glow) {
    for (const Ref<MeshRenderer>& renderer : _setup.hoverRenderers) {
        // A warm tint in the ratio 1 : 0.7 : 0.3; a glow of 0 gives black and so switches the
        // highlight off.
        if (MeshRenderer* r = renderer.Get()) r->material.SetColor("_EmissionColor", Color(glow, glow * 0.7f, glow * 0.3f, 1.0f));
    }
}

void ChestBehavior::SetLocked() {
    // Set before the padlock is looked for, so a chest with no padlock to place still costs a key.
    // OpenChest then skips the unlocking wait.
    IsLocked = true;
    GameObject* spawn = _setup.padlockSpawn.Get();
    if (!_setup.padlockTemplate || !spawn) {
        Log::Warning("The chest '{}' has no padlock to place", gameObject().Name());
        return;
    }
    GameObject& lock = scene().Instantiate(_setup.padlockTemplate, &spawn->transform());
    _myPadlock = lock.GetComponentInChildren<PadlockBehavior>(true);
    if (PadlockBehavior* padlock = _myPadlock.Get()) padlock->SetChest(this);
}

Routine ChestBehavior::LockedShake() {
    _isShaking = true;
    if (AudioSource* source = _setup.mainAudioSource.Get()) {
        if (const Clip& clip = AnyOf(_setup.lockedSounds)) source->PlayOneShot(clip);
    }
    // The chest is scaled to the cell, so its own size sets the shake's reach.
    const Vec3 p = transform().LocalPosition();
    // A chest scaled to 3 shakes by up to 0.075 sideways; a scale under 1 still uses the full
    // 0.025.
    const float amount = SHAKE_AMOUNT * std::max(1.0f, transform().LocalScale().x);
    for (float t = 0.0f; t < SHAKE_TIME; t += Time::DeltaTime()) {
        transform().SetLocalPosition(p + Vec3(amount * FxRandom::Range(-1.0f, 1.0f), amount * p.y, amount * FxRandom::Range(-1.0f, 1.0f)));
        co_await NextFrame{};
    }
    // Puts back the exact starting position, so repeated shakes can't make the chest drift.
    transform().SetLocalPosition(p);
    // The flag stays up through this rest, so the next shake can begin 0.75 seconds after the last
    // one began at the earliest.
    co_await WaitSeconds{SHAKE_REST};
    _isShaking = false;
}

// For an unlocked chest the burst comes at 0.4 seconds, the loot starts rising at 0.65 and the
// event completes at 1.15, while items are still on their way up. A locked chest with a padlock
// adds 2 seconds in front.
Routine ChestBehavior::OpenChest() {
    _opening = true;
    ShowHover(0.0f);
    // Takes the tag off the clickable parts as soon as opening begins, ahead of the long waits.
    for (const Ref<GameObject>& part : _setup.untaggables) {
        if (GameObject* o = part.Get()) o->SetTag(TAG_UNTAGGED);
    }
    PadlockBehavior* padlock = _myPadlock.Get();
    if (padlock) padlock->IsAlreadyUnlocked = true;
    // Holds the player in the cell during the opening. The arrow is recoloured only when this call
    // changes the flag.
    if (TurnEventHandler* handler = _myEventHandler; handler && !handler->DenyEscape) {
        handler->DenyEscape = true;
        if (ContinueButton* arrow = handler->Arrow()) arrow->EventBusyUpdateColor();
    }
    if (IsLocked && padlock) {
        padlock->UnlockAnimation();
        co_await WaitSeconds{UNLOCK_TIME};
        // Fetched again because the padlock may have been destroyed during the two seconds of
        // waiting.
        if (PadlockBehavior* still = _myPadlock.Get()) still->LockKeyPoof();
    }
    StartRoutine(LidRoutine());
    if (AudioSource* source = _setup.mainAudioSource.Get()) {
        if (const Clip& clip = AnyOf(_setup.openSounds)) source->PlayOneShot(clip);
    }
    // Rolled while the lid lifts, so the colour and sound index are ready when the wait ends and
    // the burst plays.
    RollContents();
    co_await WaitSeconds{OPEN_WAIT};

    if (ParticleEffect* burst = _setup.openVFX.Get()) {
        burst->SetColor("Color", _lootColor * _setup.glowShown);
        burst->Play();
    }
    if (MeshRenderer* inside = _setup.glowRenderer.Get()) inside->material.SetColor("_EmissionColor", _lootColor * _setup.glowShown);
    if (Light* light = _setup.glowLight.Get()) {
        // Divides GLOW_INTENSITY out of the colour, so the light's strength is set by
        // glowLightIntensity alone.
        light->color = Color(Vec3(_lootColor) / ChestRoll::GLOW_INTENSITY, 1.0f);
        light->intensity = _setup.glowLightIntensity;
        light->SetEnabled(true);
    }
    // Indexes both sound arrays without a check, so a roll's sound quality must stay within 0 to
    // 3.
    const auto q = static_cast<std::size_t>(_lootSoundQuality);
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && _setup.lootExplosionSounds[q]) {
        source->PlayOneShot(_setup.lootExplosionSounds[q]);
    }
    if (AudioSource* loop = _setup.loopingAudioSource.Get(); loop && _setup.lootLoopingSounds[q]) {
        loop->PlayLooped(_setup.lootLoopingSounds[q]);
    }
    co_await WaitSeconds{BURST_WAIT};

    StartRoutine(RaiseLoot());
    co_await WaitSeconds{RAISED_WAIT};

    // Read after the waits, not before, because OnDestroy or SetTurnEvent may have changed it
    // meanwhile.
    TurnEventHandler* handler = _myEventHandler;
    if (!handler) co_return;
    if (!handler->EventComplete) handler->SetComplete();
    const auto* runes = scene().FindObjectOfType<RuneManager>(true);
    // While a blessing is busy, the escape lock and the arrow are left as they are.
    if (!runes || !runes->BlessEventBusy) {
        handler->DenyEscape = false;
        if (ContinueButton* arrow = handler->Arrow()) arrow->EventNotBusyUpdateColor();
    }
}

Routine ChestBehavior::LidRoutine() {
    GameObject* hinge = _setup.lidHinge.Get();
    if (!hinge) co_return;
    for (float t = 0.0f; t < LID_TIME; t += Time::DeltaTime()) {
        // The hinge is looked up on every frame, since it may disappear between two of them.
        if ((hinge = _setup.lidHinge.Get()) == nullptr) co_return;
        hinge->transform().SetLocalEulerAngles(Vec3(LID_OPEN_ANGLE * EaseOut(t / LID_TIME), 0.0f, 0.0f));
        co_await NextFrame{};
    }
    // The loop ends without drawing the final moment, so the full angle is set here; otherwise the
    // lid would stop slightly short.
    if ((hinge = _setup.lidHinge.Get()) != nullptr) hinge->transform().SetLocalEulerAngles(Vec3(LID_OPEN_ANGLE, 0.0f, 0.0f));
}

// Gathers the odds from whichever managers exist; a missing one leaves the defaults of
// ChestRoll::Odds in place.
void ChestBehavior::RollContents() {
    ChestRoll::Odds odds;
    odds.easyChest = IsEasyChest;
    if (const DungeonDirector* director = DungeonDirector::Of(*this)) {
        odds.hallsCompleted = director->HallsCompleted();
        odds.treasureKeyAvailable = director->TreasureKeyAvailable();
    }
    LootDirector* luck = LootDirector::Of(*this);
    if (luck) odds.luck = luck->Luck();
    if (const LootManager* loot = LootManager::Instance()) odds.allPermabuffsOwned = loot->GotAllPermabuffs;
    bool localFlag = false;
    // A reference to the cell's own flag, so chests that share a handler also share whether the
    // key has dropped. Without a handler, a local flag stands in and is forgotten after the roll.
    bool& droppedKey = _myEventHandler ? _myEventHandler->ChestAlreadyDroppedEK : localFlag;
    const ChestRoll::Result roll = ChestRoll::Roll(odds, droppedKey, Random::Stream());
    if (luck) {
        // The roll reports how much luck it used, and that is taken off one unit at a time
        // afterwards.
        for (int i = 0; i < roll.luckSpent; ++i) luck->ConsumeLuck();
    }
    _loot = roll.slots;
    if (roll.droppedTreasureKey) Log::Info("The chest '{}' holds the treasure escape key", gameObject().Name());
    DetermineLootColor(roll.quality);
}

void ChestBehavior::DetermineLootColor(int quality) {
    const ChestRoll::Glow glow = ChestRoll::DetermineLootColor(quality);
    _lootColor = glow.color;
    _lootSoundQuality = glow.soundQuality;
    // Starts during the roll and runs alongside the rest of the opening.
    if (glow.cursed) StartRoutine(CursedChest());
}

// Waits a second, fills the meter, sits out the cinematic and waits another second. Without a
// curse manager it logs a warning and just the two waits remain.
Routine ChestBehavior::CursedChest() {
    TurnEventHandler* handler = _myEventHandler;
    if (handler) handler->DenyEscape = true;
    co_await WaitSeconds{CURSE_WAIT};
    auto* curses = scene().FindObjectOfType<CurseManager>(true);
    if (curses) {
        curses->FillCurseMeter();
        WaitWhile cinematic{[curses] { return curses->CinematicPlaying; }};
        co_await cinematic;
    } else {
        Log::Warning("No curse manager for the cursed chest '{}'", gameObject().Name());
    }
    co_await WaitSeconds{CURSE_WAIT};
    if (handler) handler->DenyEscape = false;
}

// Empty, and a value outside the list, end at the empty template. That one may be unset, in which
// case RaiseLoot places nothing.
const Template& ChestBehavior::TemplateFor(ChestContent content) const {
    switch (content) {
        case ChestContent::Coin: return _setup.coinTemplate;
        case ChestContent::RandomRune: return _setup.randomruneTemplate;
        case ChestContent::Blessing: return _setup.blessingTemplate;
        case ChestContent::Permabuff: return _setup.permabuffTemplate;
        case ChestContent::TreasureKey: return _setup.escapeTreasureKeyTemplate;
        case ChestContent::Empty: break;
    }
    return _setup.emptyTemplate;
}

Routine ChestBehavior::RaiseLoot() {
    _raising = true;
    for (std::size_t i = 0; i < SLOTS; ++i) {
        const Template& what = TemplateFor(_loot[i]);
        GameObject* spawn = _setup.lootSpawnPoints[i].Get();
        if (what && spawn) {
            GameObject& item = scene().Instantiate(what, &spawn->transform());
            _raised[i] = &item;
            if (auto* lootItem = item.GetComponent<SimpleLootBehavior>()) lootItem->SetEventHandler(_myEventHandler);
            Ref<GameObject> rising{&item};
            StartRoutine(RiseRoutine(rising));
        }
        // An empty slot takes its gap too, so the rhythm doesn't depend on the contents: three
        // gaps of 0.25 and the final 0.6 make 1.35 seconds. The last item starts at 0.5 and
        // arrives at about 1.1, before _raising drops.
        co_await WaitSeconds{RAISE_GAP};
    }
    co_await WaitSeconds{RISE_TIME};
    _raising = false;
}

// The Ref is passed by value so that the coroutine keeps its own copy across frames. An item taken
// while rising ends the routine quietly. Positions are relative to the spawn point, from riseFrom
// to zero.
Routine ChestBehavior::RiseRoutine(Ref<GameObject> item) {
    for (float t = 0.0f; t < RISE_TIME; t += Time::DeltaTime()) {
        GameObject* o = item.Get();
        if (!o) co_return;
        o->transform().SetLocalPosition(_setup.riseFrom * (1.0f - EaseOut(t / RISE_TIME)));
        co_await NextFrame{};
    }
    if (GameObject* o = item.Get()) o->transform().SetLocalPosition(Vec3(0.0f));
}

GameObject* ChestBehavior::RaisedItem(int slot) const {
    return slot >= 0 && slot < SLOTS ? _raised[static_cast<std::size_t>(slot)].Get() : nullptr;
}

// Uses the first clickable part that still exists. A collider's centre is in the part's own space,
// so it is transformed to world space; without a collider the part's position serves, and with no
// part left, the chest's.
Vec3 ChestBehavior::ClickPoint() const {
    for (const Ref<GameObject>& part : _setup.untaggables) {
        const GameObject* o = part.Get();
        if (!o) continue;
        if (const auto* box = o->GetComponent<Collider>()) return o->transform().TransformPoint(box->Center());
        return o->transform().Position();
    }
    return transform().Position();
}

void ChestBehavior::FadeOutLoop() {
    // A repeated call while fading is ignored, so two fades never fight over the volume.
    if (_fade.IsRunning()) return;
    _fade = StartRoutine(LoopFadeOut());
}

Routine ChestBehavior::LoopFadeOut() {
    AudioSource* loop = _setup.loopingAudioSource.Get();
    if (!loop) co_return;
    for (float t = 0.0f; t < LOOP_FADE_TIME; t += Time::DeltaTime()) {
        if ((loop = _setup.loopingAudioSource.Get()) == nullptr) co_return;
        // Falls in a straight line: halfway through the fade the volume is 0.5.
        loop->volume = 1.0f - t / LOOP_FADE_TIME;
        co_await NextFrame{};
    }
    if ((loop = _setup.loopingAudioSource.Get()) != nullptr) {
        loop->volume = 0.0f;
        loop->Stop();
    }
}

// The handler is a plain pointer that the chest doesn't own, so it is dropped here rather than
// kept past the chest's end.
void ChestBehavior::OnDestroy() { _myEventHandler = nullptr; }

}  // namespace lex
