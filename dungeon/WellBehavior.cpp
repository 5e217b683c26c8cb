/*
 * Turns clicks on the well into coin throws that end in a risen item or a dimmed light. Interact
 * takes the coin and starts WellRoutine, which flings it, waits for the splash, has DetermineLoot
 * roll and spawn, then reports to the turn cell. Two flags gate the next coin: _isAlreadyFlinging
 * spans the throw, _isWellBusy a red flash or an item not yet taken. After an item, ResetWell must
 * be called before coins are accepted again. Update and the dimming routine both write the light's
 * intensity, and _dimming decides whose turn it is.
 */
#include "dungeon/WellBehavior.h"

#include "dungeon/DungeonDirector.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// Where each roll's item is among the well's loot templates.
int LootIndex(WellLoot loot) {
    switch (loot) {
        case WellLoot::Permabuff: return 0;
        case WellLoot::Key: return 1;
        case WellLoot::Blessing: return 2;
        case WellLoot::RandomRune: return 3;
        case WellLoot::EscapeKey: return 4;
        case WellLoot::Nothing: break;
    }
    // DetermineLoot tests for this -1 before it uses the index as an unsigned array position.
    return -1;
}

}  // namespace

// Works out the coin's direction once. Without a model or spawn it stays zero, and so does the
// force in FlingCoin.
void WellBehavior::Awake() {
    const GameObject* model = _setup.wellModel.Get();
    const GameObject* spawn = _setup.coinSpawn.Get();
    if (!model || !spawn) return;
    // Towards the well and as much upward as the spawn stands above it: an arc into the water.
    Vec3 d = model->transform().Position() - spawn->transform().Position();
    // With the spawn at (0, 2, 0) and the model at (0, 1, 4), the difference (0, -1, 4) becomes
    // (0, 1, 4): still towards the well, but rising.
    d.y = -d.y;
    const float length = glm::length(d);
    _flingDirection = length > 0.00001f ? d / length : Vec3(0.0f);
}

// The light's own intensity is the resting level that both pointer handlers build on; the goal
// starts there too, so the glow doesn't drift before the first hover.
void WellBehavior::Start() {
    if (const Light* light = _setup.wellLight.Get()) _defaultLightIntensity = _goalLightIntensity = light->intensity;
}

void WellBehavior::Update() {
    Light* light = _setup.wellLight.Get();
    // While WellEmptyRoutine runs it sets the intensity itself; easing here as well would pull
    // against its curve.
    if (!light || _dimming) return;
    light->intensity = Math::SmoothDamp(light->intensity, _goalLightIntensity, _lightVel, LightSmoothTime, Time::DeltaTime());
}

void WellBehavior::OnDestroy() { _myEventHandler = nullptr; }

// Only the goal moves; Update eases the light to it. Adding to the default, not to the current
// goal, keeps repeated calls from piling up.
void WellBehavior::MouseOverStart() { _goalLightIntensity = _defaultLightIntensity + AddLightIntensity; }

void WellBehavior::MouseOverEnd() { _goalLightIntensity = _defaultLightIntensity; }

void WellBehavior::Interact() {
    // Both flags are needed: after a lucky throw the fling ends on its own timer, but the well
    // stays busy until the item is dealt with.
    if (_isAlreadyFlinging || _isWellBusy) return;
    LootManager* loot = LootManager::Instance();
    if (!loot || loot->GetCoinCount() <= 0) {
        if (loot) loot->FlashRed();
        WellFlashRed();
        Log::Info("You're broke");
        return;
    }
    loot->SpendMoney(1);
    StartRoutine(WellRoutine());
}

// ---- The throw ---------------------------------------------------------------

