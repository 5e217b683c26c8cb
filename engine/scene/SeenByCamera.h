#pragma once
// Whether the last frame drawn showed this: for a renderer, whether it lay
// in the camera's view and not behind an occluder; for a light, whether its
// light could reach what the camera sees. True until a drawn frame says
// otherwise, so where nothing is drawn (headless runs) everything counts as
// seen, unless the engine is told that headless nothing is
// (EngineOptions::headlessSeesNothing). What only animates a look (a
// flame's flicker, sparks) rests while it is false and asks to be woken
// when it is seen again.
#include "engine/core/Ref.h"

#include <vector>

namespace lex {

class Component;

class SeenByCamera {
public:
    SeenByCamera();

    bool SeenLastFrame() const { return _seen; }
    // Wakes `resting` (Component::Wake) the next time this is seen.
    void WakeWhenSeen(Component& resting);

private:
    friend class SceneGatherer;
    void SetSeen(bool seen);

    bool _seen = true;
    std::vector<Ref<Component>> _toWake;
};

}  // namespace lex
