#pragma once
// What the runes' effects leave in the scene for a moment: the sparkle on a
// letter the reveal runes show, the blue-and-gold sparks on a letter a
// bonanza word shows, the ring of light at the scale's goal mark when the
// goal is lowered, and the green rise over the easy arrow when a shorter
// word comes. Each is a one-shot burst (the runes take it away again).
// Fit hands the scene's runes their bursts and where they show.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace lex {
class GameObject;
class LanternBehavior;
class Scene;
}  // namespace lex

namespace lex::RuneEffects {

Template RevealSparkle();
Template BonanzaSparkle();
Template GoalRing();
Template EasyRise();

struct Places {
    Ref<LanternBehavior> lantern;  // burns blue while time is stopped
    Ref<GameObject> goalMark;      // the scale's goal mark
    Ref<GameObject> rack;          // the tile rack: the shorter word's effect rises over it
};
// The runes are found in the scene by kind.
void Fit(Scene& scene, const Places& at);

}  // namespace lex::RuneEffects
