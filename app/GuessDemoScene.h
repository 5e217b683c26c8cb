#pragma once
// A temporary scene, "GuessDemo", to try the guess row on its own: the desk
// in the dungeon room, the row dealt with a big word, the desktop cursor,
// the keyboard, and an arrow on the desk that deals the next word. Guesses go
// to a stand-in board that judges them against the shipped word lists.
namespace lex {

class Scene;

inline constexpr const char* SCENE_GUESS_DEMO = "GuessDemo";

void BuildGuessDemoScene(Scene& scene);

}  // namespace lex
