/*
 * Carries a sacrifice through from waking the pad to confirming it, one small step per call. The
 * first call that finds a usable pad fixes a plan of rune kinds, and later calls read the pad's
 * state to decide whether to click, wait, put the next rune down or confirm. The plan, its
 * position and the click and wait counts belong to one cell, so NewCell must run before Act is
 * used in another. The returned Did tells the caller what happened, with Nothing meaning that no
 * step was taken.
 */
#include "app/AutoSacrificer.h"

#include "app/AutoPlayer.h"
#include "dungeon/SacpadBehavior.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "round/GameManager.h"

#include <algorithm>

namespace lex {

namespace {

// Whether five charges of this kind still buy something.
bool FiveWorthIt(Rune::RuneName name, bool allBuffsOwned, bool heartCoinOwned, const std::vector<bool>& buffsOwned) {
    // ExtraLife is tested before the buffs because its five charges are judged by the heart coin
    // alone, even when all buffs are owned.
    if (name == Rune::RuneName::ExtraLife) return !heartCoinOwned;
    if (allBuffsOwned) return false;
    PermaBuffType buff{};
    if (!SacpadBehavior::BuffFor(name, buff)) return true;  // a random buff not yet owned
    const auto slot = static_cast<std::size_t>(buff);
    // A buff beyond the end of the list counts as not owned.
    return slot >= buffsOwned.size() || !buffsOwned[slot];
}

}  // namespace

std::vector<Rune::RuneName> AutoSacrificer::Plan(const RuneManager& runes, bool allBuffsOwned, bool heartCoinOwned,
                                                 const std::vector<bool>& buffsOwned) {
    // Five of a kind: the rune with the most charges to spare for it.
    const Rune* best = nullptr;
    for (const Ref<Rune>& ref : runes.AllRunes()) {
        const Rune* r = ref.Get();
        // A full set costs five times the rune's own price, so a rune with a SacCost of 2 needs 10
        // charges. This path may use up the last charge; KEEP applies to the mixed plan only.
        if (!r || r->SacCost() <= 0 || r->RuneLevel < SLOTS * r->SacCost()) continue;
        if (!FiveWorthIt(r->GetRuneName(), allBuffsOwned, heartCoinOwned, buffsOwned)) continue;
        // Compares what would be left over: level 8 at cost 1 leaves 3 and beats level 12 at cost
        // 2, which leaves 2. Ties keep the earlier rune.
        if (!best || r->RuneLevel - SLOTS * r->SacCost() > best->RuneLevel - SLOTS * best->SacCost()) best = r;
    }
    if (best) return std::vector<Rune::RuneName>(SLOTS, best->GetRuneName());
    // Mixed: one charge at a time from the rune with the most spare, keeping one on each.
    std::vector<std::pair<const Rune*, int>> spare;
    for (const Ref<Rune>& ref : runes.AllRunes()) {
        const Rune* r = ref.Get();
        if (r && r->SacCost() > 0 && r->RuneLevel - KEEP >= r->SacCost()) spare.emplace_back(r, r->RuneLevel - KEEP);
    }
    std::vector<Rune::RuneName> plan;
    while (static_cast<int>(plan.size()) < SLOTS) {
        // Ranks runes by how many more times each can pay, using whole division. Levels 4 and 2 at
        // cost 1 start with 3 and 1 to spare, and the picks run first, first, first, second, after
        // which nothing is left: a plan of four.
        auto most = std::max_element(spare.begin(), spare.end(), [](const auto& a, const auto& b) {
            return a.second / a.first->SacCost() < b.second / b.first->SacCost();
        });
        // The end iterator covers an empty list. If even the leader cannot pay once, no other rune
        // can either.
        if (most == spare.end() || most->second < most->first->SacCost()) break;
        plan.push_back(most->first->GetRuneName());
        most->second -= most->first->SacCost();
    }
    if (static_cast<int>(plan.size()) < FEWEST) plan.clear();
    return plan;
}

// Leaves _sacrifices alone, since that total runs across cells.
void AutoSacrificer::NewCell() {
    _plan.clear();
    _planned = false;
    _next = 0;
    _clicks = 0;
    _waited = 0;
}

AutoSacrificer::Did AutoSacrificer::Act(const TurnEventHandler& handler, const GameManager& director) {
    if (handler.GetEventName() != TurnEventName::Sacrifice || _clicks >= CLICKS_MAX) return Did::Nothing;
    SacpadBehavior* pad = handler.SacpadOf();
    RuneManager* runes = handler.scene().FindObjectOfType<RuneManager>(true);
    const LootManager* loot = LootManager::Instance();
    if (!pad || !runes || pad->GetState() == SacpadBehavior::State::Used) return Did::Nothing;
    if (!_planned) {
        // Set before planning, so an empty plan is remembered too and the bot does not change its
        // mind later in the cell.
        _planned = true;
        std::vector<bool> owned(LootManager::PERMA_BUFF_KINDS, false);
        // Without a loot manager the list stays all false, so every buff counts as lacking.
        for (int t = 0; loot && t < LootManager::PERMA_BUFF_KINDS; ++t) owned[static_cast<std::size_t>(t)] = loot->OwnsBuff(static_cast<PermaBuffType>(t));
        _plan = Plan(*runes, loot && loot->GotAllPermabuffs, director.PlayerHasHeartCoin(), owned);
    }
    if (_plan.empty()) return Did::Nothing;
    GameObject* button = pad->ConfirmButton();
    if (!button) return Did::Nothing;
    switch (pad->GetState()) {
        case SacpadBehavior::State::Idle:
            return Click(button->transform().Position(), *button) ? Did::Woke : Did::Nothing;
        case SacpadBehavior::State::Intro:
            // The count is not reset between steps, so the cell has 900 waiting calls for the
            // intro in total.
            return ++_waited > WAIT_FRAMES_MAX ? Did::Nothing : Did::Waits;
        default: break;
    }
    if (pad->IsLockedOut()) return Did::Waits;
    // A charge the plan counted on may have gone meanwhile; the pad pays what lies on it.
    while (_next < _plan.size() && pad->SacIndex() < SLOTS) {
        const Rune* rune = runes->Find(_plan[_next]);
        // Stops at the first planned rune that can still pay; entries that no longer can are
        // skipped for good.
        if (rune && rune->RuneLevel >= rune->SacCost()) break;
        ++_next;
    }
    if (_next < _plan.size() && pad->SacIndex() < SLOTS) {
        if (!Press(*runes, _plan[_next])) return Did::Nothing;
        ++_next;
        return Did::Put;
    }
    if (pad->SacIndex() < FEWEST) {
        // Too few after all: take them back, so the arrow lets the bot go.
        GameObject* slot = pad->SacIndex() > 0 ? pad->SlotObject(pad->SacIndex() - 1) : nullptr;
        if (slot && Click(slot->transform().Position(), *slot)) return Did::Waits;
        return Did::Nothing;
    }
    if (!Click(button->transform().Position(), *button)) return Did::Nothing;
    // Counts confirming clicks that were delivered; the outcome on the pad is not checked here.
    ++_sacrifices;
    return Did::Confirmed;
}

bool AutoSacrificer::Press(RuneManager& runes, Rune::RuneName name) {
    Engine* engine = Engine::Current();
    const Rune* rune = runes.Find(name);
    // An unknown rune gives -1 and is refused, as is an index past the eight number keys.
    const int slot = rune ? runes.IndexOf(*rune) : -1;
    if (!engine || slot < 0 || slot >= 8) return false;
    engine->Inject().Tap(static_cast<Key>(static_cast<int>(Key::Alpha1) + slot));
    return true;
}

bool AutoSacrificer::Click(const Vec3& world, const GameObject& target) {
    if (!AutoPlayer::ClickAt(world, target, true)) return false;
    // Only delivered clicks count. Act stops at the same limit, so the warning appears once per
    // cell.
    if (++_clicks == CLICKS_MAX) Log::Warning("Autoplay: this cell's sacrifice pad ignores its clicks; leaving it");
    return true;
}

}  // namespace lex
