#pragma once
// What runs a turn cell's event, on the event chunk and on the escape-door
// chunk: it places the event arrow (with the next event's icon) and two
// torches, spawns the event's objects half a second after the cell is
// placed, lets the pointer at them once the desk has arrived (with the
// event's tutorial page and the easy early game's gifts), and keeps the
// event's state for its arrow: complete, busy, or left undone (the
// consolation prize). After the desk has left it tidies the cell away.
//
// The chests, the shop and the well are real: the handler sets their
// cell, locks the locked chests and fades their hum at the clean-up,
// stocks the shop (ShopStock, from the run's stored numbers) with its wares
// and price tags, and hands the well its cell; the loot items they raise or
// sell answer to it (LootEventCell). It hands the sacrifice pad its cell
// and cancels the pad when the player leaves it unconfirmed. It hands the
// escape door its sapphire and tells it when the desk leaves.
#include "dungeon/ShopStock.h"
#include "dungeon/TurnEventName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "powers/LootEventCell.h"

#include <array>
#include <vector>

namespace lex {

class ChestBehavior;
class ContinueButton;
class EscapeDoorBehavior;
class FixedSeedManager;
class GameObject;
class MerchantBehavior;
class PriceTagBehavior;
class SacpadBehavior;
class SimpleLootBehavior;
class TipjarBehavior;
class WellBehavior;

class TurnEventHandler : public Component, public LootEventCell {
public:
    static constexpr float TUTORIAL_DELAY = 0.5f;  // from the desk's arrival to the event's objects waking
    static constexpr float SPAWN_DELAY = 0.5f;     // from the cell's placing to its objects
    static constexpr float START_DELAY = 0.5f;     // from the objects waking to the tutorial step
    static constexpr float CLEAN_UP_DELAY = 8.0f;  // from the desk leaving to the chunk's end
    static constexpr int CONSOLATION_LUCK = 3;
    static constexpr int SACRIFICE_GIFT_RUNES = 4;  // the gift tops rune levels up past this
    static constexpr int CHEST_SPAWNS = 3;  // 0 and 1: the two locked chests; 2: the free chest

    // Scene-set values, on the chunk's template. Spawned objects are built as
    // children of their spawn point, keeping their own local placement.
    struct Setup {
        Template buttonTemplate;            // the event arrow (a ContinueButton with isEventButton)
        Template torchTemplate;             // stands beside the arrow on both sides
        Ref<GameObject> buttonSpawnLeft;    // the chunk's local -X side
        Ref<GameObject> buttonSpawnRight;   // the chunk's local +X side
        // Shields the event's objects from the pointer until the desk has
        // arrived; active on the template.
        Ref<GameObject> interactBlocker;
        Template chestTemplate;
        std::array<Ref<GameObject>, CHEST_SPAWNS> chestSpawns;
        Template wellTemplate;
        Ref<GameObject> wellSpawn;
        Template sacpadTemplate;
        Ref<GameObject> sacpadSpawn;
        // The shop: the merchant (and his stall), the fairy lights over it and
        // the tip jar a patron is offered.
        Template shopKeeperTemplate;
        Ref<GameObject> shopKeeperSpawn;
        Template fairyLights;
        Ref<GameObject> fairyLightSpawn;
        Template tipjarTemplate;
        Ref<GameObject> tipjarSpawn;
        // The wares (loot items) and their price tags: one ware place and one
        // tag place per slot, as many slots as ware places.
        Template priceTagTemplate;
        Template runeRandomTemplate, runeBlessingTemplate, keyTemplate, escapeKeyTemplate, permabuffTemplate;
        std::vector<Ref<GameObject>> lootSpawns, priceTagSpawns;
        // The escape door of the escape-door chunk (empty on the event chunk).
        Ref<GameObject> escapeDoor;
    };

    TurnEventHandler() = default;
    explicit TurnEventHandler(Setup setup) : _setup(std::move(setup)) {}

