#pragma once
// Limits the colliders keep their Bullet shapes within.
#include <algorithm>

namespace lex::shape {

// Shapes never shrink below this (a plate scaled to nothing stays a speck).
inline constexpr float MIN_EXTENT = 1e-4f;
// Bullet's usual collision margin, for shapes that are not thin.
inline constexpr float DEFAULT_MARGIN = 0.04f;

// A margin that fits inside the thinnest half extent.
inline float MarginFor(float smallestHalfExtent) { return std::min(DEFAULT_MARGIN, 0.2f * smallestHalfExtent); }

}  // namespace lex::shape
