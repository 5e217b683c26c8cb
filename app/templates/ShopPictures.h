#pragma once
// Pictures for the shop and the lurker, painted in code: the floating
// merchant in three moods (calm, angry, pleased), each in five blink frames
// from eyes open to shut, and the lurker's eyes in the dark. Each is
// painted once and shared.
#include "engine/render/Image.h"

namespace lex::ShopPictures {

inline constexpr int BLINK_FRAMES = 5;
inline constexpr int MOODS = 3;
enum class Mood { Calm = 0, Angry = 1, Pleased = 2 };

// The merchant: a hooded trader with a curled moustache, a gold earring and
// a coin on a chain, his robe trailing off into a wisp (he floats). Taller
// than wide (MERCHANT_ASPECT), clear around him.
inline constexpr float MERCHANT_ASPECT = 1.5f;
ImagePtr Merchant(Mood mood, int blinkFrame);
// The lurker's two eyes, glowing yellow-green with slit pupils, on clear; twice as wide as high.
ImagePtr LurkerEyes();

}  // namespace lex::ShopPictures
