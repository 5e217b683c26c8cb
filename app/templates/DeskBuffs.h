#pragma once
// The permanent buffs owned, as they stand on the desk: each a brass-rimmed
// medallion on a little wooden foot, showing the buff's badge and lit from
// within by its colour, standing in a row after the ones already there (the
// order they were gained), a second row before the first once three stand.
// Each carries its PermaBuffBehavior with its puff and its chimes.
#include "powers/LootManager.h"

#include <vector>

namespace lex::DeskBuffs {

inline constexpr int PER_ROW = 3;
inline constexpr float STEP = 0.38f;       // between two medallions in a row (desk units, before the spawn's scale)
inline constexpr float ROW_FRONT = 0.36f;  // how far before the first row the second stands

// The six buffs' templates, in their kinds' order.
std::vector<LootManager::BuffTemplate> All();
// Where the buff gained as the index'th stands under the spawn.
Vec3 Place(int index);

}  // namespace lex::DeskBuffs
