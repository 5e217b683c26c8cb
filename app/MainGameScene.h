#pragma once
// The run's scene, "MainGame": the dungeon room with the desk, the word
// board standing over it, the lantern and the scale, the guess row, the
// round-end arrows, the cameras, the sounds, and the run director with
// every piece it sequences wired to it.
#include "round/GameManager.h"

namespace lex {

class Scene;

// Builds the scene and hands back the run director's setup as it was wired,
// so a check can see that nothing the director needs was left out.
GameManager::Setup AssembleMainGame(Scene& scene);
// The scene's registered build.
void BuildMainGameScene(Scene& scene);

}  // namespace lex
