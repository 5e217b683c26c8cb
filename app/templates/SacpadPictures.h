#pragma once
// The sacrifice pad's pictures, painted in code: an empty slot's carved
// socket, and the confirm button's six symbols on a cream tile (idle: the
// dagger; three runes: two coins; four: a key; five mixed: coins and a key;
// five of a kind: the buff's star; five extra-life runes: a heart). Each is
// painted once and shared.
#include "engine/render/Image.h"

namespace lex::SacpadPictures {

inline constexpr int SYMBOLS = 6;

ImagePtr Socket();
// Symbol 0..5 of the confirm button.
ImagePtr Symbol(int symbol);

}  // namespace lex::SacpadPictures
