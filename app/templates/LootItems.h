#pragma once
// The loot as things: the items that lie in the world and are taken with a
// click (a gold coin, a brass key, the three escape keys with their gems, a
// rune stone, a blessing's rune on its stand, a buff's orb), the small
// icon that floats up from the desk at a gain (the owned buffs standing on
// the desk are DeskBuffs'). Each item is a root with its SimpleLootBehavior and sound,
// and a first child "Model", tagged "Interact", that holds the click collider
// and the meshes; the item stands on its origin and faces +Z.
#include "engine/core/Template.h"
#include "powers/LootManager.h"
#include "powers/LootTypes.h"

#include <vector>

namespace lex::LootItems {

Template Item(LootType type);
// A coin that stands for one thrown into a well: taking it gives nothing.
Template WellCoin();
Template FloatingLoot();

}  // namespace lex::LootItems
