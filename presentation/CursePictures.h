#pragma once
// The six curses' icons for the curse panel, painted in code on a dark badge
// with a violet ring: a skull (the death word), three small tiles (the
// cursed three-letter words), two hearts (high stakes), a rising arrow (the
// raised goal), a struck-through rune stone (runeless) and an hourglass
// (the shorter countdown). Each is painted once and shared.
#include "engine/render/Image.h"

namespace lex {

class CursePictures {
public:
    static constexpr int SIZE = 64;  // pixels a side
    static constexpr int KINDS = 6;

    // The icon of curse kind 0..5, in the curse manager's order.
    static ImagePtr Icon(int kind);
};

}  // namespace lex
