#pragma once
// The wishing well, in the event chunk's units: a ring of dressed stone
// round dark water with a glint on it, two posts under a small roof holding
// the winch (its drum wound with rope, a crank at one end) and the bucket,
// and the glow that rises from the water. Coins are thrown from before it
// (+Z, the event camera's side); what the throw brings up rises from the
// water to hang above the ring.
#include "engine/core/Template.h"

namespace lex::Well {

// The well is made at a human scale and grown by this much, as the chests are.
inline constexpr float MODEL_SCALE = 1.25f;
inline constexpr float RING_RADIUS = 1.5f;
inline constexpr float WATER_HEIGHT = 0.78f;
// The thrown coin: its mass sets how far the throw's push carries it. With
// the spawn 1.1 over the water and 2.2 before it (grown by MODEL_SCALE) the
// arc meets the water as the splash sounds, 0.75 seconds on.
inline constexpr float COIN_MASS = 1.71f;

Template Well();
// A coin thrown into the well: gone as it meets the water.
Template ThrownCoin();

}  // namespace lex::Well
