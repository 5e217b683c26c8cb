/*
 * Enters points, gold and coins in the score sheet and the run record whether or not the desk
 * pieces that show them are present. BankWord adds to the sheet during a round, and
 * ScoreAllClearLoot turns the total into drops at its end. RewardCoin goes through GrantReward for
 * the entry and the sound, then updates the loot panel.
 */
#include "round/RunRewards.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "persistence/GameData.h"
#include "persistence/RunRanges.h"
#include "powers/LootManager.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/ScaleBehavior.h"
#include "presentation/GameSoundManager.h"
#include "round/RoundDifficulty.h"
#include "round/ScoreSheet.h"

#include <optional>

namespace lex {

void RunRewards::BankWord(int points, int gold) {
    // The points go in first because the needle below is set from the share this call recomputes.
    _sheet.Add(points);
    const int earned = gold + (_record.run.HardCore ? 1 : 0);
    if (ScaleBehavior* scale = _desk.scale.Get()) {
        scale->SpawnGoldPieces(earned);
        scale->UpdateNeedlePosition(_sheet.Share());
    }
    _record.run.GoldCount = RunRanges::Add(_record.run.GoldCount, earned, SavedRun::GOLD_RANGE);
}

void RunRewards::ScoreAllClearLoot(bool revealedAll) {
    // The test has to come before the bonus, which lifts the points above the maximum, and the
    // bonus before the draw, which uses the raised points: 200 of 200 enters the draw as 300.
    if (revealedAll && _sheet.AllScored()) {
        _sheet.AllClearBonus();
        _record.run.AllClearCount = RunRanges::Add(_record.run.AllClearCount, 1, SavedRun::ALL_CLEAR_RANGE);
        if (_record.run.AllClearCount >= ALL_CLEAR_COIN_ROUNDS && !_record.SkillCoinReceived(0)) RewardCoin(0);
    }
    const int drops =
        _sheet.DrawLoot(static_cast<float>(_difficulty.LootThreshold()), [] { return Random::Range(0.0f, 1.0f); });
    for (int i = 0; i < drops; ++i) {
        if (_desk.lootManager) _desk.lootManager->DropRandom();
    }
}

void RunRewards::RewardCoin(int coinNumber) {
    // An unchecked number would be cast to some other reward: -1 would come out as Amber.
    if (coinNumber < 0 || coinNumber >= RunRecord::SKILL_COINS) return;
    GrantReward(RunRecord::SkillCoinReward(coinNumber));
    // The panel is updated even when the coin was already held; only the sound depends on it being
    // new.
    if (_desk.lootManager) _desk.lootManager->UpdateSkillCoin(coinNumber);
}

void RunRewards::GrantReward(Reward reward) {
    if (_record.GrantReward(reward) && _desk.sounds) _desk.sounds->PlaySound("SkillCoin");
}

void RunRewards::GrantReward(const std::string& reward) {
    if (const std::optional<Reward> named = RunRecord::RewardNamed(reward)) GrantReward(*named);
}

void RunRewards::SetVictoryProperty(const std::string& property, int value) {
    if (const std::optional<VictoryProperty> named = RunRecord::VictoryPropertyNamed(property)) {
        _record.SetVictoryProperty(*named, value);
    } else {
        Log::Info("No such victory property: {}", property);
    }
}

void RunRewards::SapphireCheck() {
    if (_desk.lootManager && _desk.lootManager->EscapeKeyCount == 3) _record.run.SkippedFirstEscapeDoor = true;
}

void RunRewards::SaveData(GameData& data) {
    // A missing rune is saved as no pending reduction.
    const RuneReduceDifficulty* rune = _desk.reduceDifficultyRune.Get();
    _record.SaveData(data, rune && rune->ReduceDifficultyEffectReady);
}

void RunRewards::LoadData(GameData& data) {
    _record.LoadData(data);
    if (_desk.lootManager) _desk.lootManager->UpdateGold(_record.run.GoldCount);
    _difficulty.ReduceNextWord(data.ReduceDifficultyActive);
}

}  // namespace lex
