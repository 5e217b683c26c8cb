/*
 * Keeps the round's points, their share of the maximum and the loot carry.
 */
#include "round/ScoreSheet.h"

#include "round/RoundRules.h"

namespace lex {

void ScoreSheet::Add(int points) {
    _points += static_cast<float>(points);
    // A board without a maximum gives a share of 0 instead of dividing by zero.
    _share = _max > 0.0f ? _points / _max : 0.0f;
}

int ScoreSheet::DrawLoot(float threshold, const std::function<float()>& uniform01) {
    const RoundRules::LootDraw draw = RoundRules::DrawLoot(_points, _carried, threshold, uniform01);
    _carried = draw.bumpScore;
    return draw.drops;
}

void ScoreSheet::Reset() {
    _points = 0.0f;
    _max = 0.0f;
}

}  // namespace lex
