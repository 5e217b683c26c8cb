#pragma once
// The things a plain cell of the halls is decorated with, one template each,
// made in a hall look's colours. Each is built at its anchor's origin:
// ceiling things hang down from it; wall and floor things stand on the
// floor with their back to the wall, facing the anchor's +Z (into the hall).
#include "engine/core/Template.h"

namespace lex {

namespace HallLooks {
struct Look;
}

namespace Decorations {

// They are made in the units of a small hall and stand on anchors that grow
// them by SCALE to the halls the desk travels; their lights reach as far.
inline constexpr float SCALE = 2.8f;

// The ceiling.
Template HangingChain(const HallLooks::Look& look, float length);
Template HangingLamp(const HallLooks::Look& look);
Template Cobweb(const HallLooks::Look& look);
Template Roots(const HallLooks::Look& look);

// The walls.
Template WallTorch(const HallLooks::Look& look);
Template Banner(const HallLooks::Look& look);
Template Shelf(const HallLooks::Look& look);
Template Alcove(const HallLooks::Look& look);
Template CarvedRunes(const HallLooks::Look& look);

// The floor.
Template Crates(const HallLooks::Look& look);
Template Barrel(const HallLooks::Look& look);
Template Bones(const HallLooks::Look& look);
Template Rubble(const HallLooks::Look& look);
Template Pillar(const HallLooks::Look& look);
Template Puddle(const HallLooks::Look& look);
Template MossPatch(const HallLooks::Look& look);

}  // namespace Decorations
}  // namespace lex
