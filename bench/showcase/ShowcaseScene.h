#pragma once
// The "Showcase" scene: the dungeon room
// with its desk, a row of letter plates, a torch, a falling crate and a
// small panel, so the engine's look and feel can be seen and measured. It is
// no scene of the game: its benchmark and its test register it.
namespace lex {

class Scene;
class SceneManager;

inline constexpr const char* SCENE_SHOWCASE = "Showcase";

void BuildShowcaseScene(Scene& scene);
void RegisterShowcaseScene(SceneManager& scenes);

}  // namespace lex
