#pragma once
// The kinds of loot and of permanent buffs, as the run's loot record stores them.
namespace lex {

enum class LootType { Coin = 0, Key = 1, RandomRune = 2, RuneBless = 3, TreasureEK = 4, WellEK = 5, ShopEK = 6, Permabuff = 7 };

enum class PermaBuffType { SuperReveal = 0, SuperFirst = 1, SuperBonanza = 2, SuperScale = 3, SuperLantern = 4, SuperCurse = 5 };

}  // namespace lex
