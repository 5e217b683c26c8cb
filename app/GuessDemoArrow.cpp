/*
 * Forwards a click to the director's NextRound and switches the material's emission between the
 * setup's glow and black as the pointer enters and leaves.
 */
#include "app/GuessDemoArrow.h"

#include "app/GuessDemoDirector.h"

namespace lex {

void GuessDemoArrow::Interact() {
    if (_setup.director) _setup.director->NextRound();
}

void GuessDemoArrow::MouseOverStart() {
    if (_setup.renderer) _setup.renderer->material.SetColor("_EmissionColor", _setup.glow);
}

void GuessDemoArrow::MouseOverEnd() {
    if (_setup.renderer) _setup.renderer->material.SetColor("_EmissionColor", Color(0.0f));
}

}  // namespace lex
