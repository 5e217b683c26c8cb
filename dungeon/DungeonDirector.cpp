/*
 * Finds the run director in the asking component's own scene, without caching it.
 */
#include "dungeon/DungeonDirector.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace lex {

DungeonDirector* DungeonDirector::Of(const Component& piece) { return piece.scene().FindObjectOfType<DungeonDirector>(); }

}  // namespace lex
