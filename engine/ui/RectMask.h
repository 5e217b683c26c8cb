#pragma once
// Clips everything below this object to its rectangle (the upright window
// rectangle around it when it is turned). Masks inside masks clip to the
// overlap of both. Clipped-away parts are not drawn and take no pointer hits;
// the mask's own picture, if any, is not clipped by it.
#include "engine/core/Component.h"

namespace lex {

class RectMask : public Component {};

}  // namespace lex
