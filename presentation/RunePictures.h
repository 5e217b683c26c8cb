#pragma once
// The runes' pictures, painted in code: each rune's glyph in four strengths
// (by the quarter of its charges: a ring of marks fills around it), the lock
// overlay's padlock and the curse's crack. The glyphs are white, tinted by
// the rune's colour where they are drawn. Each is painted once and shared.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <array>

namespace lex {

class RunePictures {
public:
    static constexpr int SIZE = 96;  // pixels a side
    static constexpr int KINDS = 8;

    // The glyph of the rune kind (its RuneName's value) at strength 0..3.
    static ImagePtr Glyph(int kind, int quarter);
    static std::array<ImagePtr, 4> Glyphs(int kind);
    // The rune kinds' colours (by RuneName's value): warm and told apart.
    static Color ColorOf(int kind);
    static ImagePtr Lock();
    static ImagePtr CurseCrack();
};

}  // namespace lex
