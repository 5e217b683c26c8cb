#pragma once
// Reads a scene into the renderer's frame description: the main camera,
// lights, the scene's look, and everything visible on active objects. Only
// reads: drawing never changes the game.
#include "engine/render/RenderFrame.h"

namespace lex {

class Scene;

class SceneGatherer {
public:
    // Fills frame (cleared first). The frame points into the scene's
    // components, so it is valid until the scene next changes.
    void Gather(Scene& scene, RenderFrame& frame);

private:
    std::vector<Mat4> _instanceMatrices;
};

}  // namespace lex
