/*
 * Each call costs a search of the piece's scene, as nothing is cached.
 */
#include "powers/LootDirector.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace lex {

LootDirector* LootDirector::Of(const Component& piece) { return piece.scene().FindObjectOfType<LootDirector>(true); }

}  // namespace lex