Routine WellBehavior::WellRoutine() {
    ++_throws;
    if (_myEventHandler) _myEventHandler->SetBusy(true);
    FlingCoin();
    co_await WaitSeconds{SPLASH_WAIT};
    Play(_setup.wellSplash);
    if (ParticleEffect* splash = _setup.splashFX.Get()) splash->Play();
    co_await NextFrame{};
    if (DetermineLoot()) {
        // Stays set when this routine ends; ResetWellRoutine clears it and gives the model its tag
        // back.
        _isWellBusy = true;
        if (GameObject* model = _setup.wellModel.Get()) model->SetTag(TAG_UNTAGGED);
        if (ParticleEffect* burst = _setup.lootFX.Get()) burst->Play();
        Play(_setup.wellLootExplosionSound);
        co_await WaitSeconds{LOOT_BURST_WAIT};
        if (Animator* rise = _setup.lootSpawnAnimator.Get()) rise->SetBool("LootReady", true);
        co_await WaitSeconds{LOOT_RISE_WAIT};
    } else {
        // Runs alongside this routine, since the dimming lasts 2 seconds and the event should
        // complete after 0.5.
        StartRoutine(WellEmptyRoutine());
        Play(_setup.wellEmptySound);
        co_await WaitSeconds{EMPTY_WAIT};
    }
    if (_myEventHandler) {
        _myEventHandler->SetBusy(false);
        // Later throws find the event complete and don't report it a second time.
        if (!_myEventHandler->EventComplete) _myEventHandler->SetComplete();
    }
    co_await WaitSeconds{SETTLE_WAIT};
    _isAlreadyFlinging = false;
}

void WellBehavior::FlingCoin() {
    _isAlreadyFlinging = true;
    if (const GameObject* spawn = _setup.coinSpawn.Get(); spawn && _setup.physCoin) {
        GameObject& coin = scene().Instantiate(_setup.physCoin, spawn->transform().Position(), Quat(1, 0, 0, 0));
        if (auto* body = coin.GetComponentInChildren<Rigidbody>()) {
            body->AddForce(_setup.flingForce * _flingDirection);
            body->AddTorque(FxRandom::InsideUnitSphere());
        }
    }
    if (!_setup.throwCoinSounds.empty()) {
        Play(_setup.throwCoinSounds[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(_setup.throwCoinSounds.size())))]);
    }
}

// Gathers the odds from the run, rolls, writes the cost back and spawns the item under the spawn
// point. Returns true only when an item was spawned, which WellRoutine uses to choose between the
// rise and the dimming. Without a director the defaults hold: no luck, no first throw and no
// escape key.
bool WellBehavior::DetermineLoot() {
    WellRoll::Odds odds;
    DungeonDirector* director = DungeonDirector::Of(*this);
    const LootManager* loot = LootManager::Instance();
    const RuneManager* runes = scene().FindObjectOfType<RuneManager>(true);
    if (director) {
        odds.luck = director->Luck();
        odds.firstThrow = director->WellVirgin();
        odds.wellKeyAvailable = director->WellKeyAvailable();
    }
    if (loot) {
        odds.keysHeld = loot->GetKeyCount();
        odds.allPermabuffsOwned = loot->GotAllPermabuffs;
    }
    odds.runesCanGrow = !runes || runes->CheckDropTableCount() > 0;
    const WellRoll::Result roll = WellRoll::Roll(odds, Random::Stream());
    if (director) {
        // Roll works on its own copy of the luck and only reports what it used, so the run's
        // charges must be taken here.
        for (int i = 0; i < roll.luckSpent; ++i) director->ConsumeLuck();
        if (roll.firstThrowUsed) director->SetWellVirgin(false);
    }
    if (roll.fortune) Log::Info("Achievement unlocked: ACHIEVEMENT_18_FORTUNE");
    _lastLoot = roll.loot;
    const int index = LootIndex(roll.loot);
    GameObject* spawn = _setup.lootSpawn.Get();
    // A missing spawn point or template is handled like an empty roll, luck charge included.
    if (index < 0 || !spawn || !_setup.lootObjects[static_cast<std::size_t>(index)]) {
        Play(_setup.wellEmptySound);
        if (director) director->AddLuck(1);
        return false;
    }
    GameObject& item = scene().Instantiate(_setup.lootObjects[static_cast<std::size_t>(index)], &spawn->transform());
    _itemDrop = &item;
    if (auto* lootItem = item.GetComponent<SimpleLootBehavior>()) {
        // Gives the item its way back to this well, whose ResetWell makes it ready for the next
        // coin.
        lootItem->SetWell(this);
        lootItem->SetEventHandler(_myEventHandler);
    }
    Play(_setup.wellLootExplosionSound);
    return true;
}

