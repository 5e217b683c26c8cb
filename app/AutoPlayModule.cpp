/*
 * Gives each run scene one bot and sums up what the bots did. LateFrame attaches the bot when the
 * main game scene is active and, if told to, ends the game on the victory screen; SceneUnloading
 * forgets the scene it had served. The bots count into one shared tally, which MakeReport joins
 * with the state of the run, live or saved.
 */
#include "app/AutoPlayModule.h"

#include "app/GameScenes.h"
#include "app/RunStarter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "powers/LootManager.h"
#include "round/GameManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace lex {

namespace {

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) quoted += fmt::format("\\u{:04x}", static_cast<int>(c));
        else quoted += c;
    }
    return quoted + '"';
}

// The kinds under the names of their RuneName values.
std::string RunesUsedJson(const AutoPlayerRunes::Uses& used) {
    // Indexed by rune value, so the order must follow RuneName and there must be a name for each
    // slot of Uses.
    static constexpr const char* KINDS[] = {"RevealFirst", "RevealRandom", "ExtendTime", "ExtraLife",
                                            "ReduceGoal",  "Bonanza",      "ReduceDiff", "CurseBreak"};
    std::string json = "{";
    for (std::size_t i = 0; i < used.size(); ++i) json += fmt::format("{}\"{}\":{}", i ? "," : "", KINDS[i], used[i]);
    return json + "}";
}

}  // namespace

std::string AutoPlayModule::Report::ToJson() const {
    // The object opened here is closed only by the last format call, so new fields go between
    // them. Arguments fill the placeholders by position. The key flags are cast to int because fmt
    // would print a bool as true or false, not 1 or 0.
    return fmt::format(
        R"({{"rounds":{},"events":{},"escapeDoors":{},"curses":{},"lives":{},"gold":{},"level":{},"halls":{},"coins":{},"keys":{},"escapeKeys":{},"purchases":{},"tips":{},"wellThrows":{},"shopKey":{},"wellKey":{},"result":{},"scene":{})",
        rounds, events, escapeDoors, curses, lives, gold, level, halls, coins, keys, escapeKeys, purchases, tips, wellThrows,
        static_cast<int>(shopKey), static_cast<int>(wellKey), JsonString(result), JsonString(scene)) +
           fmt::format(R"(,"runesUsed":{})", RunesUsedJson(runesUsed)) +
           fmt::format(R"(,"buffs":{},"sacrifices":{}}})", buffs, sacrifices);
}

AutoPlayModule::AutoPlayModule(float skill, bool quitOnVictory) : _skill(skill), _quitOnVictory(quitOnVictory) {}

void AutoPlayModule::LateFrame(Engine& engine) {
    Scene& active = engine.ActiveScene();
    if (active.Name() == SCENE_VICTORY) {
        if (_quitOnVictory && !engine.QuitRequested()) engine.Quit(0);
        return;
    }
    // Runs every frame, so the remembered scene keeps a second bot from being added.
    if (active.Name() != SCENE_MAIN_GAME || &active == _attachedTo) return;
    _attachedTo = &active;
    GameObject& bot = active.CreateObject("AutoPlayer");
    bot.AddComponent<AutoPlayer>(_skill, _tally);
    Log::Info("Autoplay: the bot plays at skill {:.2f}", _skill);
}

void AutoPlayModule::SceneUnloading(Engine&, Scene& leaving) {
    // A later scene could be created at the same address and would then be taken for one that
    // already has its bot.
    if (&leaving == _attachedTo) _attachedTo = nullptr;
}

AutoPlayModule::Report AutoPlayModule::MakeReport(Engine& engine) const {
    Report report;
    Scene& active = engine.ActiveScene();
    report.scene = active.Name();
    // The tally's figures are filled in whichever source serves the rest, and they add up over all
    // scenes played.
    report.rounds = _tally->roundsDealt;
    report.events = _tally->eventsPassed;
    report.escapeDoors = _tally->escapeDoorsPassed;
    report.purchases = _tally->purchases;
    report.tips = _tally->tips;
    report.wellThrows = _tally->wellThrows;
    report.sacrifices = _tally->sacrifices;
    report.runesUsed = _tally->runesUsed;
    report.curses = _tally->cursesSuffered;
    if (const GameManager* director = active.FindObjectOfType<GameManager>(true)) {
        report.lives = director->GetLives();
        report.gold = director->GoldCount();
        report.level = director->InternalDifficulty;
        report.halls = director->GetHallsComplete();
        // Credits are tested first, so a run with both flags set counts as escaped.
        if (director->PlayCredits()) report.result = "escaped";
        else if (director->PlayerIsDead) report.result = "dead";
        if (const LootManager* loot = active.FindObjectOfType<LootManager>(true)) {
            report.coins = loot->GetCoinCount();
            report.keys = loot->GetKeyCount();
            report.escapeKeys = loot->EscapeKeyCount;
            report.shopKey = loot->GetPlayerHasShopKey();
            report.wellKey = loot->WellKeyFound();
            report.buffs = static_cast<int>(loot->BuffStack.size());
        }
        return report;
    }
    // Reached only without a director in the active scene. With no saved run either, these fields
    // keep their defaults and the result stays "running".
    if (const auto saved = RunStarter::ReadSavedRun()) {
        report.lives = saved->Lives;
        report.gold = saved->GoldCount;
        report.level = saved->InternalDifficulty;
        report.halls = saved->HallsCompleted;
        report.coins = saved->CoinCount;
        report.keys = saved->KeyCount;
        // Each flag adds 0 or 1: shop and well found but not treasure gives 2.
        report.escapeKeys = static_cast<int>(saved->ShopEKFound) + static_cast<int>(saved->WellEKFound) +
                            static_cast<int>(saved->TreasureEKFound);
        report.shopKey = saved->ShopEKFound;
        report.wellKey = saved->WellEKFound;
        report.buffs = static_cast<int>(std::count(saved->PermaBuffArray.begin(), saved->PermaBuffArray.end(), true));
        if (saved->PlayCredits) report.result = "escaped";
        else if (saved->LoadToVictoryScreen) report.result = "dead";
    }
    return report;
}

}  // namespace lex
