#pragma once
// The chest of the chest events: an iron-bound wooden chest with a domed lid
// on its hinge, brass bands and corners, a hasp for the padlock, and a
// hollow inside that glows in the roll's colour when it opens. The same
// template serves the free chest and the locked ones (the event cell locks
// them, which hangs the padlock on the hasp). Its items rise from inside to
// three places above it. Made at a human scale, grown to the cell's.
#include "engine/core/Template.h"

namespace lex::Chests {

// The chest's size in its own units (before MODEL_SCALE): width, height with the lid, depth.
inline constexpr float WIDTH = 2.4f;
inline constexpr float HEIGHT = 1.75f;
inline constexpr float MODEL_SCALE = 1.3f;

Template Chest();
// The padlock that hangs on a locked chest's hasp, with the key that turns in it.
Template Padlock();

}  // namespace lex::Chests
