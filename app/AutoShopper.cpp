/*
 * Spends the bot's coins at shops and wells, one click per call. Act picks the branch by the
 * cell's event; Shop ranks the wares with Want and then considers the tip jar, while Well
 * alternates between throwing and waiting. Both ask Reserve how many coins must stay unspent, and
 * both click through Click, whose count ends all activity in the cell at CLICKS_MAX. NewCell has
 * to be called on each move to another cell, or the old limits carry over.
 */
#include "app/AutoShopper.h"

#include "app/AutoPlayer.h"

#include "dungeon/TipjarBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "dungeon/WellBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "powers/SimpleLootBehavior.h"
#include "round/GameManager.h"

#include <climits>

namespace lex {

namespace {

// How much the bot wants a ware: lower first; INT_MAX for what it cannot use.
int Want(const SimpleLootBehavior& ware, const LootManager& loot, const RuneManager* runes) {
    // Without a rune manager the runes are assumed able to grow, so rune wares stay wanted.
    const bool runesGrow = !runes || runes->CheckDropTableCount() > 0;
    switch (ware.Type()) {
        case LootType::ShopEK: return loot.GetPlayerHasShopKey() ? INT_MAX : 0;
        case LootType::Permabuff: return loot.GotAllPermabuffs ? INT_MAX : 1;
        case LootType::RuneBless: return runesGrow ? 2 : INT_MAX;
        case LootType::RandomRune: return runesGrow ? 3 : INT_MAX;
        case LootType::Key: return loot.GetKeyCount() < AutoShopper::KEYS_WANTED ? 4 : INT_MAX;
        default: break;
    }
    return INT_MAX;
}

}  // namespace

void AutoShopper::NewCell() {
    _clicks = 0;
    _throws = 0;
    _waited = 0;
    _tipped = false;
}

int AutoShopper::Reserve(const GameManager& director, bool atWellWithKey) {
    const LootManager* loot = LootManager::Instance();
    // The key counts as still to be found while it is not held and either it is available or the
    // run's escape is not yet open. A missing loot manager counts as not holding it.
    const bool shopKeyToFind = !(loot && loot->GetPlayerHasShopKey()) && (director.IsShopKeyAvailable || !director.Record().run.EscapeAvaible);
    if (!shopKeyToFind) return 0;
    return atWellWithKey ? WELL_KEY_RESERVE : SHOP_KEY_RESERVE;
}

AutoShopper::Did AutoShopper::Act(const TurnEventHandler& handler, const GameManager& director) {
    if (_clicks >= CLICKS_MAX) return Did::Nothing;
    if (handler.GetEventName() == TurnEventName::Shop) return Shop(handler, director);
    if (handler.GetEventName() == TurnEventName::Well) return Well(handler, director);
    return Did::Nothing;
}

AutoShopper::Did AutoShopper::Shop(const TurnEventHandler& handler, const GameManager& director) {
    const LootManager* loot = LootManager::Instance();
    if (!loot) return Did::Nothing;
    const RuneManager* runes = handler.scene().FindObjectOfType<RuneManager>(true);
    const int coins = loot->GetCoinCount();
    const int reserve = Reserve(director, false);
    SimpleLootBehavior* best = nullptr;
    int bestWant = INT_MAX;
    for (SimpleLootBehavior* ware : handler.Wares()) {
        if (!ware || !ware->Takeable() || ware->Price <= 0 || ware->Price > coins) continue;
        // Wares other than the shop key must leave the reserve whole: with 5 coins and a reserve
        // of 4, a price of 1 passes and a price of 2 does not.
        const int want = Want(*ware, *loot, runes);
        // The shop key is bought whenever it is affordable; the rest only from coins to spare.
        if (want == INT_MAX || (ware->Type() != LootType::ShopEK && coins - ware->Price < reserve)) continue;
        // Equal wants keep the ware listed first.
        if (want < bestWant) {
            best = ware;
            bestWant = want;
        }
    }
    // If the pointer cannot reach the ware, the jar below still gets its turn.
    if (best && Click(best->ClickPoint(), best->gameObject())) return Did::Bought;
    TipjarBehavior* jar = handler.TipJarOf();
    // The tip is reckoned as one coin, which must also leave the reserve whole. The bot's own
    // _tipped flag bars a second tip in this cell without relying on the jar to report the first.
    if (jar && !jar->Tipped() && !_tipped && director.LuckyCounter == 0 && coins - 1 >= reserve &&
        Click(jar->ClickPoint(), jar->gameObject())) {
        _tipped = true;
        return Did::Tipped;
    }
    return Did::Nothing;
}

AutoShopper::Did AutoShopper::Well(const TurnEventHandler& handler, const GameManager& director) {
    WellBehavior* well = handler.WellOf();
    const LootManager* loot = LootManager::Instance();
    if (!well || !loot) return Did::Nothing;
    // A throw under way, or its item still to be taken (the bot takes lying loot first): stay, a while.
    if (!well->AcceptsCoin() || well->ItemDrop()) {
        // A well that takes no coin and has had no throw has nothing to wait for, so it is left at
        // once.
        if (well->Throws() == 0 || _waited > WAIT_FRAMES_MAX) return Did::Nothing;
        // Once the count passes the limit, the check above returns first, so the warning is logged
        // once for this wait.
        if (++_waited > WAIT_FRAMES_MAX) Log::Warning("Autoplay: the well's throw does not end; leaving it");
        return Did::Waits;
    }
    // The well is ready again, so the next throw gets its full waiting time.
    _waited = 0;
    if (_throws >= THROWS_MAX) return Did::Nothing;
    const int coins = loot->GetCoinCount();
    const bool firstOfRun = director.PlayerIsWellVirgin;
    // The run's first throw ignores the reserve and needs just one coin. Later ones need more than
    // the reserve: with 2 held back, 3 coins allow a throw and 2 do not.
    if (coins <= 0 || (!firstOfRun && coins <= Reserve(director, director.IsWellKeyAvailable))) return Did::Nothing;
    if (!Click(well->ClickPoint(), well->gameObject())) return Did::Nothing;
    ++_throws;
    return Did::Threw;
}

bool AutoShopper::Click(const Vec3& world, const GameObject& target) {
    if (!AutoPlayer::ClickAt(world, target, false)) return false;
    // Testing for equality logs this once, since Act refuses to go on from that count.
    if (++_clicks == CLICKS_MAX) Log::Warning("Autoplay: this cell's shop or well ignores its clicks; leaving it");
    return true;
}

}  // namespace lex
