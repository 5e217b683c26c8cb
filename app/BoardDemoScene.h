#pragma once
// A temporary scene, "BoardDemo", until the run director exists: the
// dungeon room with the desk, the word board on its stand, the word bank and
// a small driver that builds a board and takes typed guesses.
#include <string>

namespace lex {

class Scene;

inline constexpr const char* SCENE_BOARD_DEMO = "BoardDemo";

void BuildBoardDemoScene(Scene& scene);

}  // namespace lex
