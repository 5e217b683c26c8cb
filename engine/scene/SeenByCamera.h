#pragma once
// Whether the last frame drawn showed this: for a renderer, whether it lay
// in the camera's view; for a light, whether its light could reach what the
// camera sees. True until a drawn frame says otherwise, so where nothing is
// drawn (headless runs) everything counts as seen. What only animates a look
// (a flame's flicker, sparks) rests while it is false: nobody would see it.
namespace lex {

class SeenByCamera {
public:
    bool SeenLastFrame() const { return _seen; }

private:
    friend class SceneGatherer;
    bool _seen = true;
};

}  // namespace lex
