#pragma once
// What the runes' effects leave in the scene for a moment: the sparkle on a
// letter the reveal runes show, the blue-and-gold sparks on a letter a
// bonanza word shows, the ring of light at the scale's goal mark when the
// goal is lowered, and the green rise over the easy arrow when a shorter
// word comes. Each is a one-shot burst (the runes take it away again).
#include "engine/core/Template.h"

namespace lex::RuneEffects {

Template RevealSparkle();
Template BonanzaSparkle();
Template GoalRing();
Template EasyRise();

}  // namespace lex::RuneEffects
