#pragma once
// The word plates of three to seven letters as templates: the plate with its
// letter slots, kind marker, effects, body and sounds, the shattered pieces
// it breaks into, and the plate shader that draws the kind borders.
#include "engine/core/Template.h"

#include <array>

namespace lex::WordPlates {

inline constexpr const char* PLATE_SHADER = "Lexidelve/WordPlate";
// Plate geometry in template units (one letter slot is LETTER_PITCH wide).
inline constexpr float LETTER_PITCH = 0.8f;
inline constexpr float PLATE_HEIGHT = 1.1f;
inline constexpr float PLATE_DEPTH = 0.3f;
inline constexpr float PLATE_MARGIN = 0.4f;

// Width of a plate for this many letters, template units.
float PlateWidth(int letters);

// Registers the plate shader with the renderer, when there is one.
void RegisterPlateShader();

// The five word templates, 3 to 7 letters.
std::array<Template, 5> HiddenWordTemplates();

}  // namespace lex::WordPlates
