#pragma once
// The game's four scenes, registered by name.
#include <string>

namespace lex {

class SceneManager;

inline constexpr const char* SCENE_INTRO = "Intro";
inline constexpr const char* SCENE_HOME_MENU = "HomeMenu";
inline constexpr const char* SCENE_MAIN_GAME = "MainGame";
inline constexpr const char* SCENE_VICTORY = "VictoryScreen";
// The engine's showcase room (a bell button, a falling crate), for looks and speed.
inline constexpr const char* SCENE_SHOWCASE = "Showcase";

void RegisterGameScenes(SceneManager& scenes);
bool IsGameScene(const std::string& name);

}  // namespace lex
