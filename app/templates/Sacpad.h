#pragma once
// The sacrifice pad, in the event chunk's units: a round altar stone tilted
// towards the desk (+Z) on a squat pedestal, five carved sockets in an arc
// over its upper half and a brass-rimmed confirm button in its middle, red
// candles on the plinth and a low red light. The stone wakes with a glow
// rising through it; each rune put on it lies in its socket as its glyph.
#include "engine/core/Template.h"

namespace lex::Sacpad {

inline constexpr float MODEL_SCALE = 1.6f;
inline constexpr float STONE_RADIUS = 1.55f;
inline constexpr float STONE_TILT = 42.0f;  // degrees towards the desk
inline constexpr float SOCKET_ARC = 1.05f;  // the sockets' distance from the button

Template Pad();

}  // namespace lex::Sacpad
