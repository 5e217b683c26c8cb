/*
 * Searches the scene afresh on each call, so callers must check for null.
 */
#include "powers/CurseDirector.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace lex {

CurseDirector* CurseDirector::Of(const Component& piece) { return piece.scene().FindObjectOfType<CurseDirector>(true); }

}  // namespace lex
