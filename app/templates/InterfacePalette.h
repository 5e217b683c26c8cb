#pragma once
// The colours the game's panels are drawn in: parchment and ink, brass
// trim, dark wood, and cream lettering on wood.
#include "engine/core/Math.h"

namespace lex::InterfacePalette {

inline const Color PARCHMENT{0.93f, 0.88f, 0.76f, 1.0f};
inline const Color INK{0.22f, 0.13f, 0.07f, 1.0f};
inline const Color RED_INK{0.52f, 0.16f, 0.08f, 1.0f};
inline const Color BRASS{0.78f, 0.58f, 0.26f, 1.0f};
inline const Color WOOD{0.36f, 0.22f, 0.12f, 1.0f};
inline const Color CREAM{0.98f, 0.93f, 0.82f, 1.0f};

}  // namespace lex::InterfacePalette
