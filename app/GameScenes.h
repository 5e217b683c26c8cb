#pragma once
// The game's four scenes, registered by name.
#include <array>
#include <string>

namespace lex {

class SceneManager;

inline constexpr const char* SCENE_INTRO = "Intro";
inline constexpr const char* SCENE_HOME_MENU = "HomeMenu";
inline constexpr const char* SCENE_MAIN_GAME = "MainGame";
inline constexpr const char* SCENE_VICTORY = "VictoryScreen";
inline constexpr std::array<const char*, 4> GAME_SCENES = {SCENE_INTRO, SCENE_HOME_MENU, SCENE_MAIN_GAME, SCENE_VICTORY};

void RegisterGameScenes(SceneManager& scenes);
bool IsGameScene(const std::string& name);
// The scenes' names for a message: "Intro, HomeMenu, MainGame, VictoryScreen".
std::string GameSceneList();

}  // namespace lex
