#pragma once
// The "Showcase" scene: the dungeon room
// with its desk, a row of letter plates, a torch, a falling crate and a
// small panel, so the engine's look and feel can be seen and measured.
namespace lex {

class Scene;

void BuildShowcaseScene(Scene& scene);

}  // namespace lex
