#pragma once
// The round's score against the most its board can give: the share that
// decides the goal, the all-clear bonus, and the points carried from round to
// round towards the next loot drop.
#include <functional>

namespace lex {

class ScoreSheet {
public:
    void AddMax(int points) { _max += static_cast<float>(points); }
    void Add(int points);
    // Every point the board held was scored.
    bool AllScored() const { return _points == _max; }
    // Strictly above the goal, in percent of the maximum.
    bool Beats(float goalPercent) const { return goalPercent < _share * 100.0f; }
    // The gold is banked: the scale's needle goes back to nothing.
    void ClearShare() { _share = 0.0f; }
    // A board cleared to its last point scores half again.
    void AllClearBonus() { _points *= 1.5f; }
    // The loot drops the round's points and the carried ones are worth at
    // this threshold; what a last draw leaves is carried on.
    int DrawLoot(float threshold, const std::function<float()>& uniform01);
    // A fresh board; the carried points stay.
    void Reset();

    float Points() const { return _points; }
    float Max() const { return _max; }
    float Carried() const { return _carried; }
    float Share() const { return _share; }

private:
    float _points = 0.0f;
    float _max = 0.0f;
    float _carried = 0.0f;
    float _share = 0.0f;
};

}  // namespace lex