    // Places the event arrow on the left or right spawn with nextEvent's icon,
    // and a torch on either side.
    void SpawnButtonTemplate(bool left, int nextEvent);
    // Sets the event and whether the cell lies behind the desk, and starts DelaySpawnEvent.
    void SetEventSpawn(int tn, bool noSpawn);
    // Half a second on, spawns the event's objects (nothing when _noSpawn).
    Routine DelaySpawnEvent();
    // The desk has arrived: starts DelayStart.
    void StartEvent();
    // Lets the pointer at the event's objects, then runs the tutorial step.
    Routine DelayStart();
    void SetComplete() override;
    void SetBusy(bool b) override;
    // A blessing holds the player here until its rune is chosen.
    void DenyEscapeWhileBusy() override { SetBusy(true); }
    // The prize for leaving without completing; the event can no longer be used.
    void ConsolationPrize();
    // Tidies the cell after the desk has left; the chunk goes CLEAN_UP_DELAY later.
    void CleanUp();
    // Stocks the shop from the run's stored numbers; behind the desk it only
    // pulls the numbers its stock would take, so the shops after it stay in step.
    void SpawnShop();
    // The shop's purchase hooks.
    void ShopPatronize() override;
    void InsufficientFunds() override;
    // The escape door becomes a sapphire door once the run has earned it.
    void SetEscapeDoorSapphire();
    TurnEventName GetEventName() const { return _eventName; }

    bool EventComplete = false;
    bool DenyEscape = false;
    bool ChestAlreadyDroppedEK = false;
    bool _noSpawn = false;
    TurnEventName _eventName = TurnEventName::None;

    ContinueButton* Arrow() const { return _continueButton.Get(); }
    // What was spawned, for the event's own pieces and the tests.
    GameObject* Chest(int i) const { return i >= 0 && i < 2 ? _myChests[static_cast<std::size_t>(i)].Get() : nullptr; }
    ChestBehavior* ChestOf(int i) const;
    GameObject* Well() const { return _well.Get(); }
    GameObject* Sacpad() const { return _mySacpad.Get(); }
    SacpadBehavior* SacpadOf() const;
    GameObject* Merchant() const { return _merchant.Get(); }
    GameObject* TipJar() const { return _tipJar.Get(); }
    MerchantBehavior* MerchantOf() const;
    TipjarBehavior* TipJarOf() const;
    WellBehavior* WellOf() const;
    // The shop's wares in slot order (an empty entry once taken) and their tags.
    std::vector<SimpleLootBehavior*> Wares() const;
    std::vector<PriceTagBehavior*> PriceTags() const;
    int ShopSlots() const { return static_cast<int>(_setup.lootSpawns.size()); }
    GameObject* EscapeDoor() const { return _setup.escapeDoor.Get(); }
    EscapeDoorBehavior* EscapeDoorOf() const;
    bool IsPatronized() const { return _isPatronized; }
    bool IsSapphireDoor() const;
    bool HasStarted() const { return _started; }
    bool IsCleaningUp() const { return _cleaningUp; }

private:
    GameObject* SpawnAt(const Template& what, const Ref<GameObject>& spawn, const char* name);
    // Spawns a chest on its place and hands it this cell; locked unless it is the free chest.
    GameObject* SpawnChest(int slot, int place, bool locked);
    void SpawnEvent();
    void HandleTutorial();
    void GiveSacrificeRunes();
    void SetBlocker(bool active);
    Routine CleanUpRoutine();
    FixedSeedManager* SeedManager();
    const Template& WareTemplate(ShopWare ware) const;

    Setup _setup;
    Ref<ContinueButton> _continueButton;
    std::array<Ref<GameObject>, 2> _myChests;
    Ref<GameObject> _well;
    Ref<GameObject> _mySacpad;
    Ref<GameObject> _merchant;
    Ref<GameObject> _fairyLights;
    Ref<GameObject> _tipJar;
    bool _isPatronized = false;
    std::vector<Ref<SimpleLootBehavior>> _wares;
    std::vector<Ref<PriceTagBehavior>> _priceTags;
    int _permabuffsOnSale = 0;
    bool _escapeKeyAlreadyOnSale = false;
    int _blessingsForSale = 0;
    int _keysForSale = 0;
    bool _started = false;
    bool _cleaningUp = false;
};

}  // namespace lex
