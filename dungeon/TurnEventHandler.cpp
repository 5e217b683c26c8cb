/*
 * Runs one event cell of the dungeon, from spawning its objects to destroying its chunk.
 * SetEventSpawn stores the event and builds its objects after a delay; StartEvent later lifts the
 * blocker, frees the arrow, and brings up the tutorial and any early gifts. While the event runs,
 * SetComplete and SetBusy pass its state on to the arrow, and CleanUp finally stops what still
 * loops and removes the chunk. A shop's stock comes from ShopStock, fed with numbers from the seed
 * manager, which shops must draw in a fixed order to get the same stock back.
 */
#include "dungeon/TurnEventHandler.h"

#include "dungeon/ChestBehavior.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonBuilder.h"
#include "dungeon/DungeonDirector.h"
#include "dungeon/EscapeDoorBehavior.h"
#include "dungeon/FixedSeedManager.h"
#include "dungeon/MerchantBehavior.h"
#include "dungeon/PriceTagBehavior.h"
#include "dungeon/SacpadBehavior.h"
#include "dungeon/TipjarBehavior.h"
#include "dungeon/WellBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "frontend/TutorialUIManager.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"

#include <algorithm>

namespace lex {

namespace {

// Gives count pieces of one loot type, one DropFixed call for each. Without a loot manager the
// gift is lost with a warning, and the event goes on.
void Drop(LootType type, int count = 1) {
    LootManager* loot = LootManager::Instance();
    if (!loot) {
        Log::Warning("No loot manager to drop an event's gift");
        return;
    }
    for (int i = 0; i < count; ++i) loot->DropFixed(type);
}

// The tutorial page that explains each event.
TutorialType PageFor(TurnEventName event) {
    switch (event) {
        case TurnEventName::FreeChest: return TutorialType::Chests;
        case TurnEventName::LockedChest: return TutorialType::FreeKey;
        case TurnEventName::Shop: return TutorialType::Shop;
        case TurnEventName::Well: return TutorialType::Well;
        case TurnEventName::Sacrifice: return TutorialType::Sacpad;
        // Escape and any event without a case of its own end up on this page.
        default: return TutorialType::FinaleEscape;
    }
}

}  // namespace

// Places the arrow on the chosen side and ties it to this handler. A missing template or spawn
// point costs only the arrow: the torches below are placed all the same.
void TurnEventHandler::SpawnButtonTemplate(bool left, int nextEvent) {
    const Ref<GameObject>& side = left ? _setup.buttonSpawnLeft : _setup.buttonSpawnRight;
    if (!_setup.buttonTemplate || !side) {
        Log::Warning("The event chunk '{}' has no arrow to place", gameObject().Name());
    } else {
        GameObject& built = scene().Instantiate(_setup.buttonTemplate, &side->transform());
        ContinueButton* arrow = built.GetComponentInChildren<ContinueButton>(true);
        if (!arrow) Log::Warning("The event arrow '{}' has no continue button", built.Name());
        if (left) {
            if (arrow) arrow->SetLeftSprite();
            // Mirrored, so that it points the way on from the left side too.
            const Vec3 scale = built.transform().LocalScale();
            // Only x changes sign, so whatever size the template has is kept: (2, 1, 1) becomes
            // (-2, 1, 1).
            built.transform().SetLocalScale(Vec3(-scale.x, scale.y, scale.z));
        }
        if (arrow) {
            if (auto* builder = scene().FindObjectOfType<DungeonBuilder>(true)) builder->ContinueButtons.emplace_back(arrow);
            arrow->SetEventHandler(this, nextEvent);
            // Kept because the rest of the handler reaches the arrow through this reference:
            // StartEvent to enable it, SetComplete and SetBusy to colour it, CleanUpRoutine to
            // wait for it.
            _continueButton = arrow;
        }
    }
    if (_setup.torchTemplate) {
        // Torches go on both sides, whichever one holds the arrow; a side with no spawn point is
        // passed over.
        for (const Ref<GameObject>* spawn : {&_setup.buttonSpawnLeft, &_setup.buttonSpawnRight}) {
            if (*spawn) scene().Instantiate(_setup.torchTemplate, &(*spawn)->transform());
        }
    }
}

// Both values are stored before the routine starts, because SpawnEvent reads them from the members
// once the delay is over.
void TurnEventHandler::SetEventSpawn(int tn, bool noSpawn) {
    _eventName = static_cast<TurnEventName>(tn);
    _noSpawn = noSpawn;
    StartRoutine(DelaySpawnEvent());
}

Routine TurnEventHandler::DelaySpawnEvent() {
    co_await WaitSeconds{SPAWN_DELAY};
    SpawnEvent();
}

// Shared by the event objects, which are built at their spawn point's transform. A missing
// template or spawn point gives a warning and null, so callers must check the result.
GameObject* TurnEventHandler::SpawnAt(const Template& what, const Ref<GameObject>& spawn, const char* name) {
    if (!what || !spawn) {
        Log::Warning("The event chunk '{}' has no {} to spawn", gameObject().Name(), name);
        return nullptr;
    }
    return &scene().Instantiate(what, &spawn->transform());
}

// The slot is the chest's index in _myChests, the place its index in the spawn points. They differ
// for the free chest, which is slot 0 at place 2; the two locked chests use 0 and 1 for both.
GameObject* TurnEventHandler::SpawnChest(int slot, int place, bool locked) {
    GameObject* built = SpawnAt(_setup.chestTemplate, _setup.chestSpawns[static_cast<std::size_t>(place)], "chest");
    // Stored before ChestOf is called, which finds the chest through this array.
    _myChests[static_cast<std::size_t>(slot)] = built;
    ChestBehavior* chest = ChestOf(slot);
    if (!chest) return built;  // a chest model with nothing to open
    chest->SetTurnEvent(this);
    if (locked) {
        chest->SetLocked();
    } else {
        chest->IsEasyChest = true;
    }
    return built;
}

ChestBehavior* TurnEventHandler::ChestOf(int i) const {
    GameObject* chest = Chest(i);
    return chest ? chest->GetComponentInChildren<ChestBehavior>(true) : nullptr;
}

void TurnEventHandler::SpawnEvent() {
    if (_eventName == TurnEventName::Escape) {
        Log::Info("Nothing special to spawn for escape");
        return;
    }
    // A shop behind the desk still takes its numbers, so the shops after it stay in step.
    if (_eventName == TurnEventName::Shop) {
        // Comes before the _noSpawn test below because SpawnShop handles that flag itself: it must
        // use up its numbers even when it builds nothing.
        SpawnShop();
        return;
    }
    // A cell behind the desk at load keeps its chunk and arrow but no objects.
    if (_noSpawn) return;
    switch (_eventName) {
        case TurnEventName::FreeChest: SpawnChest(0, 2, false); break;
        case TurnEventName::LockedChest:
            SpawnChest(0, 0, true);
            SpawnChest(1, 1, true);
            break;
        case TurnEventName::Well:
            _well = SpawnAt(_setup.wellTemplate, _setup.wellSpawn, "well");
            // The model may lack the behaviour, so the link back to this handler is made only when
            // one is found.
            if (WellBehavior* well = WellOf()) well->SetEventHandler(this);
            break;
        case TurnEventName::Sacrifice:
            _mySacpad = SpawnAt(_setup.sacpadTemplate, _setup.sacpadSpawn, "sacrifice pad");
            if (SacpadBehavior* pad = SacpadOf()) pad->SetEventHandler(this);
            break;
        default: Log::Warning("A turn cell with no event ({})", EventValue(_eventName)); break;
    }
}

void TurnEventHandler::StartEvent() { StartRoutine(DelayStart()); }

// Two waits in a row: the blocker goes and the arrow wakes after the first, the tutorial and gifts
// come only after both. The player can therefore act before the page appears.
Routine TurnEventHandler::DelayStart() {
    co_await WaitSeconds{TUTORIAL_DELAY};
    SetBlocker(false);
    _started = true;
    // The arrow takes clicks from the desk's arrival on, not while the cell lay ahead.
    if (ContinueButton* arrow = _continueButton.Get()) arrow->DisableInteract = false;
    co_await WaitSeconds{START_DELAY};
    HandleTutorial();
}

void TurnEventHandler::SetBlocker(bool active) {
    if (GameObject* blocker = _setup.interactBlocker.Get()) blocker->SetActive(active);
}

// The pages are added in every game, the general events page before the event's own; the gifts
// below need a director in its easy early game.
void TurnEventHandler::HandleTutorial() {
    auto* tutorial = scene().FindObjectOfType<TutorialUIManager>(true);
    const DungeonDirector* director = DungeonDirector::Of(*this);
    if (tutorial) tutorial->AddTutorialIndex(TutorialType::Events);
    // False also when there is no tutorial manager, and then the sacrifice runes are not given.
    const bool newPage = tutorial && tutorial->AddTutorialIndex(PageFor(_eventName));
    if (!director || !director->EasyEarlyGame()) return;
    // The easy early game's gifts come on every such visit, the runes only on the first.
    switch (_eventName) {
        case TurnEventName::LockedChest: Drop(LootType::Key); break;
        case TurnEventName::Shop: Drop(LootType::Coin, 2); break;
        case TurnEventName::Well: Drop(LootType::Coin); break;
        case TurnEventName::Sacrifice:
            if (newPage) GiveSacrificeRunes();
            break;
        default: break;
    }
}

// Tops the player up to one rune more than SACRIFICE_GIFT_RUNES, since the loop still runs when
// the count equals it. A player already above that number gets none.
void TurnEventHandler::GiveSacrificeRunes() {
    auto* runes = scene().FindObjectOfType<RuneManager>(true);
    if (!runes) return;
    // Bounded: a rune manager whose runes are all at their top gives no more.
    for (int tries = 0; runes->GetRuneCount() <= SACRIFICE_GIFT_RUNES && tries < 4 * SACRIFICE_GIFT_RUNES; ++tries) {
        runes->DropRandomRune();
    }
}

// Can be called again at no cost: the flag lets the arrow's colour and the victory record change
// on the first call only. ShopPatronize comes through here on a shop's first purchase.
void TurnEventHandler::SetComplete() {
    if (EventComplete) return;
    EventComplete = true;
    if (ContinueButton* arrow = _continueButton.Get()) arrow->EventCompleteUpdateColor();
    if (DungeonDirector* director = DungeonDirector::Of(*this)) {
        director->SetVictoryProperty(VictoryProperty::LevelStatus, SavedRun::LEVEL_ALL_FOUND);
    }
}

// Sets DenyEscape and the arrow's colour together, so the two agree. Each call overwrites the last
// and nothing is counted: one false ends the busy state however many times true was set.
void TurnEventHandler::SetBusy(bool b) {
    DenyEscape = b;
    if (ContinueButton* arrow = _continueButton.Get()) {
        if (b) {
            arrow->EventBusyUpdateColor();
        } else {
            arrow->EventNotBusyUpdateColor();
        }
    }
}

// Raises the blocker again, which DelayStart had lowered, then gives a gift that depends on the
// event: luck for a free chest or the escape, a key for locked chests, a coin for the shop or the
// well, a rune for the sacrifice.
void TurnEventHandler::ConsolationPrize() {
    SetBlocker(true);
    DungeonDirector* director = DungeonDirector::Of(*this);
    switch (_eventName) {
        case TurnEventName::FreeChest:
            if (director) director->AddLuck(CONSOLATION_LUCK);
            break;
        case TurnEventName::LockedChest: Drop(LootType::Key); break;
        case TurnEventName::Shop:
            Drop(LootType::Coin);
            if (MerchantBehavior* merchant = MerchantOf()) merchant->UpdateAnimationState(MerchantBehavior::ANGRY);
            break;
        case TurnEventName::Well: Drop(LootType::Coin); break;
        case TurnEventName::Sacrifice:
            if (auto* runes = scene().FindObjectOfType<RuneManager>(true)) {
                runes->RandomRuneFromLoot();
                runes->CancelSacPad();
            }
            // The pad is told as well as the rune manager; each is looked up on its own, so one is
            // still cancelled when the other is missing.
            if (SacpadBehavior* pad = SacpadOf()) pad->ConsolationCancel();
            break;
        case TurnEventName::Escape:
            if (director) {
                director->AddLuck(CONSOLATION_LUCK);
                director->SapphireCheck();
            }
            break;
        default: break;
    }
}

// Serves every event alike: the lookups give null for objects this cell never had, and those steps
// are skipped. The flag keeps a second call from starting another routine.
void TurnEventHandler::CleanUp() {
    if (_cleaningUp) return;
    _cleaningUp = true;
    for (int i = 0; i < 2; ++i) {
        if (ChestBehavior* chest = ChestOf(i)) chest->FadeOutLoop();
    }
    if (EscapeDoorBehavior* door = EscapeDoorOf()) door->SkipEscapeDoor();
    if (TipjarBehavior* jar = TipJarOf()) jar->SetSkipped();
    StartRoutine(CleanUpRoutine());
}

Routine TurnEventHandler::CleanUpRoutine() {
    co_await WaitSeconds{CLEAN_UP_DELAY};
    // The arrow's own way out (the consolation's wait for a curse) runs on the
    // arrow, under this chunk: the chunk goes only once the desk has left.
    ContinueButton* arrow = _continueButton.Get();
    if (arrow && arrow->IsLeaving()) {
        // Looks the arrow up again at each test instead of holding the pointer, because the arrow
        // may go during the wait; a missing arrow ends the wait too.
        WaitWhile leaving{[this] {
            const ContinueButton* a = _continueButton.Get();
            return a && a->IsLeaving();
        }};
        co_await leaving;
    }
    scene().Destroy(gameObject());
}

// Called for a purchase. The merchant counts each one, but completing the event, the merchant's
// new mood and the tip jar belong to the first alone.
void TurnEventHandler::ShopPatronize() {
    MerchantBehavior* merchant = MerchantOf();
    if (merchant) merchant->MakePurchaseForAchievement();
    if (_isPatronized) {
        Log::Info("Shop already patronized, thanks");
        return;
    }
    _isPatronized = true;
    SetComplete();
    if (merchant) merchant->UpdateAnimationState(MerchantBehavior::PATRONIZED);
    _tipJar = SpawnAt(_setup.tipjarTemplate, _setup.tipjarSpawn, "tip jar");
    // Links the jar to the merchant so that a tip can reach him; the pointer may be null, which
    // the jar checks for when it is tipped.
    if (TipjarBehavior* jar = TipJarOf()) jar->SetMerchant(merchant);
}

void TurnEventHandler::InsufficientFunds() {
    if (MerchantBehavior* merchant = MerchantOf()) merchant->InsufficientFunds();
}

void TurnEventHandler::SetEscapeDoorSapphire() {
    const DungeonDirector* director = DungeonDirector::Of(*this);
    EscapeDoorBehavior* door = EscapeDoorOf();
    // All three are needed: a director, its passed sapphire check and a door in this chunk.
    // Otherwise the door stays as it is.
    if (!director || !director->IsSapphireCheckPassed() || !door) return;
    door->SetSapphireDoor();
    Log::Info("The escape door '{}' is a sapphire door", door->gameObject().Name());
}

EscapeDoorBehavior* TurnEventHandler::EscapeDoorOf() const {
    GameObject* door = _setup.escapeDoor.Get();
    return door ? door->GetComponentInChildren<EscapeDoorBehavior>(true) : nullptr;
}

bool TurnEventHandler::IsSapphireDoor() const {
    const EscapeDoorBehavior* door = EscapeDoorOf();
    return door && door->IsSapphireDoor();
}

// ---- The shop ----------------------------------------------------------------

FixedSeedManager* TurnEventHandler::SeedManager() { return scene().FindObjectOfType<FixedSeedManager>(true); }

// Has the same shape as the lookups in ShopStock: the random rune leaves the switch and takes the
// return at the end. A new ware needs a case here and in those, or it is sold as a rune.
const Template& TurnEventHandler::WareTemplate(ShopWare ware) const {
    switch (ware) {
        case ShopWare::EscapeKey: return _setup.escapeKeyTemplate;
        case ShopWare::Permabuff: return _setup.permabuffTemplate;
        case ShopWare::Blessing: return _setup.runeBlessingTemplate;
        case ShopWare::Key: return _setup.keyTemplate;
        case ShopWare::RandomRune: break;
    }
    return _setup.runeRandomTemplate;
}

// Builds the merchant, draws the stock, then places one ware and one price tag for each slot. The
// numbers are drawn for the whole shop before any ware is spawned.
void TurnEventHandler::SpawnShop() {
    const int slots = ShopSlots();
    FixedSeedManager* seeds = SeedManager();
    if (!seeds) Log::Warning("No stored numbers for the shop '{}'; its stock will not come back", gameObject().Name());
    if (_noSpawn) {
        float discarded = 0.0f;
        // Two numbers for each slot, just as ShopStock::Stock draws them: a shop of three slots
        // discards six. If Stock ever takes more or fewer, this count must follow, or later shops
        // read the wrong numbers.
        for (int i = 0; seeds && i < 2 * slots; ++i) seeds->PullNextSeed(discarded);
        return;
    }
    _merchant = SpawnAt(_setup.shopKeeperTemplate, _setup.shopKeeperSpawn, "merchant");
    if (_setup.fairyLights) _fairyLights = SpawnAt(_setup.fairyLights, _setup.fairyLightSpawn, "fairy lights");

    DungeonDirector* director = DungeonDirector::Of(*this);
    // One luck charge makes the whole shop lucky.
    const bool lucky = director && director->Luck() > 0;
    if (lucky) director->ConsumeLuck();
    ShopStock::Odds odds;
    if (director) {
        odds.guaranteeShopKey = director->GetShopKeyStatus();
        odds.shopKeyAvailable = director->ShopKeyAvailable();
        odds.wealthCoinEarned = director->GetWealthSkillCoinState();
    }
    if (const LootManager* loot = LootManager::Instance()) odds.coinsSpawned = loot->CoinsSpawned;
    // A stored number wins over a new one. A new roll takes the higher of two values when the shop
    // is lucky: 0.4 and 0.75 give 0.75, enough for a blessing as the ware roll or for the discount
    // as the price roll. The result is stored after that choice, so it comes back as it was,
    // without luck being applied twice.
    const auto next = [seeds, lucky](bool wareRoll) {
        float r = 0.0f;
        if (seeds && seeds->PullNextSeed(r)) {
            if (wareRoll) Log::Info("Shop pulling seed: {}", r);
            return r;
        }
        r = Random::Value();
        if (lucky) r = std::max(r, Random::Value());
        if (seeds) seeds->AddSeed(r);
        return r;
    };
    // Starts from zero for each shop, so the limits hold per shop and not per run; the totals are
    // copied to the members once the stock is complete.
    ShopStock::Counters onSale;
    const std::vector<ShopStock::Slot> stock = ShopStock::Stock(slots, odds, onSale, next);
    _permabuffsOnSale = onSale.permabuffsOnSale;
    _escapeKeyAlreadyOnSale = onSale.escapeKeyAlreadyOnSale;
    _blessingsForSale = onSale.blessingsForSale;
    _keysForSale = onSale.keysForSale;

    _wares.clear();
    _priceTags.clear();
    for (std::size_t i = 0; i < stock.size(); ++i) {
        GameObject* ware = SpawnAt(WareTemplate(stock[i].ware), _setup.lootSpawns[i], "ware");
        auto* item = ware ? ware->GetComponent<SimpleLootBehavior>() : nullptr;
        // Added even when null, as is the tag below, so that index i means the same slot in the
        // stock, the wares and the price tags.
        _wares.emplace_back(item);
        // A chunk may have fewer tag places than slots; the slots past the last one get a ware
        // without a tag.
        GameObject* tag = i < _setup.priceTagSpawns.size()
                              ? SpawnAt(_setup.priceTagTemplate, _setup.priceTagSpawns[i], "price tag")
                              : nullptr;
        auto* priceTag = tag ? tag->GetComponentInChildren<PriceTagBehavior>(true) : nullptr;
        _priceTags.emplace_back(priceTag);
        if (!item) continue;
        // The ware and its tag both take the price from the stock, so what is shown is what the
        // item holds. An item without a tag still gets its price and handler.
        item->Price = stock[i].price;
        item->SetEventHandler(this);
        if (!priceTag) continue;
        item->SetPriceTagObject(tag);
        priceTag->SetMyItem(item);
        priceTag->SetPricetagVisual(stock[i].price);
    }
}

// Looked up afresh on each call, like the other lookups below; null both when there is no merchant
// object and when its model holds no such behaviour.
MerchantBehavior* TurnEventHandler::MerchantOf() const {
    GameObject* merchant = _merchant.Get();
    return merchant ? merchant->GetComponentInChildren<MerchantBehavior>(true) : nullptr;
}

TipjarBehavior* TurnEventHandler::TipJarOf() const {
    GameObject* jar = _tipJar.Get();
    return jar ? jar->GetComponentInChildren<TipjarBehavior>(true) : nullptr;
}

SacpadBehavior* TurnEventHandler::SacpadOf() const {
    GameObject* pad = _mySacpad.Get();
    return pad ? pad->GetComponentInChildren<SacpadBehavior>(true) : nullptr;
}

WellBehavior* TurnEventHandler::WellOf() const {
    GameObject* well = _well.Get();
    return well ? well->GetComponentInChildren<WellBehavior>(true) : nullptr;
}

// Keeps the slot order, with null for a slot that has no ware, so callers must check each entry.
std::vector<SimpleLootBehavior*> TurnEventHandler::Wares() const {
    std::vector<SimpleLootBehavior*> wares;
    for (const Ref<SimpleLootBehavior>& ware : _wares) wares.push_back(ware.Get());
    return wares;
}

// Lines up with Wares by index; a slot without a tag gives null.
std::vector<PriceTagBehavior*> TurnEventHandler::PriceTags() const {
    std::vector<PriceTagBehavior*> tags;
    for (const Ref<PriceTagBehavior>& tag : _priceTags) tags.push_back(tag.Get());
    return tags;
}

}  // namespace lex