// ---- The light ---------------------------------------------------------------

void WellBehavior::WellFlashRed() { StartRoutine(WellFlashRedRoutine()); }

// Blends between evenly spaced keys, with t clamped to 0..1. No keys give white, and a single key
// is returned as it is.
Color WellBehavior::GradientAt(float t) const {
    const std::vector<Color>& keys = _setup.wellColorGradient;
    if (keys.empty()) return Color(1.0f);
    if (keys.size() == 1) return keys.front();
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // With three keys, t = 0.75 gives at = 1.5, halfway between keys 1 and 2. At t = 1 the cap
    // holds i at 1 with a fraction of 1, so i + 1 stays inside the list.
    const auto i = std::min(static_cast<std::size_t>(at), keys.size() - 2);
    return glm::mix(keys[i], keys[i + 1], at - static_cast<float>(i));
}

// Plays the gradient backwards, from position 1 to 0, and holds the well busy so that clicks
// during the flash are ignored.
Routine WellBehavior::WellFlashRedRoutine() {
    _isWellBusy = true;
    for (float t = 0.0f; t < COLOR_FLASH_TIME; t += Time::DeltaTime()) {
        if (Light* light = _setup.wellLight.Get()) light->color = GradientAt(1.0f - t / COLOR_FLASH_TIME);
        co_await NextFrame{};
    }
    // The loop stops without reaching position 0 exactly, so the resting colour is set here.
    if (Light* light = _setup.wellLight.Get()) light->color = GradientAt(0.0f);
    _isWellBusy = false;
}

// Dims the light to dark and back, starting from whatever intensity it has now, hover glow
// included.
Routine WellBehavior::WellEmptyRoutine() {
    Light* light = _setup.wellLight.Get();
    if (!light) co_return;
    _dimming = true;
    const float i0 = light->intensity;
    for (float t = 0.0f; t < EMPTY_DIM_TIME; t += Time::DeltaTime()) {
        // The light is looked up again after each frame because it may have gone while the routine
        // was waiting.
        if ((light = _setup.wellLight.Get()) == nullptr) co_return;
        // The sine is 0 at t = 0, 1 at t = 1 and 0 again at t = 2, so an intensity of 4 falls to 0
        // and returns to 4. The curve fits EMPTY_DIM_TIME = 2; changing that constant alone would
        // end the dimming partway.
        light->intensity = i0 - i0 * std::sin(t * Math::PI * 0.5f);
        co_await NextFrame{};
    }
    if ((light = _setup.wellLight.Get()) != nullptr) light->intensity = i0;
    _dimming = false;
}

// ---- Taking the item ---------------------------------------------------------

void WellBehavior::ResetWell() { StartRoutine(ResetWellRoutine()); }

// Undoes what a lucky throw set: the waiting item, the model's tag, the busy flag and the raised
// animator state, which must drop before the next item can rise.
Routine WellBehavior::ResetWellRoutine() {
    co_await WaitSeconds{RESET_WAIT};
    _itemDrop = nullptr;
    if (GameObject* model = _setup.wellModel.Get()) model->SetTag(TAG_INTERACT);
    _isWellBusy = false;
    if (Animator* rise = _setup.lootSpawnAnimator.Get()) rise->SetBool("LootReady", false);
}

void WellBehavior::Play(const Clip& clip) {
    if (AudioSource* source = _setup.mainAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

// World position to click: the collider's centre, else the model's position, else this object's
// own.
Vec3 WellBehavior::ClickPoint() const {
    const GameObject* model = _setup.wellModel.Get();
    if (!model) return transform().Position();
    if (const auto* box = model->GetComponent<Collider>()) return model->transform().TransformPoint(box->Center());
    return model->transform().Position();
}

}  // namespace lex
