#pragma once
// The demo scene's arrow on the desk: a 3D object the pointer uses. It glows
// while the cursor is over it and deals the next big word when clicked or
// touched, the way the round-end arrows move the desk on.
#include "dungeon/Interactable.h"
#include "engine/core/Ref.h"
#include "engine/scene/MeshRenderer.h"

namespace lex {

class GuessDemoDirector;

class GuessDemoArrow : public Interactable {
public:
    struct Setup {
        Ref<GuessDemoDirector> director;
        Ref<MeshRenderer> renderer;
        Color glow{0.9f, 0.45f, 0.12f, 1.0f};
    };

    explicit GuessDemoArrow(Setup setup) : _setup(setup) {}

    void Interact() override;
    void MouseOverStart() override;
    void MouseOverEnd() override;

private:
    Setup _setup;
};

}  // namespace lex
