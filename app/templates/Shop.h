#pragma once
// The shop's things and the lurker, in the event chunk's units (the desk's
// scale): the merchant's stall (a wooden counter with a brass top under a
// striped awning, the merchant floating behind it), the fairy lights strung
// over it, a price tag hung before each ware, the tip jar on its barrel,
// the coin a tip drops in, and the lurker's eyes in the dark behind an event.
// Each faces +Z, the event camera's side.
#include "engine/core/Template.h"

namespace lex::Shop {

// The stall is made at a human scale and grown by this much, as the chests are.
inline constexpr float STALL_SCALE = 1.35f;
// How much larger the wares lie on the counter than the loot items are made.
inline constexpr float WARE_SCALE = 3.2f;
// The counter's top, where the wares stand, and its front, where the tags
// hang; the wares' spacing along it (four fit). In the chunk's units.
inline constexpr float COUNTER_TOP = 1.45f * STALL_SCALE;
inline constexpr float COUNTER_FRONT = 0.72f * STALL_SCALE;
inline constexpr float SLOT_SPACING = 1.05f * STALL_SCALE;

Template Stall();
Template FairyLights();
Template PriceTag();
Template TipJar();
// A coin with a rigid body that drops (or is thrown) and is gone after lifetime seconds.
Template PhysicalCoin(float lifetime, float mass = 1.0f);
Template Lurker();

}  // namespace lex::Shop
