/*
 * Looks the director up through the piece's own scene, so callers must handle null.
 */
#include "powers/RuneDirector.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace lex {

RuneDirector* RuneDirector::Of(const Component& piece) { return piece.scene().FindObjectOfType<RuneDirector>(true); }

}  // namespace lex
